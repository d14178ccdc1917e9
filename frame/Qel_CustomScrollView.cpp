/*
 * Runs a panel of pages by setting the content offset of an engine scroll view from its own touch
 * handlers. Set-up goes initScrollView, initContainer, then addNode per page, because each step
 * needs what the one before created. A drag moves the offset in steps and marks its axis as moved;
 * the release reads that mark, works out the resting offset and animates to it. curPage and
 * prePage tie the offset to the page dots, and isCurPageChanged tells the owner that a sideways
 * snap took place.
 */
#include "frame/Qel_CustomScrollView.h"

#include <cmath>
#include <cstdlib>

#include "app/AppConfig.h"
#include "app/ResourceHelpers.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/core/Director.h"
#include "engine/input/TouchListener.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/SettingsStore.h"
#include "frame/PanelSnap.h"

namespace {
constexpr const char* kCommonImages = "Images/Scenes/CommonImages/";
}

Qel_CustomScrollView* Qel_CustomScrollView::create() {
    return engine::createAutoreleased<Qel_CustomScrollView>();
}

Qel_CustomScrollView::Qel_CustomScrollView() : slideSound("Sound/textPageSlide.mp3") {}

bool Qel_CustomScrollView::init() {
    if (!engine::Layer::init()) return false;
    prevTouchPos = curTouchPos = engine::Vec2(0, 0);
    nodeCount = curPage = prePage = 0;
    viewWidth = viewHeight = 0;
    isMovedV = isMovedH = isPointerEnable = isCurPageChanged = false;
    isTouchEnable = isVerticalEnable = true;

    auto* listener = engine::TouchListener::create();
    // Touches are not swallowed, so other listeners on the page still receive a touch that begins
    // on the panel.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* t) { return onTouchBegan(t); };
    listener->onTouchMoved = [this](engine::Touch* t) { onTouchMoved(t); };
    listener->onTouchEnded = [this](engine::Touch* t) { onTouchEnded(t); };
    touchListener_ =
        engine::Director::instance().getEventDispatcher().listenWithFixedPriority(listener, kTouchPriority);

    engine::AudioEngine::instance().preloadEffect(GET_FULL_PATH_FILE(slideSound));
    // The setting is read once, at creation; nothing in this class refreshes isEffectOn
    // afterwards.
    isEffectOn = AppConfig::getInstance()->settings->getBool("isEffect");
    return true;
}

void Qel_CustomScrollView::initScrollView(const engine::Size& size, Direction dir, SCROLLVIEW_TYPE type) {
    scrollView = engine::ScrollView::create(size, nullptr);
    scrollView->setDelegate(this);
    scrollView->setDirection(dir);
    scrollView->setContentOffset({0, 0});
    scrollView->setTouchEnabled(false);
    scrollView->setPosition(0, 0);
    addChild(scrollView);
    direction = dir;
    scrollViewType = type;
    viewWidth = size.width;
    viewHeight = size.height;
    scrollView->setViewSize(size);
    scrollView->setContentSize(size);
}

void Qel_CustomScrollView::initContainer(const engine::Size& size, int count) {
    if (!scrollView) return;
    container = engine::Layer::create();
    // The container is as wide as all pages side by side: 3 pages of 300 give 900.
    if (allowsSideways()) container->setContentSize({static_cast<float>(count) * size.width, size.height});
    scrollView->setContainer(container);
    // The page size is kept apart from the window size because a page may be taller than its
    // window; the vertical steps work with both heights.
    pageWidth = size.width;
    pageHeight = size.height;
    if (scrollViewType == SCROLLVIEW_TYPE_VB && count > 1) setPointSprite(count);
}

// Pages are placed by their running number and the node's own size: with pages 300 wide, the third
// gets k = 2 and x = 600. Snapping moves by viewWidth, so sideways pages need the window's width
// to line up with it.
void Qel_CustomScrollView::addNode(engine::Node* node) {
    if (!node || !container) return;
    int k = nodeCount;
    const engine::Size& size = node->getContentSize();
    if (allowsSideways())
        node->setPosition(static_cast<float>(k) * size.width, viewHeight);
    else
        node->setPosition(0, static_cast<float>(k) * size.height);
    node->setAnchorPoint({0, 1});
    // The tag is the page number, and ReadAlong::pageSprite finds a text page by it.
    node->setTag(k);
    container->addChild(node);
    nodeCount = k + 1;
}

// Page 0 of an empty panel is ignored. In a horizontal panel page 2 with a window 300 wide gives
// the offset -600 and moves the lit dot; a panel of both directions steps by pageWidth and leaves
// the dots alone; a vertical one records the page without scrolling.
void Qel_CustomScrollView::goToCurrNode(int n) {
    if (n == 0 && nodeCount == 0) return;
    curPage = n;
    if (!scrollView) return;
    switch (direction) {
        case Direction::Horizontal:
            scrollView->setContentOffset({-(static_cast<float>(n) * viewWidth), 0});
            resetPoint();
            break;
        case Direction::Both:
            scrollView->setContentOffset({-(static_cast<float>(n) * pageWidth), 0});
            break;
        case Direction::Vertical:
            break;
    }
}

void Qel_CustomScrollView::setPointSprite(int count) {
    pointNormalTexture = CREATE_TEXTURE2D(TextObject::createWithFormat("%spoint_normal.png", kCommonImages));
    pointSelectTexture = CREATE_TEXTURE2D(TextObject::createWithFormat("%spoint_select.png", kCommonImages));
    pointSprites.clear();
    if (!pointNormalTexture || !pointSelectTexture) return;  // the loader has logged the path
    float w = pointNormalTexture->getContentSize().width;
    for (int i = 0; i < count; ++i) {
        // The first dot starts lit, which agrees with curPage and prePage both being 0 after init.
        engine::Sprite* dot =
            engine::Sprite::createWithTexture(i == 0 ? pointSelectTexture.get() : pointNormalTexture.get());
        if (!dot) continue;
        pointSprites.pushBack(dot);
        // Dots stand one texture width apart, with the second at the window's middle: for a window
        // of 400 and dots of 20, three dots stand at 180, 200 and 220.
        dot->setPosition(viewWidth / 2 + static_cast<float>(i - 1) * w, kDotY);
        dot->setAnchorPoint({0.5f, 0.5f});
        addChild(dot, kDotZOrder);
    }
}

void Qel_CustomScrollView::setPointerEnable(bool visible) {
    // Without dots the call changes nothing, isPointerEnable included.
    if (pointSprites.empty()) return;
    isPointerEnable = visible;
    for (engine::Sprite* dot : pointSprites) dot->setVisible(visible);
}

void Qel_CustomScrollView::adjustScrollView() {
    if (scrollView) scrollView->setContentOffsetInDuration(adjustOffset, adjustDuration);
}

void Qel_CustomScrollView::resetPoint() {
    if (nodeCount < 2) return;
    // Callers pass pages in range; a page without a dot is skipped rather than read past the list.
    auto inRange = [this](int i) { return i >= 0 && static_cast<size_t>(i) < pointSprites.size(); };
    // The old dot is put out before the new one is lit, so when both pages are the same the dot
    // ends up lit.
    if (inRange(prePage)) pointSprites.at(prePage)->setTexture(pointNormalTexture.get());
    if (inRange(curPage)) pointSprites.at(curPage)->setTexture(pointSelectTexture.get());
    prePage = curPage;
}

// The action passed in serves as a template: nodes run clones of it, as one action object cannot
// drive several nodes at once. A null action returns before any opacity is touched, so the nodes
// stay visible.
void Qel_CustomScrollView::runFadeInAction(engine::RefVector<engine::Node> nodes, engine::Action* action) {
    if (!action) return;
    for (engine::Node* node : nodes) {
        if (node->getChildrenCount() > 0) {
            node->setOpacity(0);
            node->runAction(action->clone());
            runFadeInAction(node->getChildren(), action->clone());
        } else {
            node->setCascadeOpacityEnabled(true);
            node->setOpacity(0);
            node->runAction(action->clone());
        }
    }
}

bool Qel_CustomScrollView::isInsideWindow(const engine::Vec2& location) const {
    return scrollView && scrollView->getBoundingBox().containsPoint(scrollView->convertToNodeSpace(location));
}

// The start position is stored even when touches are off. Returning false keeps the move and end
// events of this touch from coming here.
bool Qel_CustomScrollView::onTouchBegan(engine::Touch* touch) {
    prevTouchPos = touch->getLocation();
    if (!isTouchEnable) return false;
    return isInsideWindow(touch->getLocation());
}

void Qel_CustomScrollView::onTouchMoved(engine::Touch* touch) {
    if (!isTouchEnable || !isInsideWindow(touch->getLocation())) return;
    curTouchPos = touch->getLocation();
    engine::Vec2 offset = scrollView->getContentOffset();
    int ox = static_cast<int>(offset.x);
    int oy = static_cast<int>(offset.y);
    float dx = curTouchPos.x - prevTouchPos.x;
    float dy = curTouchPos.y - prevTouchPos.y;

    // The longer axis of the movement wins and a tie counts as vertical: dx = 12 with dy = -5 is
    // sideways, dx = 5 with dy = 5 is not.
    if (std::fabs(dx) > std::fabs(dy)) {
        if (allowsSideways()) {
            auto x = panelsnap::sidewaysStep(ox, dx, nodeCount, viewWidth);
            if (!x) return;  // keeps prevTouchPos, so small movements add up
            scrollView->setContentOffset({*x, static_cast<float>(oy)});
            isMovedH = true;
        }
    } else if (allowsVertical()) {
        if (!isVerticalEnable) return;
        auto y = panelsnap::verticalStep(oy, dy, viewHeight, pageHeight);
        if (!y) return;
        scrollView->setContentOffset({static_cast<float>(ox), *y});
        isMovedV = true;
    }
    prevTouchPos = curTouchPos;
}

void Qel_CustomScrollView::onTouchEnded(engine::Touch* touch) {
    if (!isTouchEnable || !scrollView) return;
    curTouchPos = touch->getLocation();
    scrollView->unscheduleAllCallbacks();
    engine::Vec2 offset = scrollView->getContentOffset();
    int ox = static_cast<int>(offset.x);

    if (isMovedH) {
        // The page choice uses the finger's whole travel since the touch began, not the last step.
        float d = touch->getLocation().x - touch->getStartLocation().x;
        panelsnap::SidewaysSnap snap =
            panelsnap::snapSideways(ox, d, curPage, nodeCount, viewWidth, adjustDuration);
        curPage = snap.page;
        adjustDuration = snap.duration;
        // Page 2 in a window 300 wide rests at (-600, 0). The zero y also undoes any vertical
        // scroll.
        adjustOffset = engine::Vec2(-(static_cast<float>(curPage) * viewWidth), 0);
        std::vector<engine::FiniteTimeAction*> steps{
            engine::CallFunc::create([this] { adjustScrollView(); })};
        if (scrollViewType == SCROLLVIEW_TYPE_VB)
            steps.push_back(engine::CallFunc::create([this] { resetPoint(); }));
        steps.push_back(engine::CallFunc::create([this] { callbackSetCurPageChanged(); }));
        // These steps are instant, so the dots change and isCurPageChanged rises as the scroll
        // starts, without waiting for adjustDuration to pass.
        runAction(engine::Sequence::create(steps));
        isMovedH = false;
        if (isEffectOn && panelsnap::slideSoundWindow(ox)) PLAY_EFFECT(slideSound);
    } else if (isMovedV && allowsVertical() && isVerticalEnable) {
        int oy = static_cast<int>(offset.y);
        // Unlike the sideways snap, this one gets the travel since the last accepted step, because
        // prevTouchPos moves along with the drag.
        float y = panelsnap::snapVertical(oy, curTouchPos.y - prevTouchPos.y, viewHeight, pageHeight);
        adjustOffset = engine::Vec2(static_cast<float>(ox), y);
        adjustDuration = panelsnap::kVerticalSnapDuration;
        scrollView->setContentOffsetInDuration(adjustOffset, adjustDuration);
        isMovedV = false;
        if (isEffectOn) PLAY_EFFECT(slideSound);
    }
}
