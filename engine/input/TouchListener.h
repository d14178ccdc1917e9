// TouchListener: a single-touch listener. When a touch begins, onTouchBegan decides whether this
// listener claims it (returns true); only a claimed touch brings its moves, its end or its
// cancellation to this listener. A swallowing listener that claims a touch hides it from every
// listener asked after it, for the whole touch.
#pragma once

#include <functional>
#include <set>

#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace engine {

class TouchListener : public EventListener {
  public:
    /// A new listener with no handlers (it claims nothing until onTouchBegan is set).
    static TouchListener* create();

    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    /// Whether this listener claimed the touch with this id and it has not ended yet.
    bool hasClaimed(int touchId) const { return claimed_.count(touchId) != 0; }

    TouchListener() : EventListener(Type::Touch) {}

  private:
    friend class EventDispatcher;
    bool swallow_ = false;
    std::set<int> claimed_;
};

}  // namespace engine
