// ActionManager: steps every running action once per frame, node by node in the order the nodes
// first got an action, each node's actions in the order they were run. It holds a reference to
// each action until it ends or is removed; the node removes its own actions when it is destroyed.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/RefVector.h"

namespace engine {

class Action;
class Node;

class ActionManager {
  public:
    ActionManager();
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(double dt);
    size_t totalActions() const;

  private:
    struct Entry {
        Node* target;
        RefVector<Action> actions;
        bool paused = false;
        bool dead = false;
    };
    Entry* find(const Node* target) const;
    void removeEntry(Entry* entry);

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Node*, Entry*> byTarget_;
    bool updating_ = false;
};

}  // namespace engine
