// EventListener: what the event dispatcher calls. A listener is registered either at a fixed
// priority (lower numbers are asked first; negative ones before the scene graph, positive ones
// after it) or at scene-graph priority, bound to a node: the node drawn on top is asked first, and
// only while the node is on stage. Listeners are reference counted; the dispatcher holds one
// reference to each registered listener.
#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;

class EventListener : public Ref {
  public:
    enum class Type { Touch, Key, Acceleration };

    Type getType() const { return type_; }
    /// A disabled listener stays registered but gets no events.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    /// Registration state, kept by the dispatcher.
    bool isRegistered() const { return registered_; }
    /// The node of a scene-graph listener (null for a fixed-priority one).
    Node* getSceneGraphNode() const { return node_; }
    /// The fixed priority (0 for a scene-graph listener).
    int getFixedPriority() const { return fixedPriority_; }

  protected:
    explicit EventListener(Type type) : type_(type) {}

  private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;  // not retained: a node's listeners go away with the node
    int fixedPriority_ = 0;
    unsigned long long order_ = 0;  // registration order, for equal priorities
};

}  // namespace engine
