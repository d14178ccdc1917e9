// Bunnymark: N sprites of one 26 x 37 picture bouncing by fixed steps per frame in a 1024 x 768
// window (vsync off). Prints the average milliseconds per frame over 300 frames after 60 warm-up
// frames, so the figure can be compared with other 2D engines on the same machine.
//   bunnymark [--renderer gl|sdl|software] [--picture FILE] [N] [frames] [warm-up] [screenshot.png]
//   e.g. xvfb-run -s "-screen 0 1024x768x24" ./bunnymark --renderer gl 10000
// gl is the GL backend, sdl SDL's 2D renderer (hardware when it has one), software SDL's software
// renderer; gl is the default. --picture draws that file instead of the built-in 26 x 37 bunny.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/gl/GlWindowTarget.h"
#include "engine/render/sdl/WindowTarget.h"

using namespace engine;

namespace {

// A small rabbit-ish picture: a white body with ears and an outline, transparent around it.
Image bunnyPicture() {
    Image image(26, 37);
    for (int y = 0; y < 37; ++y)
        for (int x = 0; x < 26; ++x) {
            bool ear = y < 14 && ((x >= 5 && x <= 9) || (x >= 16 && x <= 20));
            int dx = x - 13, dy = y - 25;
            bool body = dx * dx * 144 + dy * dy * 121 <= 144 * 121;
            if (!ear && !body) continue;
            uint8_t* p = image.at(x, y);
            bool edge = x == 0 || x == 25 || y == 36;
            p[0] = edge ? 80 : 250, p[1] = edge ? 80 : 240, p[2] = edge ? 90 : 245, p[3] = 255;
        }
    return image;
}

struct Bunny {
    Sprite* sprite;
    float vx, vy;
};

struct Window {
    std::unique_ptr<RenderBackend> target;
    std::function<bool()> pumpEvents;
};

Window openWindow(const std::string& renderer) {
    Window out;
    if (renderer == "gl") {
        auto gl = GlWindowTarget::createWithNewWindow("bunnymark", 1024, 768, false);
        if (!gl) return out;
        out.pumpEvents = [t = gl.get()] { return t->pumpEvents(); };
        out.target = std::move(gl);
    } else {
        auto sdl = WindowTarget::createWithNewWindow("bunnymark", 1024, 768, false, renderer == "software");
        if (!sdl) return out;
        out.pumpEvents = [t = sdl.get()] { return t->pumpEvents(); };
        out.target = std::move(sdl);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string renderer = "gl", picturePath;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--renderer" && i + 1 < argc)
            renderer = argv[++i];
        else if (arg == "--picture" && i + 1 < argc)
            picturePath = argv[++i];
        else
            args.push_back(arg);
    }
    const int count = args.size() > 0 ? std::atoi(args[0].c_str()) : 1000;
    const int frames = args.size() > 1 ? std::atoi(args[1].c_str()) : 300;
    const int warmup = args.size() > 2 ? std::atoi(args[2].c_str()) : 60;
    const char* screenshot = args.size() > 3 ? args[3].c_str() : nullptr;
    bool knownRenderer = renderer == "gl" || renderer == "sdl" || renderer == "software";
    if (count <= 0 || frames <= 0 || warmup < 0 || !knownRenderer) {
        std::fprintf(stderr,
                     "usage: bunnymark [--renderer gl|sdl|software] [--picture FILE] [N] [frames] [warm-up] "
                     "[screenshot.png]\n");
        return 2;
    }
    Window window = openWindow(renderer);
    if (!window.target) return 1;
    Director& director = Director::instance();
    director.setRenderBackend(window.target.get());
    Scene* scene = Scene::create();
    director.runWithScene(scene);

    Texture* picture = picturePath.empty() ? Texture::createWithImage(bunnyPicture(), "bunny")
                                           : Texture::createWithFile(picturePath);
    if (!picture) return 1;
    std::mt19937 random(42);
    std::uniform_real_distribution<float> x(0, 1024), y(0, 768);
    std::uniform_int_distribution<int> step(1, 6);
    std::vector<Bunny> bunnies;
    for (int i = 0; i < count; ++i) {
        Sprite* s = Sprite::createWithTexture(picture);
        s->setPosition(x(random), y(random));
        scene->addChild(s);
        bunnies.push_back({s, static_cast<float>(step(random)), -static_cast<float>(step(random))});
    }

    using Clock = std::chrono::steady_clock;
    Clock::time_point start;
    for (int f = 0; f < warmup + frames; ++f) {
        if (f == warmup) start = Clock::now();
        if (!window.pumpEvents()) break;
        for (Bunny& b : bunnies) {
            Vec2 p = b.sprite->getPosition() + Vec2(b.vx, b.vy);
            if (p.x < 0 || p.x > 1024) b.vx = -b.vx, p.x = std::clamp(p.x, 0.0f, 1024.0f);
            if (p.y < 0 || p.y > 768) b.vy = -b.vy, p.y = std::clamp(p.y, 0.0f, 768.0f);
            b.sprite->setPosition(p);
        }
        director.stepFrame();
    }
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames;
    std::printf(
        "bunnymark: %d sprites, renderer %s, %d draw call(s) per frame, %.3f ms/frame (%.1f fps) over %d "
        "frames after %d warm-up\n",
        count, window.target->getName().c_str(), window.target->getDrawCalls(), ms, 1000.0 / ms, frames,
        warmup);
    bool shot = !screenshot || window.target->saveScreenshot(screenshot);
    director.reset();
    director.setRenderBackend(nullptr);
    return shot ? 0 : 1;
}
