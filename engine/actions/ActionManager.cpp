/*
 * Steps actions through one entry per node: entries_ owns the entries and fixes their order, while
 * byTarget_ finds them by node. Actions may add or remove others while being stepped, so during
 * update a removed entry is only marked dead and taken out of the map. The dead ones are swept
 * once the walk is over, which keeps indexes and entry pointers valid throughout.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

// A null action or target is ignored. The paused argument counts only when the node gets a new
// entry; an existing entry keeps its own state.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Entry* entry = find(target);
    if (!entry) {
        entries_.push_back(std::make_unique<Entry>());
        entry = entries_.back().get();
        entry->target = target;
        entry->paused = paused;
        byTarget_[target] = entry;
    }
    // Running an action twice at once is a caller's mistake; the second run is ignored.
    if (entry->actions.contains(action)) return;
    entry->actions.pushBack(action);
    action->startWithTarget(target);
}

// The entry leaves the map before any stop is called, so an action added from inside a stop gets a
// fresh entry instead of joining the dying one.
void ActionManager::removeEntry(Entry* entry) {
    entry->dead = true;
    byTarget_.erase(entry->target);
    // This copy keeps the actions alive after the clear, until each has been stopped.
    RefVector<Action> old = entry->actions;
    entry->actions.clear();
    for (Action* a : old)
        if (a->getTarget()) a->stop();
    if (!updating_) std::erase_if(entries_, [](const auto& e) { return e->dead; });
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // The action's own target is the lookup key. A stopped action has none, so removing it again
    // does nothing.
    Entry* entry = find(action->getTarget());
    if (!entry || !entry->actions.contains(action)) return;
    // Erasing may drop the last reference, and stop is still to be called.
    RefPtr<Action> hold(action);
    entry->actions.eraseObject(action);
    action->stop();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    if (Action* a = getActionByTag(tag, target)) removeAction(a);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    if (Entry* entry = find(target)) removeEntry(entry);
}

// The first map item is fetched anew each time, since removeEntry erases it and would leave an
// iterator invalid.
void ActionManager::removeAllActions() {
    while (!byTarget_.empty()) removeEntry(byTarget_.begin()->second);
    if (!updating_) entries_.clear();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* entry = find(target);
    if (!entry) return nullptr;
    for (Action* a : entry->actions)
        if (a->getTag() == tag) return a;
    return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    Entry* entry = find(target);
    return entry ? entry->actions.size() : 0;
}

void ActionManager::pauseTarget(const Node* target) {
    if (Entry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Entry* entry = find(target)) entry->paused = false;
}

size_t ActionManager::totalActions() const {
    size_t n = 0;
    for (const auto& e : entries_) n += e->actions.size();
    return n;
}

void ActionManager::update(double dt) {
    updating_ = true;
    // Entries added during the update are stepped from the next frame on.
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry* entry = entries_[i].get();
        if (entry->dead || entry->paused) continue;
        // Holds the node in case an action's step releases it.
        RefPtr<Node> holdTarget(entry->target);
        // Walking a copy lets actions change the list. One added to this node meanwhile waits for
        // the next frame, and one removed is skipped by the check below.
        RefVector<Action> snapshot = entry->actions;
        for (Action* action : snapshot) {
            if (entry->dead) break;
            if (!entry->actions.contains(action) || !action->getTarget()) continue;
            action->step(dt);
            if (entry->dead) break;
            // The step may already have removed the action, which then has been stopped.
            if (action->isDone() && entry->actions.contains(action)) {
                action->stop();
                entry->actions.eraseObject(action);
            }
        }
        // A node whose entry is retired here goes to the end of the order when it next gets an
        // action.
        if (!entry->dead && entry->actions.empty()) {
            entry->dead = true;
            byTarget_.erase(entry->target);
        }
    }
    updating_ = false;
    std::erase_if(entries_, [](const auto& e) { return e->dead; });
}

}  // namespace engine
