// The input tests' fixture: the shared engine fixture with a running scene, plain-coloured sprites
// made in memory, and touches sent through the director's event dispatcher.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Pictures.h"

namespace inputtest {

class InputTest : public support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = stage();
        frame();
    }

    static engine::Director& director() { return engine::Director::instance(); }
    /// One frame: the visit also assigns the drawing order the dispatcher sorts by.
    static void frame(int count = 1) { frames(count); }
    /// A sprite of one colour, `w` x `h` points.
    static engine::Sprite* box(int w, int h, engine::Color4B colour = {255, 255, 255, 255}) {
        return engine::Sprite::createWithTexture(
            engine::Texture::createWithImage(support::solidImage(w, h, colour), "box"));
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
