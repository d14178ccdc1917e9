#include "frame/PageTouches.h"

#include "engine/core/Director.h"
#include "engine/input/Touch.h"

void PageTouches::listenForTouches(engine::Node* page, int priority) {
    auto* listener = engine::TouchListener::create();
    listener->setSwallowTouches(false);
    // The dispatcher reads the swallow flag once the began handler has returned.
    listener->onTouchBegan = [this, listener](engine::Touch* touch) {
        keepingTouch_ = false;
        keptTouches_.erase(touch->getId());  // a finger beginning again is a new touch
        bool claimed = onTouchBegan(touch);
        listener->setSwallowTouches(keepingTouch_);
        if (!keepingTouch_) return claimed;
        keptTouches_.insert(touch->getId());
        return true;
    };
    listener->onTouchMoved = [this](engine::Touch* touch) {
        if (!keptTouches_.count(touch->getId())) onTouchMoved(touch);
    };
    listener->onTouchEnded = [this](engine::Touch* touch) {
        if (!keptTouches_.erase(touch->getId())) onTouchEnded(touch);
    };
    listener->onTouchCancelled = [this](engine::Touch* touch) {
        if (!keptTouches_.erase(touch->getId())) onTouchCancelled(touch);
    };
    keptTouches_.clear();
    auto& dispatcher = engine::Director::instance().getEventDispatcher();
    listener_ = priority == kSceneGraphPriority ? dispatcher.listenWithSceneGraphPriority(listener, page)
                                                : dispatcher.listenWithFixedPriority(listener, priority);
}
