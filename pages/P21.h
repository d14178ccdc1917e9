// P21, the picture strip page: a framed window on the left pages through a strip of five pictures
// by drag (10 pixels a move, a snap to the next or previous picture on release, with the slide
// sound); a text page whose English edition explains one word in a small pop-up; and a picture that
// opens a large pop-up over a shadow layer on a tap and dims after a 0.5 s press. The text pop-up
// and the large pop-up exclude each other. The tutorial guide on arrival.
#pragma once

#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/ScrollViewDelegate.h"
#include "frame/ContentPage.h"
#include "frame/LargePopup.h"

namespace engine {
class Layer;
class Menu;
class MenuItem;
class MenuItemSprite;
class Scene;
class ScrollView;
}  // namespace engine

class P21 : public ContentPage, public engine::ScrollViewDelegate {
  public:
    static constexpr int kStripPictures = 5;
    /// From one strip picture to the next.
    static constexpr float kStripStep = 466;
    /// The strip moves this far a move event while a finger drags it.
    static constexpr float kDragStep = 10;

    static engine::Scene* createScene();
    static P21* create();

    P21();
    bool init() override;
    const char* className() const override { return "P21"; }

    void loadRes() override;
    /// One picture: a one-item menu carrying its caption.
    void initVBView() override;
    /// The slide, pop-up and explanation sounds, then the book's music.
    void loadSound() override;
    /// The tutorial overlay "guideImage_21%s.png".
    void setGuideLayer();

    // The large pop-up and the long press (LargePopup) with this page's picture and sound.
    void popupShow();
    void popupShowBefore();
    void addShadowLayer();
    void popupShutdown();
    void popupShutdownAfter();
    void shutdownShadowLayer();
    /// Whether the point lies on the picture; if so the press starts and the long press is armed.
    bool checkCollisionByMenu(const engine::Vec2& point);
    /// After 0.5 s of pressing the picture dims and the picture panel stays put.
    void checkLongPressed(float dt);
    void vbmenuCallback(engine::MenuItem* sender);
    /// The word's pop-up is up: the buttons, both panels and the picture take no touch.
    void popupTxtInfoShow();
    /// The word's pop-up has shrunk away: it goes and everything takes touches again.
    void popupTxtIndoShutdown();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    /// Whether a point on the screen lies in the strip's window.
    bool isInStripWindow(const engine::Vec2& point) const;
    /// Whether a point on the screen lies on the picture panel's window.
    bool isOnPicturePanel(const engine::Vec2& point) const;

    std::string mainMusic, explanationSound, popupSound, slideSound;
    /// The large pop-up with its flags (isPopupOpen, isPopupReady, isPressing, isMoved,
    /// isLongPressed), its sprite and the picture's menu.
    LargePopup popup;
    bool isTxtPopupShown = false;
    engine::Sprite* txtPopup = nullptr;  // a child of the page while the word's pop-up is up
    engine::Menu* vbMenu = nullptr;      // on the picture panel's page
    engine::MenuItemSprite* vbItem = nullptr;
    engine::Rect wordRect{171, 111, 82, 30};  // on the text panel's first page
    int stripPage = 0;
    engine::Layer* stripFrame = nullptr;      // a child of the page
    engine::ScrollView* stripView = nullptr;  // a child of the frame

  private:
    /// The navigation buttons, both panels and the picture's menu.
    void setTouchesEnabled(bool enabled);
};
