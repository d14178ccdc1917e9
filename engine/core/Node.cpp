/*
 * Maintains the scene tree and takes it through entering, leaving, transforming and drawing. The
 * addChild overloads end in insertChild and the remove functions in detachChild, which keep parent
 * pointers, ownership and the enter and exit hooks in step. Adding or reordering only marks the
 * child list dirty; getChildren or visit sorts it when the order is next needed. Actions and
 * timers live in the director's managers, registered under the node's pointer, and wait paused
 * until onEnter resumes them. World transforms and displayed opacity are worked out on demand by
 * walking up the parents, while visit multiplies them on the way down.
 */
#include "engine/core/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/render/DrawList.h"

namespace engine {

// Grows with each insertion or z change anywhere in the program, so among siblings of equal z the
// larger arrival_ is the later one.
unsigned long long Node::arrivalCounter_ = 0;
unsigned long long Node::drawCounter_ = 0;

namespace {
Scheduler& scheduler() {
    return Director::instance().getScheduler();
}
ActionManager& actions() {
    return Director::instance().getActionManager();
}

// Multiplies two values on a 0 to 255 scale, rounding to the nearest: 100 and 130 give (13000 +
// 127) / 255 = 51, where plain division would give 50. 255 leaves the other value unchanged.
uint8_t multiply(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((a * b + 127) / 255);
}
}  // namespace

Node::Node() = default;

// Returns null if init fails. The result belongs to the autorelease pool, so it must be added to a
// parent or retained before the pool drains.
Node* Node::create() {
    return createAutoreleased<Node>();
}

bool Node::init() {
    return true;
}

Node::~Node() {
    // Children outlive us only if someone else holds them; either way they lose their parent.
    for (Node* child : children_) child->parent_ = nullptr;
    // Drops our reference to each child; those held by nobody else are destroyed here.
    children_.clear();
    actions().removeAllActionsFromTarget(this);
    // Timers hold this node as a raw pointer and the update callback captures it, so entries left
    // behind would call into freed memory.
    scheduler().unscheduleAllForTarget(this);
    Director::instance().getEventDispatcher().removeEventListenersForTarget(this);
    if (userObject_) userObject_->release();
}

// --- hierarchy ---

void Node::addChild(Node* child) {
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    // Set before insertion, so the child's onEnter, which insertChild may call, already sees the
    // tag.
    child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->name_ = name;
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    // A node has one parent; adding it twice or adding a node to itself is a caller's mistake.
    if (!child || child->parent_ || child == this) return;
    // The list takes its own reference, so an autoreleased child survives the pool's next drain.
    children_.pushBack(child);
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->arrival_ = ++arrivalCounter_;
    childrenDirty_ = true;
    // A child joining a running parent has missed the scene's own enter calls, so it gets both at
    // once; otherwise they come later through the parent's onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Without cleanup the child's actions and timers are merely paused by onExit, and resume if it is
// added to a running parent again. The hooks run while parent_ is still set, so they can still
// reach the parent.
void Node::detachChild(Node* child, bool cleanup) {
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    children_.eraseObject(child);  // may destroy the child
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    removeChild(getChildByName(name), cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    RefVector<Node> old = children_;  // keep them alive while their hooks run
    // removeChild checks the parent again, so a child that an earlier hook already removed is
    // skipped.
    for (Node* child : old) removeChild(child, cleanup);
}

// This node may be destroyed before the call returns if the parent held the last reference.
void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// With duplicate tags the first in the list's current order wins, and that order may not be sorted
// yet. Untagged children carry kInvalidTag, so passing it finds the first of those.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

Node* Node::findDescendantByName(const std::string& name) const {
    // All direct children are tried before any subtree, so a shallow match wins over a deeper one
    // under an earlier child.
    if (Node* direct = getChildByName(name)) return direct;
    for (Node* child : children_)
        if (Node* found = child->findDescendantByName(name)) return found;
    return nullptr;
}

Node* Node::findDescendantByTag(int tag) const {
    if (Node* direct = getChildByTag(tag)) return direct;
    for (Node* child : children_)
        if (Node* found = child->findDescendantByTag(tag)) return found;
    return nullptr;
}

const RefVector<Node>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    // Arrival numbers settle equal z values, so the order stays the same from one sort to the
    // next.
    children_.stableSort([](const Node* a, const Node* b) {
        return a->localZOrder_ < b->localZOrder_ ||
               (a->localZOrder_ == b->localZOrder_ && a->arrival_ < b->arrival_);
    });
    childrenDirty_ = false;
}

void Node::setLocalZOrder(int z) {
    localZOrder_ = z;
    // A fresh arrival number moves the node behind its equals even when z is unchanged: if A and B
    // both have z 0 and arrivals 1 and 2, setting A to 0 again gives it 3 and the order becomes B,
    // A.
    arrival_ = ++arrivalCounter_;
    if (parent_) parent_->childrenDirty_ = true;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (child && child->parent_ == this) child->setLocalZOrder(localZOrder);
}

// --- transform ---

void Node::setPosition(const Vec2& p) {
    position_ = p;
}
void Node::setAnchorPoint(const Vec2& anchor) {
    anchor_ = anchor;
}
void Node::setContentSize(const Size& size) {
    contentSize_ = size;
}
void Node::setScaleX(float sx) {
    scaleX_ = sx;
}
void Node::setScaleY(float sy) {
    scaleY_ = sy;
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
}

// Read right to left: the anchor is moved to the origin, then scale, rotation and translation
// apply. With size 100 x 50, anchor (0.5, 0.5) and position (200, 100), the unrotated, unscaled
// bottom-left corner lands at (150, 75). When the anchor is ignored, the translation becomes (250,
// 125) and the corner lands at (200, 100).
Affine Node::getNodeToParentTransform() const {
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 translate = ignoreAnchor_ ? position_ + anchor : position_;
    return Affine::translation(translate.x, translate.y) * Affine::rotation(rotation_) *
           Affine::scaling(scaleX_, scaleY_) * Affine::translation(-anchor.x, -anchor.y);
}

Affine Node::getNodeToWorldTransform() const {
    Affine t = getNodeToParentTransform();
    // Each ancestor goes on the left because its transform applies after those below it. Nothing
    // is cached, so the cost grows with the node's depth.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // The conversion measures from the bottom-left corner; subtracting the anchor makes the anchor
    // point itself come out as (0, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- appearance ---

uint8_t Node::getDisplayedOpacity() const {
    // The recursion climbs only while each parent cascades. An opacity of 128 under a cascading
    // root of 128 shows as 64; if the parent does not cascade, it stays 128.
    if (parent_ && parent_->cascadeOpacity_) return multiply(opacity_, parent_->getDisplayedOpacity());
    return opacity_;
}

Color3B Node::getDisplayedColor() const {
    if (parent_ && parent_->cascadeColor_) {
        Color3B p = parent_->getDisplayedColor();
        return {multiply(color_.r, p.r), multiply(color_.g, p.g), multiply(color_.b, p.b)};
    }
    return color_;
}

void Node::setUserObject(Ref* object) {
    // Retained before the old one is released, so setting the same object again cannot destroy it
    // in between.
    if (object) object->retain();
    if (userObject_) userObject_->release();
    userObject_ = object;
}

// --- lifecycle ---

void Node::onEnter() {
    running_ = true;
    // The copy holds references and stays fixed while hooks add or remove children. A child added
    // during the loop is entered by insertChild, since running_ is already true, and is not
    // entered twice.
    RefVector<Node> kids = children_;
    for (Node* child : kids) child->onEnter();
    resume();
}

void Node::onEnterTransitionDidFinish() {
    RefVector<Node> kids = children_;
    for (Node* child : kids) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    RefVector<Node> kids = children_;
    for (Node* child : kids) child->onExitTransitionDidStart();
}

void Node::onExit() {
    pause();
    // Cleared before the children are told, so a child added from one of their hooks is not
    // entered into a scene being left.
    running_ = false;
    RefVector<Node> kids = children_;
    for (Node* child : kids) child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    RefVector<Node> kids = children_;
    for (Node* child : kids) child->cleanup();
}

// --- actions ---

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // Started paused outside a running scene; the resume in onEnter sets it going.
    actions().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    actions().removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    actions().removeAction(action);
}
void Node::stopActionByTag(int tag) {
    actions().removeActionByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return actions().getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const {
    return actions().numberOfRunningActionsInTarget(this);
}

// --- scheduling ---

void Node::scheduleUpdateWithPriority(int priority) {
    scheduler().scheduleUpdate(
        this, priority, [this](float dt) { update(dt); }, !running_);
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

// An interval of 0 fires once per frame.
void Node::schedule(Scheduler::Callback callback, const std::string& key) {
    schedule(std::move(callback), 0.0f, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::schedule(Scheduler::Callback callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::schedule(Scheduler::Callback callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    scheduler().schedule(this, key, std::move(callback), interval, repeat, delay, !running_);
}

void Node::scheduleOnce(Scheduler::Callback callback, float delay, const std::string& key) {
    // Zero repeats means a single run, after which the scheduler drops the timer.
    scheduler().schedule(this, key, std::move(callback), 0.0, 0, delay, !running_);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(this, key);
}

void Node::unscheduleAllCallbacks() {
    scheduler().unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(this, key);
}

void Node::pause() {
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
}

void Node::resume() {
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
}

// --- drawing ---

void Node::visit(DrawList& list, const VisitState& parent) {
    // Hides the whole subtree and leaves its old drawOrder_ values in place.
    if (!visible_) return;
    VisitState mine;
    mine.transform = parent.transform * getNodeToParentTransform();
    uint8_t opacity = multiply(opacity_, parent.opacity);
    Color3B color{multiply(color_.r, parent.color.r), multiply(color_.g, parent.color.g),
                  multiply(color_.b, parent.color.b)};
    // The node itself is drawn with the combined value; children receive it only when cascading,
    // otherwise the neutral 255 or white.
    mine.opacity = cascadeOpacity_ ? opacity : 255;
    mine.color = cascadeColor_ ? color : Color3B::white();

    sortChildrenIfNeeded();
    if (clipToBounds_) {
        list.pushClip(mine.transform.applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height)));
    }
    size_t i = 0;
    // Refers to the live list, so draw and the children's visits must not add or remove children
    // of this node.
    const auto& kids = children_.raw();
    // Children with negative z are drawn first and so lie behind this node; z 0 and above follow
    // it.
    for (; i < kids.size() && kids[i]->localZOrder_ < 0; ++i) kids[i]->visit(list, mine);
    drawOrder_ = ++drawCounter_;
    draw(list, mine.transform, opacity, color);
    for (; i < kids.size(); ++i) kids[i]->visit(list, mine);
    if (clipToBounds_) list.popClip();
}

void Node::draw(DrawList&, const Affine&, uint8_t, const Color3B&) {}

bool boxContainsWorldPoint(const Node* node, const Vec2& world) {
    if (!node) return false;
    // The bounding box is in the parent's space, so the point has to be brought there first.
    Vec2 local = node->getParent() ? node->getParent()->convertToNodeSpace(world) : world;
    return node->getBoundingBox().containsPoint(local);
}

}  // namespace engine
