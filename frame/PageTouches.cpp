/*
 * Connects one touch listener to the virtual hooks, so a page's overrides receive the touches. The
 * lambdas capture a bare `this`, so the listener must not outlive the object; the handle is kept
 * in listener_ for that reason.
 */
#include "frame/PageTouches.h"

#include "engine/core/Director.h"

void PageTouches::listenForTouches(engine::Node* page, int priority) {
    auto* listener = engine::TouchListener::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    listener->onTouchMoved = [this](engine::Touch* touch) { onTouchMoved(touch); };
    listener->onTouchEnded = [this](engine::Touch* touch) { onTouchEnded(touch); };
    listener->onTouchCancelled = [this](engine::Touch* touch) { onTouchCancelled(touch); };
    auto& dispatcher = engine::Director::instance().getEventDispatcher();
    // `page` matters only at kSceneGraphPriority; a fixed priority ignores it.
    listener_ = priority == kSceneGraphPriority ? dispatcher.listenWithSceneGraphPriority(listener, page)
                                                : dispatcher.listenWithFixedPriority(listener, priority);
}
