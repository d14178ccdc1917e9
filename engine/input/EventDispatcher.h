// EventDispatcher: hands touches, key releases and accelerometer readings to the registered
// listeners, in this order: fixed priorities below 0 (lowest first), then scene-graph listeners
// (the node drawn last, that is on top, first), then fixed priorities above 0. Equal priorities
// keep their registration order.
//
// Touches: a listener claims a touch by returning true from onTouchBegan; only claimed touches
// bring moves, ends and cancellations. A swallowing listener that claims a touch hides that touch
// from every later listener. Scene-graph listeners whose node is not on stage get nothing.
//
// During a dispatch, listeners added take part from the next event; listeners removed get nothing
// more, not even the rest of the event being dispatched (their owner may be gone). A node's
// listeners are removed when the node is destroyed. A listener registered through a
// ListenerHandle is removed when the handle goes: owners whose listeners capture `this` keep one.
//
// Depends on the core only; the host (or a test) feeds it events.
#pragma once

#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/input/AccelerationListener.h"
#include "engine/input/EventListener.h"
#include "engine/input/KeyListener.h"
#include "engine/input/ListenerHandle.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"

namespace engine {

class Node;

class EventDispatcher {
  public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // --- registration ---
    /// Registers at a fixed priority (not 0, which stands for the scene graph: refused with a log
    /// line). A listener is registered once; registering it again is refused.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    /// Registers bound to `node`: asked in drawing order (top first), only while the node is on stage.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    /// The same two, with the registration owned by the handle returned: the listener is removed
    /// when the handle goes. A registration refused gives an empty handle.
    template <class Listener>
    [[nodiscard]] ListenerHandle<Listener> listenWithFixedPriority(Listener* listener, int priority) {
        bool wasRegistered = listener && listener->isRegistered();
        addEventListenerWithFixedPriority(listener, priority);
        return handleFor(listener, wasRegistered);
    }
    template <class Listener>
    [[nodiscard]] ListenerHandle<Listener> listenWithSceneGraphPriority(Listener* listener, Node* node) {
        bool wasRegistered = listener && listener->isRegistered();
        addEventListenerWithSceneGraphPriority(listener, node);
        return handleFor(listener, wasRegistered);
    }
    void removeEventListener(EventListener* listener);
    /// Removes the scene-graph listeners of `node` (and of its descendants when `recursive`).
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    /// Removes every listener of one kind.
    void removeEventListenersForType(EventListener::Type type);
    /// Removes every listener.
    void removeAllEventListeners();
    /// Registered listeners (those waiting for the end of a dispatch included).
    size_t listenerCount() const;
    bool hasListenersForNode(const Node* node) const { return nodeListeners_.count(node) != 0; }

    // --- events (from the host or a test) ---
    void dispatchTouchBegan(int id, const Vec2& location);
    void dispatchTouchMoved(int id, const Vec2& location);
    void dispatchTouchEnded(int id, const Vec2& location);
    void dispatchTouchCancelled(int id, const Vec2& location);
    /// Cancels every touch in progress (the window lost focus, the app went to the background).
    void cancelAllTouches();
    /// Touches that have begun and not ended.
    size_t activeTouchCount() const { return touches_.size(); }
    void dispatchKeyReleased(int keyCode);
    /// Ignored while the accelerometer is off.
    void dispatchAcceleration(const Acceleration& reading);

    // --- the device accelerometer ---
    void setAccelerometerEnabled(bool enabled) { accelerometerEnabled_ = enabled; }
    bool isAccelerometerEnabled() const { return accelerometerEnabled_; }

    /// Removes every listener, forgets the touches and switches the accelerometer off (tests).
    void reset();

  private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    /// A handle for a listener this call registered; an empty one when it was refused or was
    /// someone else's registration already.
    template <class Listener>
    ListenerHandle<Listener> handleFor(Listener* listener, bool wasRegistered) {
        if (!listener || wasRegistered || !listener->isRegistered()) return {};
        return ListenerHandle<Listener>(*this, listener);
    }
    void add(EventListener* listener);
    void unregister(EventListener* listener);
    /// The listeners of one kind in asking order, retained for the length of a dispatch.
    std::vector<RefPtr<EventListener>> ordered(EventListener::Type type) const;
    static bool canReceive(const EventListener* listener);
    void dispatchTouch(Phase phase, int id, const Vec2& location);
    void flushPending();

    std::vector<RefPtr<EventListener>> listeners_;
    std::vector<RefPtr<EventListener>> pending_;  // added during a dispatch
    std::unordered_map<const Node*, int> nodeListeners_;
    std::map<int, Touch> touches_;
    int dispatching_ = 0;
    unsigned long long nextOrder_ = 0;
    bool accelerometerEnabled_ = false;
};

}  // namespace engine
