/*
 * Gives each one-shot action its execute() body: call a function, or change the target node's
 * visibility, position or parent. The factories go through make(), which returns an autoreleased
 * object, so a caller that keeps one past the next pool drain must hold a reference. Without a
 * target the node actions do nothing.
 */
#include "engine/actions/InstantActions.h"

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"

namespace engine {

namespace {
template <class T>
T* make() {
    auto* a = new T();
    a->autorelease();
    return a;
}
}  // namespace

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* a = make<CallFunc>();
    a->function_ = std::move(function);
    return a;
}
CallFunc* CallFunc::clone() const {
    return create(function_);
}
void CallFunc::execute() {
    // The function may stop this action or destroy its target: hold the action until it returns.
    RefPtr<CallFunc> self(this);
    auto function = function_;
    // Calling an empty std::function throws, so an action made without a function does nothing
    // here.
    if (function) function();
}

Show* Show::create() {
    return make<Show>();
}
void Show::execute() {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
    return make<Hide>();
}
void Hide::execute() {
    if (target_) target_->setVisible(false);
}

Place* Place::create(const Vec2& position) {
    auto* a = make<Place>();
    a->position_ = position;
    return a;
}
void Place::execute() {
    if (target_) target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create() {
    return make<RemoveSelf>();
}
void RemoveSelf::execute() {
    if (target_) target_->removeFromParentAndCleanup(true);
}

}  // namespace engine
