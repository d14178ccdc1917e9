/*
 * Turns touches into began, moved, ended and cancelled callbacks and swaps the sprite's picture to
 * match. The dispatcher's listener and direct callers both go through handleTouch, which keeps one
 * touch at a time in tracking_. A touch is claimed at Began and followed until it ends or is
 * cancelled. Disabling the button or taking it off stage also ends the tracking.
 */
#include "engine/timeline/Button.h"

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"

namespace engine {

Button* Button::create() {
    return createWithFrames(nullptr, nullptr);
}

Button* Button::createWithFrames(SpriteFrame* normal, SpriteFrame* pressed) {
    auto* button = new Button();
    if (!button->initWithFrames(normal, pressed)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

bool Button::initWithFrames(SpriteFrame* normal, SpriteFrame* pressed) {
    normal_ = normal;
    pressed_ = pressed;
    // Without a normal frame the sprite starts with no picture.
    if (normal ? !initWithSpriteFrame(normal) : !init()) return false;
    auto* listener = TouchListener::create();
    // Only Began passes its result on, because that is what tells the dispatcher whether the touch
    // was claimed.
    listener->onTouchBegan = [this](Touch* t) {
        return handleTouch(TouchEventType::Began, t->getLocation());
    };
    listener->onTouchMoved = [this](Touch* t) { handleTouch(TouchEventType::Moved, t->getLocation()); };
    listener->onTouchEnded = [this](Touch* t) { handleTouch(TouchEventType::Ended, t->getLocation()); };
    listener->onTouchCancelled = [this](Touch* t) {
        handleTouch(TouchEventType::Cancelled, t->getLocation());
    };
    listener_ = Director::instance().getEventDispatcher().listenWithSceneGraphPriority(listener, this);
    return true;
}

void Button::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Lets the callback see an end to a touch in progress. The empty location is harmless, since
    // Cancelled skips the hit test, and enabled_ is already false when the callback runs.
    if (!enabled && tracking_) handleTouch(TouchEventType::Cancelled, Vec2());
}

bool Button::takesTouches() const {
    if (!enabled_ || !isRunning()) return false;
    // A node's own flag says nothing about its parents, so the whole chain up to the root is
    // checked.
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

bool Button::hitTest(const Vec2& location) const {
    // Testing in the button's own space makes the hit area follow its position, scale and
    // rotation.
    Vec2 local = convertToNodeSpace(location);
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

void Button::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    // The picture changes only if both looks exist, as otherwise there would be none to return to;
    // the flag changes either way.
    if (pressed_ && normal_) setSpriteFrame(highlighted ? pressed_.get() : normal_.get());
}

bool Button::handleTouch(TouchEventType phase, const Vec2& location) {
    // The callback may remove or release this button; keep it alive until we are done.
    RefPtr<Button> keep(this);
    switch (phase) {
        case TouchEventType::Began:
            // A second touch is refused while the first is still tracked.
            if (tracking_ || !takesTouches() || !hitTest(location)) return false;
            tracking_ = true;
            setHighlighted(true);
            if (callback_) callback_(this, TouchEventType::Began);
            return true;
        case TouchEventType::Moved:
            // Only tracking counts here: a claimed touch is followed even if the button has been
            // hidden since.
            if (!tracking_) return false;
            setHighlighted(hitTest(location));
            if (callback_) callback_(this, TouchEventType::Moved);
            return true;
        case TouchEventType::Ended:
        case TouchEventType::Cancelled: {
            if (!tracking_) return false;
            // A touch lifted outside is reported as Cancelled, so the callback gets Ended only for
            // a lift on the button.
            bool inside = phase == TouchEventType::Ended && hitTest(location);
            // Cleared before the callback, so a callback that disables or removes the button does
            // not cancel the same touch again.
            tracking_ = false;
            setHighlighted(false);
            if (callback_) callback_(this, inside ? TouchEventType::Ended : TouchEventType::Cancelled);
            return true;
        }
    }
    return false;
}

void Button::onExit() {
    if (tracking_) {
        tracking_ = false;
        setHighlighted(false);
    }
    Sprite::onExit();
}

}  // namespace engine
