// The desktop host's window on a real X display without a window manager, as the tests' virtual
// server is: the window opens at the size that fits the screen, centred, with its minimum size and
// its icon; F11 makes it full screen with the letterbox over the whole screen, and F11 again brings
// it back to its former size, which no window manager does here.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "desktop/Host.h"
#include "desktop/WindowIcon.h"
#include "desktop/WindowPlacement.h"
#include "desktop/WindowStepper.h"
#include "engine/render/sdl/WindowTarget.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Pictures.h"

namespace {

class WindowHostTest : public support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0) << SDL_GetError();
        window = SDL_CreateWindow("window host test", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024,
                                  768, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
        ASSERT_TRUE(window) << SDL_GetError();
        target = engine::WindowTarget::create(window, false);
        ASSERT_TRUE(target);
        engine::Director& director = engine::Director::instance();
        director.setRenderBackend(target.get());
        director.setDesignResolution({1024, 768});
        director.setFrameSize({1024, 768});
        stage();
    }
    void TearDown() override {
        engine::Director::instance().reset();
        engine::Director::instance().setRenderBackend(nullptr);
        target.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        EngineFixture::TearDown();
    }
    static void pressF11() {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_F11;
        SDL_PushEvent(&e);
    }
    /// Steps until the viewport's window is `size` (the X server answers in its own time); false
    /// after 300 frames (5 s) without it.
    static bool stepUntilFrameIs(desktop::WindowStepper& stepper, engine::Size size) {
        for (int i = 0; i < 300; ++i) {
            if (!stepper.step({})) return false;
            if (engine::Director::instance().getViewport().window == size) return true;
        }
        return false;
    }

    SDL_Rect screen{};
    SDL_Window* window = nullptr;
    std::unique_ptr<engine::WindowTarget> target;
    desktop::HostApp app;
};

TEST_F(WindowHostTest, OpensAtTheSizeThatFitsCentredWithItsMinimumAndIcon) {
    desktop::placeAndShowWindow(window, 1024, 768);
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    desktop::WindowSize expected = desktop::windowSizeFor(usable.w, usable.h, 0, 0, 1024, 768);
    int w = 0, h = 0, x = 0, y = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, expected.width);
    EXPECT_EQ(h, expected.height);
    SDL_GetWindowPosition(window, &x, &y);
    EXPECT_EQ(x, usable.x + (usable.w - w) / 2);
    EXPECT_EQ(y, usable.y + (usable.h - h) / 2);
    SDL_GetWindowMinimumSize(window, &w, &h);
    EXPECT_EQ(w, 512);
    EXPECT_EQ(h, 384);
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN);

    const std::string icon = (folder / "icon.png").string();
    support::writeSolidPicture(icon, 64, 64, {40, 60, 160, 255});
    EXPECT_TRUE(desktop::setWindowIcon(window, icon));
    EXPECT_FALSE(desktop::setWindowIcon(window, (folder / "missing.png").string()));
}

TEST_F(WindowHostTest, FullScreenWithoutAWindowManagerLetterboxesTheWholeScreenAndComesBack) {
    desktop::placeAndShowWindow(window, 1024, 768);
    desktop::WindowStepper stepper(window, target.get(), app, std::nullopt);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const engine::Size windowed{static_cast<float>(w), static_cast<float>(h)};
    ASSERT_TRUE(stepUntilFrameIs(stepper, windowed));

    pressF11();
    const engine::Size whole{static_cast<float>(screen.w), static_cast<float>(screen.h)};
    ASSERT_TRUE(stepUntilFrameIs(stepper, whole))
        << "the letterbox stayed at " << engine::Director::instance().getViewport().window.width;
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    const engine::Viewport& viewport = engine::Director::instance().getViewport();
    const float scale = std::min(whole.width / 1024, whole.height / 768);
    EXPECT_FLOAT_EQ(viewport.scale, scale);
    EXPECT_FLOAT_EQ(viewport.offsetX, (whole.width - 1024 * scale) / 2);
    EXPECT_FLOAT_EQ(viewport.offsetY, (whole.height - 768 * scale) / 2);

    pressF11();
    ASSERT_TRUE(stepUntilFrameIs(stepper, windowed));
    EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace
