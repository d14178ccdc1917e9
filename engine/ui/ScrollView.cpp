/*
 * Scrolls a container node behind a clipping window by changing the container's position, which is
 * itself the content offset. Code moves it at once or through a tagged slide action, and a timer
 * runs beside the slide to report progress to the delegate. Drags pass through onTouchBegan,
 * onTouchMoved and onTouchEnded, which share the start point, the start offset and two flags.
 * minContainerOffset and maxContainerOffset supply the bounds that clamped applies, both during a
 * drag without bouncing and when a drag ends.
 */
#include "engine/ui/ScrollView.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/core/Director.h"

namespace engine {

namespace {
// The key under which the progress timer is scheduled and later found again to be removed.
const char* const kAnimationTimer = "ScrollView.animatedOffset";
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return createAutoreleased<ScrollView>(viewSize, container);
}

bool ScrollView::init() {
    return init(Director::instance().getVisibleSize(), nullptr);
}

bool ScrollView::init(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    setViewSize(viewSize);
    setContainer(container ? container : Layer::create());
    setClippingToBounds(true);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    Node::setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    // Refusing null means that container_, once set, stays set, which onTouchMoved counts on.
    if (!container || container == container_.get()) return;
    if (container_) removeChild(container_.get(), true);
    container_ = container;
    // The position must refer to the anchor point, as the offset bounds are worked out from the
    // anchor.
    container->setIgnoreAnchorPointForPosition(false);
    container->setAnchorPoint({0, 0});
    container->setPosition(0, 0);
    addChild(container);
}

Vec2 ScrollView::getContentOffset() const {
    return container_ ? container_->getPosition() : Vec2();
}

// The offset at which the content's left and bottom edges meet the window's. That is (0, 0) for
// the anchor setContainer sets; an anchor x of 0.5 on content 200 wide at scale 1 would give 100.
Vec2 ScrollView::maxContainerOffset() const {
    if (!container_) return {};
    const Size& c = container_->getContentSize();
    Vec2 anchor = container_->getAnchorPoint();
    return {anchor.x * c.width * container_->getScaleX(), anchor.y * c.height * container_->getScaleY()};
}

// The offset at which the content's right and top edges meet the window's. With anchor 0, content
// 300 wide in a window of 100 gives -200, and at scale 2 it gives -500.
Vec2 ScrollView::minContainerOffset() const {
    if (!container_) return {};
    const Size& c = container_->getContentSize();
    const Size& view = getViewSize();
    Vec2 anchor = container_->getAnchorPoint();
    return {view.width - (1 - anchor.x) * c.width * container_->getScaleX(),
            view.height - (1 - anchor.y) * c.height * container_->getScaleY()};
}

Vec2 ScrollView::clamped(const Vec2& offset) const {
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    // Content smaller than the window rests at the highest offset.
    return {std::min(std::max(offset.x, lo.x), hi.x), std::min(std::max(offset.y, lo.y), hi.y)};
}

void ScrollView::notifyScrolled() {
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    if (!container_) return;
    container_->setPosition(bounceable_ ? offset : clamped(offset));
    notifyScrolled();
}

// The slide and its progress timer belong together, so both are stopped here.
void ScrollView::stopAnimatedOffset() {
    if (container_) container_->stopActionByTag(kAnimationTag);
    unschedule(kAnimationTimer);
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    if (!container_) return;
    // Ends an earlier slide first, so that two of them never pull the container at once.
    stopAnimatedOffset();
    // The closing call removes the timer and then reports once more, so the delegate also hears of
    // the final offset.
    auto* slide = Sequence::create({MoveTo::create(seconds, offset), CallFunc::create([this] {
                                        unschedule(kAnimationTimer);
                                        notifyScrolled();
                                    })});
    // The tag goes on the whole sequence; stopAnimatedOffset and isAnimatingOffset find the slide
    // by it.
    slide->setTag(kAnimationTag);
    container_->runAction(slide);
    schedule([this](float) { notifyScrolled(); }, kAnimationTimer);
}

bool ScrollView::isAnimatingOffset() const {
    return container_ && container_->getActionByTag(kAnimationTag) != nullptr;
}

void ScrollView::setZoomScale(float scale) {
    if (!container_) return;
    container_->setScale(scale);
    if (delegate_) delegate_->scrollViewDidZoom(this);
}

float ScrollView::getZoomScale() const {
    return container_ ? container_->getScale() : 1.0f;
}

Rect ScrollView::getViewRect() const {
    const Size& view = getViewSize();
    return getNodeToWorldTransform().applyToRect(Rect(0, 0, view.width, view.height));
}

void ScrollView::setTouchEnabled(bool enabled) {
    // Dropping the old listener first keeps repeated enabling from stacking listeners. The drag
    // flags are cleared too, since a drag in progress would get no end event from the dropped
    // listener.
    listener_.reset();
    dragging_ = touchMoved_ = false;
    if (!enabled) return;
    auto* listener = TouchListener::create();
    listener->onTouchBegan = [this](Touch* t) { return onTouchBegan(t); };
    listener->onTouchMoved = [this](Touch* t) { onTouchMoved(t); };
    listener->onTouchEnded = [this](Touch* t) { onTouchEnded(t); };
    // A cancelled touch ends like a lifted one, so content pulled past an edge still slides back.
    listener->onTouchCancelled = [this](Touch* t) { onTouchEnded(t); };
    listener_ = Director::instance().getEventDispatcher().listenWithSceneGraphPriority(listener, this);
}

bool ScrollView::onTouchBegan(Touch* touch) {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    // Only one finger drags at a time, and a touch outside the window is left to others.
    if (dragging_ || !container_ || !getViewRect().containsPoint(touch->getLocation())) return false;
    dragging_ = true;
    touchMoved_ = false;
    dragStartLocation_ = touch->getLocation();
    // Every move is measured from this start and not from the previous move, so clamping along the
    // way does not shift the content against the finger.
    dragStartOffset_ = getContentOffset();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!dragging_) return;
    // Distances in the view's own space, so a scaled parent drags one to one under the finger.
    Vec2 travel = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(dragStartLocation_);
    // A travel of 6 points changes nothing; at 7 the drag counts, and the content then follows the
    // full distance, including those first points.
    if (!touchMoved_ && travel.length() < kDragThreshold) return;
    // A running slide is stopped only once the touch proves to be a drag, so a tap lets it finish.
    if (!touchMoved_) stopAnimatedOffset();
    touchMoved_ = true;
    if (direction_ == Direction::Horizontal) travel.y = 0;
    if (direction_ == Direction::Vertical) travel.x = 0;
    Vec2 offset = dragStartOffset_ + travel;
    container_->setPosition(bounceable_ ? offset : clamped(offset));
    notifyScrolled();
}

void ScrollView::onTouchEnded(Touch*) {
    if (!dragging_) return;
    dragging_ = false;
    if (!touchMoved_ || !container_) return;
    touchMoved_ = false;
    // With content 300 wide in a window of 100, a drag released at x = 30 slides back to 0, while
    // one released at -50 is within bounds and stays.
    Vec2 inside = clamped(getContentOffset());
    if (!(inside == getContentOffset())) setContentOffsetInDuration(inside, kBounceDuration);
}

}  // namespace engine
