// Node: the scene graph's element. A node has a transform (position, anchor, content size, scale,
// clockwise rotation), visibility, opacity and colour (optionally cascading to its children), a tag
// and a name, and owns its children, kept in local z-order with arrival order among equals.
// A node is "running" while it is part of the running scene; only running nodes get their actions,
// per-frame updates and timers. Removing a node with cleanup stops all of them for good.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/RefVector.h"
#include "engine/core/Scheduler.h"

namespace engine {

class Action;
class DrawList;

/// The values a node hands down while the graph is visited.
struct VisitState {
    Affine transform;       // node space to world (design) space
    uint8_t opacity = 255;  // parent's opacity as seen by the children (255 unless cascading)
    Color3B color;          // likewise for colour
};

class Node : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- hierarchy ---
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    /// Removes a child; with cleanup its actions and timers stop for good (recursively).
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    /// Depth-first search below this node (children before grandchildren of later children).
    Node* findDescendantByName(const std::string& name) const;
    Node* findDescendantByTag(int tag) const;
    /// The children in visit order (z-order, then arrival).
    const RefVector<Node>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void reorderChild(Node* child, int localZOrder);

    // --- transform ---
    void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(x, position_.y); }
    void setPositionY(float y) { setPosition(position_.x, y); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const {
        return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float s) { setScaleX(s), setScaleY(s); }
    void setScale(float sx, float sy) { setScaleX(sx), setScaleY(sy); }
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    /// The x scale (the scale when both are equal).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    /// Degrees, clockwise-positive.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    /// When set, the position places the node's bottom-left corner instead of its anchor
    /// (the anchor remains the centre of rotation and scale).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    Affine getNodeToParentTransform() const;
    Affine getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    Affine getNodeToWorldTransform() const;
    Affine getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// As above, relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    /// The node's rectangle (0, 0, content size) in its parent's space.
    Rect getBoundingBox() const;

    // --- appearance ---
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    /// Own opacity times the parent's displayed opacity when the parent cascades.
    uint8_t getDisplayedOpacity() const;
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    virtual void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    /// Children are drawn only inside this node's rectangle (nested clips intersect).
    void setClippingToBounds(bool clip) { clipToBounds_ = clip; }
    bool isClippingToBounds() const { return clipToBounds_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    /// A short kind for dumps and logs ("Node", "Sprite", "Label", ...).
    virtual const char* kind() const { return "Node"; }

    // --- lifecycle ---
    bool isRunning() const { return running_; }
    /// Called when the node joins the running scene; resumes its actions and timers.
    virtual void onEnter();
    /// Called when the transition that brought the node's scene in has finished.
    virtual void onEnterTransitionDidFinish();
    /// Called when a transition that takes the node's scene away starts.
    virtual void onExitTransitionDidStart();
    /// Called when the node leaves the running scene; pauses its actions and timers.
    virtual void onExit();
    /// Stops all actions and timers, recursively.
    virtual void cleanup();

    // --- actions ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- scheduling (callbacks receive the frame time, which the book ignores) ---
    /// Calls update(dt) every frame.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    /// Every frame.
    void schedule(Scheduler::Callback callback, const std::string& key);
    void schedule(Scheduler::Callback callback, float interval, const std::string& key);
    void schedule(Scheduler::Callback callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    /// Once, `delay` seconds from now.
    void scheduleOnce(Scheduler::Callback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    /// Pauses or resumes this node's actions and timers (not its children's).
    void pause();
    void resume();

    // --- drawing ---
    /// Visits this node and its subtree in drawing order, appending to the list.
    virtual void visit(DrawList& list, const VisitState& parent);
    /// Draws this node alone; `transform` maps node space to the world.
    virtual void draw(DrawList& list, const Affine& transform, uint8_t opacity, const Color3B& color);
    /// Position of this node in the last visit's drawing order (higher is drawn later).
    unsigned long long drawOrder() const { return drawOrder_; }
    /// Advances the global drawing-order counter; every visit assigns the next value.
    static void resetDrawOrder() { drawCounter_ = 0; }

    /// Arbitrary ownership of a Ref (a retained user object).
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_; }

    Node();

  protected:
    void sortChildrenIfNeeded() const;

  private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    bool running_ = false;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    bool clipToBounds_ = false;
    uint8_t opacity_ = 255;
    Color3B color_;
    int localZOrder_ = 0;
    unsigned long long arrival_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;
    Node* parent_ = nullptr;
    mutable RefVector<Node> children_;
    mutable bool childrenDirty_ = false;
    Ref* userObject_ = nullptr;
    unsigned long long drawOrder_ = 0;

    static unsigned long long arrivalCounter_;
    static unsigned long long drawCounter_;
};

/// Whether a world point lies in the node's bounding box, taken in its parent's space (the world's
/// when it has no parent); false when there is no node.
bool boxContainsWorldPoint(const Node* node, const Vec2& world);

}  // namespace engine
