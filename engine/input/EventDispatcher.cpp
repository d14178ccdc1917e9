/*
 * Keeps the listener registrations and runs their handlers for each event, while allowing those
 * handlers to change the registrations. A dispatch walks a retained, sorted copy from ordered()
 * with dispatching_ raised; add() then parks new listeners in pending_, and flushPending() merges
 * them once the outermost dispatch ends. Removal takes effect at once: unregister() clears
 * registered_, which canReceive() tests before each handler call, so entries left in the copy stay
 * silent. touches_ records the fingers that are down, while each touch listener's claimed_ set
 * records which of them it follows.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {

// The result is autoreleased; registering it keeps it alive, since the dispatcher's lists hold
// references.
TouchListener* TouchListener::create() {
    auto* listener = new TouchListener();
    listener->autorelease();
    return listener;
}

KeyListener* KeyListener::create() {
    auto* listener = new KeyListener();
    listener->autorelease();
    return listener;
}

AccelerationListener* AccelerationListener::create() {
    auto* listener = new AccelerationListener();
    listener->autorelease();
    return listener;
}

AccelerationListener* AccelerationListener::create(std::function<void(const Acceleration&)> handler) {
    AccelerationListener* listener = create();
    listener->onAcceleration = std::move(handler);
    return listener;
}

// Does nothing when the listener has already been removed by another route, such as a removal by
// node or by type.
void removeHandledListener(EventDispatcher& dispatcher, EventListener* listener) {
    if (listener && listener->isRegistered()) dispatcher.removeEventListener(listener);
}

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    // Releasing a listener may destroy nodes, which come back here to remove their listeners:
    // keep the containers valid while that happens.
    std::vector<RefPtr<EventListener>> old;
    old.swap(listeners_);
    for (auto& listener : pending_) old.push_back(std::move(listener));
    pending_.clear();
    // Marked unregistered before any reference is dropped, so a removal that comes back during the
    // clear returns at once from unregister().
    for (auto& listener : old) listener->registered_ = false, listener->node_ = nullptr;
    nodeListeners_.clear();
    old.clear();
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener) return;
    if (priority == 0) {
        logWarning("EventDispatcher: fixed priority 0 is reserved for the scene graph; listener not added");
        return;
    }
    if (listener->registered_) {
        logWarning("EventDispatcher: listener is already registered");
        return;
    }
    // A null node_ is what marks a fixed-priority listener for ordered() and canReceive().
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    add(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    if (listener->registered_) {
        logWarning("EventDispatcher: listener is already registered");
        return;
    }
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    // Counts registrations per node, pending ones included; unregister() takes one off again. The
    // two must stay in step, or hasListenersForNode() gives wrong answers.
    ++nodeListeners_[node];
    add(listener);
}

// Sets registered_ even for a parked listener, so a second registration is refused and it can be
// removed before it ever joins listeners_. The growing order_ breaks ties when sorting.
void EventDispatcher::add(EventListener* listener) {
    listener->registered_ = true;
    listener->order_ = ++nextOrder_;
    if (dispatching_ > 0)
        pending_.emplace_back(listener);
    else
        listeners_.emplace_back(listener);
}

void EventDispatcher::unregister(EventListener* listener) {
    if (!listener->registered_) return;
    // Cleared first: a dispatch in progress skips the listener from here on, and a repeated call
    // returns early.
    listener->registered_ = false;
    // Claims go too, so a listener registered again later does not pick up a touch from its
    // earlier registration.
    if (listener->type_ == EventListener::Type::Touch)
        static_cast<TouchListener*>(listener)->claimed_.clear();
    if (Node* node = listener->node_) {
        auto it = nodeListeners_.find(node);
        // The entry is erased with the node's last listener, because its mere presence means that
        // the node has some.
        if (it != nodeListeners_.end() && --it->second <= 0) nodeListeners_.erase(it);
        listener->node_ = nullptr;
    }
    // Hold it until it is out of both lists: erasing may drop the last reference.
    RefPtr<EventListener> hold(listener);
    auto drop = [listener](std::vector<RefPtr<EventListener>>& list) {
        list.erase(
            std::remove_if(list.begin(), list.end(), [listener](auto& l) { return l.get() == listener; }),
            list.end());
    };
    drop(listeners_);
    drop(pending_);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener) unregister(listener);
}

// Matches are collected before removal, since unregister() erases from the very lists being
// searched. The count lookup skips that search for a node without listeners, but its children are
// still visited when recursive.
void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    if (nodeListeners_.count(node)) {
        std::vector<RefPtr<EventListener>> mine;
        for (auto* list : {&listeners_, &pending_})
            for (auto& listener : *list)
                if (listener->node_ == node) mine.push_back(listener);
        for (auto& listener : mine) unregister(listener.get());
    }
    if (recursive)
        for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
}

// Works on a retained copy for the same reason: unregister() changes both lists.
void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    std::vector<RefPtr<EventListener>> all;
    for (auto* list : {&listeners_, &pending_})
        for (auto& listener : *list)
            if (listener->type_ == type) all.push_back(listener);
    for (auto& listener : all) unregister(listener.get());
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<RefPtr<EventListener>> all(listeners_);
    all.insert(all.end(), pending_.begin(), pending_.end());
    for (auto& listener : all) unregister(listener.get());
}

size_t EventDispatcher::listenerCount() const {
    return listeners_.size() + pending_.size();
}

// Asked again right before each handler, because an earlier handler in the same event may have
// removed or disabled the listener or taken its node off stage.
bool EventDispatcher::canReceive(const EventListener* listener) {
    if (!listener->registered_ || !listener->enabled_) return false;
    return !listener->node_ || listener->node_->isRunning();
}

// Splits the listeners into three groups, sorts each and joins them: fixed priorities 5, -1 and
// -10 plus one node listener give -10, -1, node, 5. Pending listeners are left out. Sorting afresh
// for each event picks up changes in drawing order.
std::vector<RefPtr<EventListener>> EventDispatcher::ordered(EventListener::Type type) const {
    std::vector<EventListener*> before, graph, after;
    for (auto& listener : listeners_) {
        if (listener->type_ != type) continue;
        if (listener->node_)
            graph.push_back(listener.get());
        else if (listener->fixedPriority_ < 0)
            before.push_back(listener.get());
        else
            after.push_back(listener.get());
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
        return a->order_ < b->order_;
    };
    std::sort(before.begin(), before.end(), byPriority);
    std::sort(after.begin(), after.end(), byPriority);
    // The node drawn last lies on top and is asked first.
    std::sort(graph.begin(), graph.end(), [](const EventListener* a, const EventListener* b) {
        auto da = a->node_->drawOrder(), db = b->node_->drawOrder();
        if (da != db) return da > db;
        return a->order_ < b->order_;
    });
    std::vector<RefPtr<EventListener>> result;
    result.reserve(before.size() + graph.size() + after.size());
    for (auto* list : {&before, &graph, &after})
        for (EventListener* listener : *list) result.emplace_back(listener);
    return result;
}

// A handler may start another dispatch; when that inner one ends, dispatching_ is still above 0
// and the parked listeners keep waiting for the outer one.
void EventDispatcher::flushPending() {
    if (dispatching_ > 0) return;
    for (auto& listener : pending_) listeners_.push_back(std::move(listener));
    pending_.clear();
}

void EventDispatcher::dispatchTouch(Phase phase, int id, const Vec2& location) {
    Touch touch;
    if (phase == Phase::Began) {
        // A finger cannot begin twice: the old touch is cancelled first.
        if (touches_.count(id)) dispatchTouch(Phase::Cancelled, id, touches_[id].getLocation());
        touch = Touch(id, location);
        touches_[id] = touch;
    } else {
        auto it = touches_.find(id);
        if (it == touches_.end()) return;  // never began: nothing to continue
        it->second.moveTo(location);
        // Handlers receive this local copy, which stays valid even if a nested dispatch changes
        // touches_, but only until this call returns.
        touch = it->second;
        // Erased before the handlers run, so one that cancels all touches or begins the same id
        // again does not meet the finished touch.
        if (phase != Phase::Moved) touches_.erase(it);
    }

    ++dispatching_;
    for (auto& ref : ordered(EventListener::Type::Touch)) {
        auto* listener = static_cast<TouchListener*>(ref.get());
        if (phase == Phase::Began) {
            if (!canReceive(listener) || !listener->onTouchBegan) continue;
            bool claimed = listener->onTouchBegan(&touch);
            // A listener that removed itself inside onTouchBegan gets no claim and swallows
            // nothing, so the next listener is still asked.
            if (!claimed || !listener->registered_) continue;
            listener->claimed_.insert(id);
            if (listener->swallow_) break;
            continue;
        }
        if (!listener->hasClaimed(id)) continue;
        // The claim is dropped before the canReceive() test, so an end frees it even from a
        // disabled listener. A move leaves it, and a listener enabled again in time resumes with
        // later moves.
        if (phase != Phase::Moved) listener->claimed_.erase(id);
        if (!canReceive(listener)) continue;
        auto& handler = phase == Phase::Moved   ? listener->onTouchMoved
                        : phase == Phase::Ended ? listener->onTouchEnded
                                                : listener->onTouchCancelled;
        if (handler) handler(&touch);
    }
    --dispatching_;
    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        // Listeners that could not hear the end (off stage, disabled) forget the touch too.
        for (auto& listener : listeners_)
            if (listener->type_ == EventListener::Type::Touch)
                static_cast<TouchListener*>(listener.get())->claimed_.erase(id);
    }
    flushPending();
}

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& location) {
    dispatchTouch(Phase::Began, id, location);
}

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& location) {
    dispatchTouch(Phase::Moved, id, location);
}

void EventDispatcher::dispatchTouchEnded(int id, const Vec2& location) {
    dispatchTouch(Phase::Ended, id, location);
}

void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& location) {
    dispatchTouch(Phase::Cancelled, id, location);
}

void EventDispatcher::cancelAllTouches() {
    // Copied first, because each cancellation erases from touches_. An id that a handler has
    // already ended is ignored by dispatchTouch().
    std::vector<std::pair<int, Vec2>> open;
    for (auto& [id, touch] : touches_) open.emplace_back(id, touch.getLocation());
    for (auto& [id, location] : open) dispatchTouchCancelled(id, location);
}

// Keys have no claims or swallowing: each listener able to receive hears the release.
void EventDispatcher::dispatchKeyReleased(int keyCode) {
    ++dispatching_;
    for (auto& ref : ordered(EventListener::Type::Key)) {
        auto* listener = static_cast<KeyListener*>(ref.get());
        if (!canReceive(listener) || !listener->onKeyReleased) continue;
        listener->onKeyReleased(keyCode);
    }
    --dispatching_;
    flushPending();
}

void EventDispatcher::dispatchAcceleration(const Acceleration& reading) {
    // Tested once per reading, so a handler that switches the accelerometer off stops the next
    // reading, not the rest of this one.
    if (!accelerometerEnabled_) return;
    ++dispatching_;
    for (auto& ref : ordered(EventListener::Type::Acceleration)) {
        auto* listener = static_cast<AccelerationListener*>(ref.get());
        if (!canReceive(listener) || !listener->onAcceleration) continue;
        listener->onAcceleration(reading);
    }
    --dispatching_;
    flushPending();
}

// No cancellations are sent for the touches dropped here; later moves or ends for their ids are
// ignored as never begun.
void EventDispatcher::reset() {
    removeAllEventListeners();
    touches_.clear();
    accelerometerEnabled_ = false;
}

}  // namespace engine
