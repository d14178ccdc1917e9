// LargePopup: a picture of the picture panel opened large over the page (pages 2, 8, 15 and 21),
// and the long press on that picture (pages 8, 15 and 21). Opening, the picture flies from the
// picture panel's top-right corner to the centre and grows in over a dark "ShadowLayer", with the
// panels, the navigation buttons, the slider and the picture's menu off; once it is up, the next
// touch closes it (0.4 s, the page's touch routine off meanwhile). Holding the picture 0.5 s dims
// it and locks the picture panel while the finger stays; a sideways move of more than 5 pixels
// first makes the touch a swipe that opens nothing.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Geometry.h"

namespace engine {
class Menu;
class MenuItem;
class MenuItemSprite;
class Sprite;
class Touch;
}  // namespace engine
class ContentPage;

class LargePopup {
  public:
    static constexpr const char* kShadowName = "ShadowLayer";
    static constexpr int kShadowZOrder = 4, kPopupZOrder = 10;
    static constexpr uint8_t kShadowOpacity = 200;
    static constexpr uint8_t kPressedOpacity = 122;
    static constexpr float kStartScale = 0.1f;
    /// The picture starts from the picture panel's top-right corner: this far in from the right
    /// and top edges of the screen.
    static constexpr float kStartFromRight = 17, kStartFromTop = 20;
    static constexpr double kFlySeconds = 0.2, kGrowSeconds = 0.4, kCloseSeconds = 0.4;
    static constexpr double kLongPressSeconds = 0.5;
    static constexpr float kSwipeDistance = 5;
    static constexpr const char* kLongPressKey = "checkLongPressed";

    /// `picture`: the pop-up picture's pattern in "Images/Scenes/Content/" with the suffix;
    /// `sound`: played when a tap opens it (effects on).
    void setUp(ContentPage* owner, const std::string& picture, const std::string& sound);

    /// The first picture page's picture as the item that opens the pop-up, with its caption on it
    /// (both anchored at their top-left; names under "Images/Scenes/Content/" already localised).
    /// Sets vbItem and vbMenu; the menu takes the picture's size, so the picture panel pages by
    /// the picture's width. Null when the picture is missing.
    engine::Menu* createPictureMenu(const std::string& picture, const std::string& caption,
                                    std::function<void(engine::MenuItem*)> onActivate);

    void popupShow();
    void popupShowBefore();
    void addShadowLayer();
    void popupShutDown();
    void popupShutDownAfter();
    void shutdownShadowLayer();

    /// The touch began on the first picture page's item: a press starts (claims the touch).
    bool checkCollisionByMenu(const engine::Vec2& p);
    void checkLongPressed(float);
    /// The item's activation: opens the pop-up from the first picture page unless the touch moved.
    void vbmenuCallback();
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);

    /// Whether a world point lies on the menu's item.
    bool isOnItem(const engine::Vec2& p) const;
    engine::Sprite* normalImage() const;

    ContentPage* page = nullptr;
    std::string popupPicture, popupSound;
    engine::Menu* vbMenu = nullptr;  // on the first picture page
    engine::MenuItemSprite* vbItem = nullptr;
    engine::Sprite* popupSprite = nullptr;  // a child of the page while open
    bool isPopupOpen = false;
    bool isPopupReady = false;
    bool isPressing = false, isMoved = false, isLongPressed = false;
};
