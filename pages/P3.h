// P3, the caption tint page: a picture with a caption and a slider that tints the caption in two
// steps, blue up to the middle of the slider, then green over the blue. One text page, one picture.
#pragma once

#include <string>

#include "engine/render/Sprite.h"
#include "frame/ContentPage.h"

namespace engine {
class Scene;
}

class P3 : public ContentPage {
  public:
    static engine::Scene* createScene();
    static P3* create();

    P3();
    bool init() override;
    const char* className() const override { return "P3"; }

    void loadRes() override;
    /// The tint, every frame while the slider is enabled.
    void onPageFrame() override;
    /// The slider sound when the touch begins on the slider (with effects on); claims every touch.
    bool onTouchBegan(engine::Touch* touch) override;

    /// The caption opacities for a slider value: blue 5v up to 50, then full blue and green 5(v - 50).
    static uint8_t blueOpacityFor(int value);
    static uint8_t greenOpacityFor(int value);

    engine::Sprite* caption = nullptr;
    engine::Sprite* blueCaption = nullptr;
    engine::Sprite* greenCaption = nullptr;
    std::string mainMusic;
    std::string sliderSound;
};
