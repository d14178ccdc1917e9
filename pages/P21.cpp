/*
 * Runs a page with three touch areas: a framed picture strip, a word on the text panel and a
 * picture that opens large. onTouchBegan decides which area gets a touch, onTouchMoved drags the
 * strip or passes a swipe to the large pop-up's helper, and onTouchEnded snaps the strip to
 * stripPage. txtPopup and popup.isPopupOpen are the shared locks: while either is set, a new touch
 * can do no more than close that pop-up. The helper is set up in init before initVBView hands it
 * the picture's menu and item.
 */
#include "pages/P21.h"

#include <cmath>

#include "app/ResourceHelpers.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/core/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ScrollView.h"
#include "frame/AssetName.h"
#include "frame/GuideHook.h"

namespace {

constexpr const char* kFolder = "Images/Scenes/p21/";
constexpr const char* kWordPopup = "%sHB_21_pop%s.png";
const engine::Size kStripWindow(598, 430);
const engine::Size kStripContent(2460, 426);
const engine::Vec2 kStripFrameAt(22, 265);
// The picture's own first-x: picture n stands at n x 466 - 401.
constexpr float kStripFirstX = 65;

constexpr int kWordPopupZOrder = 10;

// The explained word ("nucleus", 핵, 核) on the text panel's first page, in each edition's layout
// (content/layout.json, where the generator puts the word).
engine::Rect wordRectFor(const std::string& suffix) {
    if (suffix == "_kr") return engine::Rect(176, 111, 28, 30);
    if (suffix == "_jp") return engine::Rect(84, 109, 26, 22);
    return engine::Rect(171, 111, 82, 30);
}

const engine::Vec2 kWordPopupAt(211, 123);
// The word's pop-up starts at this scale, grows to 0.1 while it rises, then springs to full size.
constexpr float kWordPopupStartScale = 0.05f;

ContentPageSpec p21Spec() {
    ContentPageSpec spec;
    spec.number = 21;
    spec.touchPriority = -1;
    spec.textPages = {"%sHB_21%s.png"};
    spec.pictureFrame = VB_TYPE_SHORT;
    spec.effects = {"Sound/textPageSlide.mp3", "Sound/PopupSound.mp3", "Sound/wordexplain.mp3"};
    return spec;
}

}  // namespace

engine::Scene* P21::createScene() {
    return engine::createSceneWith<P21>();
}

P21* P21::create() {
    return engine::createAutoreleased<P21>();
}

P21::P21()
    : ContentPage(p21Spec()),
      mainMusic(kMainMusic),
      explanationSound("Sound/wordexplain.mp3"),
      popupSound("Sound/PopupSound.mp3"),
      slideSound("Sound/textPageSlide.mp3") {}

bool P21::init() {
    if (!ContentPage::init()) return false;
    popup.setUp(this, "%sVB_21_Popup%s.png", popupSound);
    isTxtPopupShown = false;
    stripPage = 0;
    // Replaces the header's default rectangle, which equals the fallback for suffixes other than
    // _kr and _jp.
    wordRect = wordRectFor(langSuffix);
    loadRes();
    initGUI();
    initHBView();
    initVBView();
    initListener();
    startFadeIn();
    loadSound();
    scheduleUpdate();
    runGuideHook(this, [this] { setGuideLayer(); });
    return true;
}

void P21::loadRes() {
    createBGWithFile(localized("%s21p_bg%s.png", kFolder));

    stripFrame = engine::Layer::create();
    stripFrame->setContentSize(kStripWindow);
    stripFrame->setPosition(kStripFrameAt);
    stripFrame->setAnchorPoint({0, 0});
    if (engine::Sprite* back = CREATE_SPRITE(TextObject::create(localized("%s21p_bg_1.png", kFolder)))) {
        back->setAnchorPoint({0, 0});
        back->setPosition(0, 0);
        stripFrame->addChild(back);
    }
    // Order 1 puts this picture in front of the strip, which joins the frame later at the default
    // order; the strip's pictures thus pass between back and front.
    if (engine::Sprite* front = CREATE_SPRITE(TextObject::create(localized("%s21p_bg_2.png", kFolder)))) {
        front->setAnchorPoint({0, 0});
        front->setPosition(0, 0);
        stripFrame->addChild(front, 1);
    }

    engine::Layer* strip = engine::Layer::create();
    strip->setContentSize(kStripContent);
    for (int n = 1; n <= kStripPictures; ++n) {
        const char* path = GET_RESOURCES_ABSOLUTE_PATH(
            TextObject::createWithFormat("%s21p_%d%s.png", kFolder, n, langSuffix.c_str()));
        if (engine::Sprite* picture = engine::Sprite::create(path)) {
            picture->setAnchorPoint({0, 0});
            // Left edges are 65, 531, 997, 1463 and 1929. Scrolling by 466 a page brings each one
            // to 65 in the window: on the last page 1929 - 4 x 466 = 65.
            picture->setPosition(static_cast<float>(n - 1) * kStripStep + kStripFirstX, 0);
            strip->addChild(picture);
        }
    }
    stripView = engine::ScrollView::create(kStripWindow, strip);
    stripView->setDelegate(this);
    stripView->setDirection(engine::ScrollView::Direction::Horizontal);
    stripView->setBounceable(true);
    // The view's own dragging stays off because onTouchMoved and onTouchEnded set its offset
    // themselves; with both at work they would compete for it.
    stripView->setTouchEnabled(false);
    stripView->setContentOffset({0, 0});
    stripFrame->addChild(stripView);
    addChild(stripFrame);
}

// Without the picture the method leaves early and vbItem, vbMenu and vbView get no value here, so
// the users of these pointers test for null. A missing caption costs the caption alone.
void P21::initVBView() {
    engine::Sprite* picture = CREATE_SPRITE(TextObject::create(localized("%sVB_21%s.png", kContentImages)));
    vbItem = engine::MenuItemSprite::create(picture, nullptr, nullptr,
                                            [this](engine::MenuItem* sender) { vbmenuCallback(sender); });
    if (!vbItem) return;  // the picture's path is in the log
    vbItem->setAnchorPoint({0, 1});
    vbItem->setPosition(0, 0);
    if (engine::Sprite* caption =
            CREATE_SPRITE(TextObject::create(localized("%sVB_21_txt%s.png", kContentImages)))) {
        caption->setAnchorPoint({0, 1});
        caption->setPosition(0, 0);
        vbItem->addChild(caption);
    }
    vbMenu = engine::Menu::create({vbItem});
    if (!vbMenu) return;
    // The helper works on this page's menu and item, so it needs both pointers before the first
    // touch on the picture.
    popup.vbMenu = vbMenu;
    popup.vbItem = vbItem;
    // The panel's page takes the picture's size (a menu is otherwise the screen's size).
    vbMenu->setContentSize(vbItem->getContentSize());
    vbView = createVBView({vbMenu}, spec().pictureFrame);
}

void P21::loadSound() {
    ContentPage::loadSound();
}

void P21::setGuideLayer() {
    showGuideLayer(this, 21, langSuffix);
}

// --- the strip ---

bool P21::isInStripWindow(const engine::Vec2& point) const {
    // The point is turned into the view's own space before the test against its bounding box,
    // which fits as long as the view stays unmoved at the frame's origin.
    return stripView && stripView->getBoundingBox().containsPoint(stripView->convertToNodeSpace(point));
}

// --- touches ---

bool P21::onTouchBegan(engine::Touch* touch) {
    // The order of the tests is the priority: open large pop-up, word pop-up, picture, strip,
    // word. True claims the touch so that its moves and release arrive here; a tap that closes a
    // pop-up or opens the word's needs neither and returns false.
    engine::Vec2 p = touch->getLocation();
    if (popup.isPopupOpen) {
        // A touch that comes before the large pop-up is ready is swallowed without closing it.
        if (popup.isPopupReady) popupShutdown();
        return false;
    }
    // A word pop-up on the page, springing up, shown or closing, keeps everything else shut.
    if (txtPopup) {
        // Both tests are needed: isTxtPopupShown stays true until the shrinking ends, and the
        // scale check keeps a second tap in that time from starting another shrink.
        if (isTxtPopupShown && txtPopup->getScale() == 1.0f) {
            txtPopup->runAction(
                engine::Sequence::create({engine::ScaleTo::create(0.2, 0.1f),
                                          engine::CallFunc::create([this] { popupTxtIndoShutdown(); })}));
            stopReadingAloud(kWordPopup);
        }
        return false;
    }
    if (checkCollisionByMenu(p)) return true;
    if (isInStripWindow(p)) return true;
    // The word's rectangle is measured on the first text page, found by tag 0, so the point is
    // converted to that page's space and the hot spot follows the page when the panel scrolls.
    engine::Node* firstPage = hbView ? hbView->getContainer()->getChildByTag(0) : nullptr;
    if (!firstPage || !wordRect.containsPoint(firstPage->convertToNodeSpace(p))) return false;
    txtPopup = CREATE_SPRITE(TextObject::create(formatAssetName(kWordPopup, {kContentImages, langSuffix})));
    if (!txtPopup) return false;
    txtPopup->setScale(kWordPopupStartScale);
    txtPopup->setPosition(kWordPopupAt);
    addChild(txtPopup, kWordPopupZOrder);
    // In 0.1 s the pop-up rises from (211, 123) to (211, 143), then takes 0.3 s to reach full
    // size. It counts as shown after 0.4 s, but txtPopup blocks other touches from the moment it
    // is set.
    txtPopup->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::MoveBy::create(0.1, {0, 20}), engine::ScaleTo::create(0.1, 0.1f)}),
         engine::ScaleTo::create(0.3, 1.0f), engine::CallFunc::create([this] { popupTxtInfoShow(); })}));
    if (isEffect) PLAY_EFFECT(explanationSound);
    readAloud(kWordPopup);
    return false;
}

void P21::onTouchMoved(engine::Touch* touch) {
    engine::Vec2 p = touch->getLocation();
    engine::Vec2 start = touch->getStartLocation();
    if (std::fabs(p.x - start.x) > LargePopup::kSwipeDistance && isOnPicturePanel(p)) {
        popup.onTouchMoved(touch);
        return;
    }
    if (isInStripWindow(p)) {
        engine::Vec2 offset = stripView->getContentOffset();
        // The direction comes from the touch's start, not from the previous move: a finger that
        // began at 300, went to 340 and is back at 320 still pushes the strip right by 10. Less
        // than 1 pixel to the right counts as left.
        offset.x += p.x - start.x >= 1 ? kDragStep : -kDragStep;
        stripView->setContentOffset(offset, false);
    }
}

void P21::onTouchEnded(engine::Touch* touch) {
    // Cleared first, so a long-press check that is still pending finds no press and does nothing.
    popup.isPressing = false;
    popup.onTouchEnded(touch);
    if (!stripView) return;
    if (isInStripWindow(touch->getStartLocation())) {
        float dx = touch->getLocation().x - touch->getStartLocation().x;
        int page = stripPage;
        // A drag turns one page at most, however long it is, and the ends hold: at page 0 a drag
        // to the right changes nothing and makes no sound.
        if (dx < 0 && stripPage < kStripPictures - 1)
            ++stripPage;
        else if (dx > 0 && stripPage > 0)
            --stripPage;
        if (page != stripPage && isEffect) PLAY_EFFECT(slideSound);
    }
    // Runs for touches that began outside the strip too, and returns a half-dragged strip to its
    // page. Page 2 gives an offset of -932.
    stripView->setContentOffset({-kStripStep * static_cast<float>(stripPage), 0}, true);
}

// --- the picture: press, long press and the large pop-up ---

bool P21::isOnPicturePanel(const engine::Vec2& point) const {
    return vbView &&
           engine::Rect(vbView->getPosition(), {vbView->viewWidth, vbView->viewHeight}).containsPoint(point);
}

bool P21::checkCollisionByMenu(const engine::Vec2& point) {
    if (!popup.checkCollisionByMenu(point)) return false;
    // This page's own check replaces the armed one: it logs nothing.
    schedule([this](float dt) { checkLongPressed(dt); }, static_cast<float>(LargePopup::kLongPressSeconds),
             LargePopup::kLongPressKey);
    return true;
}

void P21::checkLongPressed(float) {
    // Unscheduling at once makes the repeating timer fire a single time for each press.
    unschedule(LargePopup::kLongPressKey);
    if (!popup.isPressing) return;
    // Holds the panel still under the pressed finger.
    if (vbView) vbView->isTouchEnable = false;
    popup.isLongPressed = true;
    if (engine::Sprite* image = popup.normalImage()) image->setOpacity(LargePopup::kPressedOpacity);
}

void P21::vbmenuCallback(engine::MenuItem*) {
    // The menu is switched off only once the word's pop-up is fully up: not while it grows.
    if (popup.isMoved || txtPopup) return;
    popupShow();
    // A long press may have dimmed the picture, so full opacity is restored when the pop-up opens.
    if (engine::Sprite* image = popup.normalImage()) image->setOpacity(255);
    if (isEffect) PLAY_EFFECT(popupSound);
}

void P21::popupShow() {
    popup.popupShow();
}

void P21::popupShowBefore() {
    popup.popupShowBefore();
}

void P21::addShadowLayer() {
    popup.addShadowLayer();
}

void P21::popupShutdown() {
    popup.popupShutDown();
}

void P21::popupShutdownAfter() {
    popup.popupShutDownAfter();
}

void P21::shutdownShadowLayer() {
    popup.shutdownShadowLayer();
}

// --- the word's pop-up ---

void P21::popupTxtInfoShow() {
    // Called at the end of the growing animation. The flag set here is what allows the next tap to
    // close the pop-up.
    isTxtPopupShown = true;
    setTouchesEnabled(false);
}

void P21::popupTxtIndoShutdown() {
    isTxtPopupShown = false;
    if (txtPopup) {
        txtPopup->setVisible(false);
        txtPopup->removeFromParentAndCleanup(true);
        // Clearing the pointer lifts the lock in onTouchBegan and vbmenuCallback; it must happen
        // with the removal, or they would go on using a node that has left the page.
        txtPopup = nullptr;
    }
    setTouchesEnabled(true);
}

void P21::setTouchesEnabled(bool enabled) {
    if (sceneGUI && sceneGUI->getMenu()) sceneGUI->getMenu()->setEnabled(enabled);
    if (hbView) hbView->isTouchEnable = enabled;
    if (vbView) vbView->isTouchEnable = enabled;
    if (vbMenu) vbMenu->setEnabled(enabled);
}
