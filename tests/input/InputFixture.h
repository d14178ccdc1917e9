// A clean director with a running scene, plain-coloured sprites made in memory, and helpers that
// step frames and send touches through the director's event dispatcher.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace inputtest {

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        director().reset();
        director().setDesignResolution({1024, 768});
        scene = engine::Scene::create();
        director().runWithScene(scene);
        frame();
    }
    void TearDown() override { director().reset(); }

    static engine::Director& director() { return engine::Director::instance(); }
    static engine::EventDispatcher& dispatcher() { return director().getEventDispatcher(); }
    /// One frame: the visit also assigns the drawing order the dispatcher sorts by.
    static void frame(int count = 1) {
        for (int i = 0; i < count; ++i) director().stepFrame();
    }
    /// A sprite of one colour, `w` x `h` points.
    static engine::Sprite* box(int w, int h, engine::Color4B colour = {255, 255, 255, 255}) {
        engine::Image image(w, h);
        for (int i = 0; i < w * h; ++i) {
            image.pixels[i * 4 + 0] = colour.r;
            image.pixels[i * 4 + 1] = colour.g;
            image.pixels[i * 4 + 2] = colour.b;
            image.pixels[i * 4 + 3] = colour.a;
        }
        return engine::Sprite::createWithTexture(engine::Texture::createWithImage(std::move(image), "box"));
    }
    static void down(float x, float y, int id = 0) { dispatcher().dispatchTouchBegan(id, {x, y}); }
    static void move(float x, float y, int id = 0) { dispatcher().dispatchTouchMoved(id, {x, y}); }
    static void up(float x, float y, int id = 0) { dispatcher().dispatchTouchEnded(id, {x, y}); }
    static void tap(float x, float y) {
        down(x, y);
        up(x, y);
    }

    engine::Scene* scene = nullptr;
};

}  // namespace inputtest
