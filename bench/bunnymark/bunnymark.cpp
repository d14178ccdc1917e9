// Bunnymark: N sprites of one 26 x 37 picture bouncing by fixed steps per frame in a 1024 x 768
// window (vsync off). Prints the average milliseconds per frame over 300 frames after 60 warm-up
// frames, so the figure can be compared with other 2D engines on the same machine.
//   bunnymark [N] [frames] [warm-up] [screenshot.png]     e.g. xvfb-run -s "-screen 0 1024x768x24"
//   ./bunnymark 10000
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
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

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 300;
    const int warmup = argc > 3 ? std::atoi(argv[3]) : 60;
    const char* screenshot = argc > 4 ? argv[4] : nullptr;
    if (count <= 0 || frames <= 0 || warmup < 0) {
        std::fprintf(stderr, "usage: bunnymark [N] [frames] [warm-up] [screenshot.png]\n");
        return 2;
    }
    auto window = WindowTarget::createWithNewWindow("bunnymark", 1024, 768, false);
    if (!window) return 1;
    Director& director = Director::instance();
    director.setRenderBackend(window.get());
    Scene* scene = Scene::create();
    director.runWithScene(scene);

    Texture* picture = Texture::createWithImage(bunnyPicture(), "bunny");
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
        if (!window->pumpEvents()) break;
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
        count, window->getRendererName(), window->getDrawCalls(), ms, 1000.0 / ms, frames, warmup);
    bool shot = !screenshot || window->saveScreenshot(screenshot);
    director.reset();
    director.setRenderBackend(nullptr);
    return shot ? 0 : 1;
}
