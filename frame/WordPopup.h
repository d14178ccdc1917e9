// WordPopup: the small explanation picture that springs up when the reader touches a marked word
// of the picture panel (pages 9 to 16). It grows out of (828, 640) in 0.35 s; once up, the page's
// slider and navigation buttons are off until the next touch, which only hides it again. With
// "Read to me" on, the page reads it while it is up.
#pragma once

#include <string>

#include "engine/core/Geometry.h"

namespace engine {
class Sprite;
}
class ContentPage;

class WordPopup {
  public:
    static constexpr const char* kPicture = "%sVB_9_pop%s.png";  // in "Images/Scenes/Content/"
    static constexpr int kZOrder = 3;
    static constexpr float kX = 828, kY = 640;
    static constexpr float kStartScale = 0.05f, kMidScale = 0.1f, kRise = 40;
    static constexpr double kRiseSeconds = 0.2, kGrowSeconds = 0.15;

    /// The hidden picture on `page` at z-order 3, for the word in `rect`.
    void load(ContentPage* page, const engine::Rect& rect, const std::string& sound);

    /// Springs the picture up, with the explanation sound when effects are on.
    void popupShowAction();
    /// Up: the slider and the navigation buttons are off.
    void popupShowActionDone();
    /// Hides the picture at once and turns the slider and the buttons back on.
    void popupShutdown();

    bool isWordTouched(const engine::Vec2& p) const { return wordPopRect.containsPoint(p); }

    ContentPage* page = nullptr;
    engine::Sprite* wordPop = nullptr;  // a child of the page
    engine::Rect wordPopRect;
    bool isWordPopShown = false;
    std::string explainSound;
};
