// ListenerHandle: one listener's registration with the event dispatcher, owned. The dispatcher's
// listenWithFixedPriority and listenWithSceneGraphPriority make handles; the listener is removed
// when its handle is destroyed, reset or given another registration. An owner that hands its
// listener closures capturing `this` keeps the handle as a member, so the listener never outlives
// the owner, whatever its priority. Move-only: a moved-from handle owns nothing. A listener
// removed meanwhile by other means (a new page removes every listener) stays removed.
#pragma once

#include <type_traits>
#include <utility>

#include "engine/core/RefPtr.h"
#include "engine/input/EventListener.h"

namespace engine {

class EventDispatcher;

/// What a handle does when it lets go: removes `listener` from `dispatcher` if it is still
/// registered. Out of line, since the dispatcher's header includes this one.
void removeHandledListener(EventDispatcher& dispatcher, EventListener* listener);

template <class Listener>
class ListenerHandle {
    static_assert(std::is_base_of_v<EventListener, Listener>, "a handle holds an event listener");

  public:
    ListenerHandle() = default;
    ListenerHandle(const ListenerHandle&) = delete;
    ListenerHandle& operator=(const ListenerHandle&) = delete;
    ListenerHandle(ListenerHandle&& other) noexcept
        : dispatcher_(std::exchange(other.dispatcher_, nullptr)), listener_(std::move(other.listener_)) {}
    ListenerHandle& operator=(ListenerHandle&& other) noexcept {
        if (this != &other) {
            reset();
            dispatcher_ = std::exchange(other.dispatcher_, nullptr);
            listener_ = std::move(other.listener_);
        }
        return *this;
    }
    ~ListenerHandle() { reset(); }

    /// Removes the listener (if it is still registered); the handle is empty afterwards.
    void reset() {
        // Emptied first: removing the listener may release what holds this handle.
        RefPtr<Listener> listener = std::move(listener_);
        EventDispatcher* dispatcher = std::exchange(dispatcher_, nullptr);
        if (listener && dispatcher) removeHandledListener(*dispatcher, listener.get());
    }

    Listener* get() const { return listener_.get(); }
    Listener* operator->() const { return listener_.get(); }
    explicit operator bool() const { return static_cast<bool>(listener_); }

  private:
    friend class EventDispatcher;
    ListenerHandle(EventDispatcher& dispatcher, Listener* listener)
        : dispatcher_(&dispatcher), listener_(listener) {}

    EventDispatcher* dispatcher_ = nullptr;
    RefPtr<Listener> listener_;
};

}  // namespace engine
