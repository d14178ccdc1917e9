/*
 * Assembles the test scene in memory: createScene wraps the layer in a scene, and init gives it a
 * backdrop, a title, a menu and two listeners, with makeBox painting the button's pictures. The
 * button and key callbacks keep no state and look up the director when they fire. The acceleration
 * listener carries its last reading inside its own closure.
 */
#include "desktop/testscene/HostTestScene.h"

#include "desktop/testscene/HostTestSecondScene.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Transition.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

namespace hosttest {

engine::Node* makeBox(int width, int height, engine::Color4B colour, const char* name) {
    engine::Image image(width, height);
    for (int i = 0; i < width * height; ++i) {
        // Pixels are four bytes each, row after row: in a 200-wide image, i = 201 is row 1, column
        // 1, at bytes 804 to 807.
        uint8_t* p = &image.pixels[static_cast<size_t>(i) * 4];
        p[0] = colour.r, p[1] = colour.g, p[2] = colour.b, p[3] = colour.a;
    }
    return engine::Sprite::createWithTexture(engine::Texture::createWithImage(std::move(image), name));
}

engine::Scene* HostTestScene::createScene() {
    auto* layer = engine::createAutoreleased<HostTestScene>();
    // A layer that could not be made gives a null scene, not an empty one.
    if (!layer) return nullptr;
    auto* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

bool HostTestScene::init() {
    if (!Layer::init()) return false;
    // Depth -1 keeps the backdrop behind the title at the default depth and the menu at 1.
    addChild(engine::ColorLayer::create({20, 30, 90, 255}), -1);

    // Without a label the scene still works, just untitled.
    if (auto* title = engine::Label::createWithSystemFont("Host test", "sans-serif", 40)) {
        title->setPosition(512, 600);
        title->setName("title");
        addChild(title);
    }

    auto* button = engine::MenuItemSprite::create(
        makeBox(200, 100, {250, 160, 40, 255}, "hosttest/button"),
        makeBox(200, 100, {250, 220, 140, 255}, "hosttest/button-pressed"), nullptr, [](engine::MenuItem*) {
            engine::log("hosttest: item activated");
            engine::Director::instance().replaceScene(
                engine::TransitionFade::create(0.5, HostTestSecondScene::createScene()));
        });
    button->setTag(7);
    button->setPosition(512, 384);
    auto* menu = engine::Menu::create({button});
    // With the menu at the origin, the button's (512, 384) is also its place in the layer.
    menu->setPosition(0, 0);
    menu->setName("menu");
    addChild(menu, 1);

    auto& dispatcher = engine::Director::instance().getEventDispatcher();
    auto* keys = engine::KeyListener::create();
    keys->onKeyReleased = [](int code) {
        if (code != engine::KeyCode::Back) return;
        engine::log("hosttest: back key");
        engine::Director::instance().end();
    };
    dispatcher.addEventListenerWithSceneGraphPriority(keys, this);
    dispatcher.setAccelerometerEnabled(true);
    // The stored reading starts at the default value, so a first reading equal to that is not
    // logged.
    dispatcher.addEventListenerWithSceneGraphPriority(
        engine::AccelerationListener::create(
            [last = engine::Acceleration{}](const engine::Acceleration& a) mutable {
                // Readings come every frame; only changes are worth a line.
                if (a.x == last.x && a.y == last.y && a.z == last.z) return;
                last = a;
                engine::log("hosttest: acceleration %.2f %.2f %.2f", a.x, a.y, a.z);
            }),
        this);
    return true;
}

}  // namespace hosttest
