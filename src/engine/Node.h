/*
 * Declares the scene-graph node that visible objects derive from: geometry, appearance, identity,
 * children, life cycle, timers, actions and drawing. Most setters only store a field, which the
 * transform, displayed-colour and visit methods read when called. A parent owns its children
 * through references, while a child's parent pointer owns nothing. Subclasses extend a node
 * through the virtual methods; overrides of the life-cycle ones must call the base, which does the
 * real bookkeeping.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "engine/Types.h"

namespace engine {

class Action;
class Renderer;

// Scene-graph node. Children are kept ordered by local z-order, then by the
// order they arrived in; a parent holds one reference to each child.
class Node : public Ref {
public:
    // The tag of every node until one is set, so looking it up finds the first untagged child.
    static constexpr int kInvalidTag = -1;

    static Node* create();
    // Paired with the decrement in the destructor.
    Node() { ++liveCount_; }
    virtual bool init();
    ~Node() override;
    // Nodes alive in the process, for checks that a scene left nothing behind.
    static std::size_t liveCount() { return liveCount_; }

    // Geometry
    void setPosition(const Vec2& position);
    // The float setters end in the Vec2 overload, so there is one place that stores the position.
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(x, position_.y); }
    void setPositionY(float y) { setPosition(position_.x, y); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // A fraction of the content size, not points: (0, 0) is the bottom left corner and (1, 1) the
    // top right.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    // When set, the position places the bottom left corner instead of the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorPointForPosition_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    void setScale(float scale) { scaleX_ = scaleY_ = scale; }
    void setScale(float scaleX, float scaleY) { scaleX_ = scaleX; scaleY_ = scaleY; }
    void setScaleX(float scale) { scaleX_ = scale; }
    void setScaleY(float scale) { scaleY_ = scale; }
    // Reports the x scale only; y may differ after the two-axis setters.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float degrees) { rotationSkewX_ = rotationSkewY_ = degrees; }
    // Reports the x skew-rotation, which equals the y one only while both were set together.
    float getRotation() const { return rotationSkewX_; }
    void setRotationSkewX(float degrees) { rotationSkewX_ = degrees; }
    void setRotationSkewY(float degrees) { rotationSkewY_ = degrees; }
    float getRotationSkewX() const { return rotationSkewX_; }
    float getRotationSkewY() const { return rotationSkewY_; }
    // A shear by the tangent of the angle, so values near 90 degrees grow without bound.
    void setSkewX(float degrees) { skewX_ = degrees; }
    void setSkewY(float degrees) { skewY_ = degrees; }
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }

    // Appearance
    virtual void setVisible(bool visible) { visible_ = visible; }
    // The node's own flag; a hidden ancestor does not change it.
    bool isVisible() const { return visible_; }
    // Visible itself and through every ancestor.
    bool isVisibleInTree() const;
    // Stores the node's own value; children take it into account only when this node cascades
    // opacity.
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    std::uint8_t getDisplayedOpacity() const;
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    // Set on the parent, and affects how its direct children compute their displayed opacity. To
    // reach grandchildren, the child in between must cascade as well.
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // Identity
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    // Only stored: the node neither frees the data nor looks at it.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // Hierarchy
    virtual void addChild(Node* child);
    // The other overloads all end here, so a subclass that overrides this one sees each add.
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Searches direct children only; with duplicate tags the first in z-order wins.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Depth-first search below this node.
    Node* findDescendantByName(const std::string& name) const;
    // The live list, not a copy: adding, removing or reordering children while iterating over it
    // invalidates the iterators.
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    // Ignores null and nodes that are not direct children. The removals by tag, by name and from
    // the child's side come through here.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    // Detaches the children directly, without calling removeChild, so an override of removeChild
    // does not see them.
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    // Life cycle
    virtual void onEnter();
    // addChild calls this right after onEnter when the parent is already running.
    virtual void onEnterTransitionDidFinish() {}
    // An override must call the base, or the node keeps counting as running and its children never
    // exit.
    virtual void onExit();
    // Stops actions and timers and drops event listeners, here and below.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Transforms and spaces
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    // Inverts the whole chain up to the root on each call; when converting many points, fetch it
    // once and apply it to each.
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // In the parent's space.
    Rect getBoundingBox() const;

    // Scheduling (timers run only while the node is running and not paused)
    void schedule(Scheduler::Callback fn, float interval, const std::string& key);
    // The key and the node together name the timer; unschedule and isScheduled need the same key.
    void schedule(Scheduler::Callback fn, float interval, unsigned repeat, float delay, const std::string& key);
    void scheduleOnce(Scheduler::Callback fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // The method serves as both callback and name: the key is derived from it, so the timer can be
    // stopped by passing the same method to unschedule.
    template <class T>
    void schedule(void (T::*method)(float), float interval = 0) {
        schedule(bindMethod(method), interval, Scheduler::keyForMethod(method));
    }
    template <class T>
    void schedule(void (T::*method)(float), float interval, unsigned repeat, float delay) {
        schedule(bindMethod(method), interval, repeat, delay, Scheduler::keyForMethod(method));
    }
    template <class T>
    void scheduleOnce(void (T::*method)(float), float delay) {
        scheduleOnce(bindMethod(method), delay, Scheduler::keyForMethod(method));
    }
    template <class T>
    void unschedule(void (T::*method)(float)) {
        unschedule(Scheduler::keyForMethod(method));
    }
    template <class T>
    bool isScheduled(void (T::*method)(float)) const {
        return isScheduled(Scheduler::keyForMethod(method));
    }
    // Calls `update` every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    void unscheduleAllCallbacks();
    // onExit calls this and onEnter calls resume, so a pause made by hand ends when the node next
    // enters a tree.
    virtual void pause();
    virtual void resume();

    // Actions
    Action* runAction(Action* action);
    // Also part of cleanup, so removing a node with clean-up ends its actions.
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Drawing
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

private:
    // Shared by the whole process and changed without a lock.
    static inline std::size_t liveCount_ = 0;
    template <class T>
    Scheduler::Callback bindMethod(void (T::*method)(float)) {
        // The cast is unchecked at run time, so T must be a class this object really is. The
        // callback keeps a bare pointer and no reference; the timer therefore does not keep the
        // node alive.
        T* self = static_cast<T*>(this);
        return [self, method](float dt) { (self->*method)(dt); };
    }
    // Only places the child in the list; setting the parent and the reference count is up to the
    // caller.
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    // Equal values make a plain rotation; different ones turn the two axes apart.
    float rotationSkewX_ = 0, rotationSkewY_ = 0;
    float skewX_ = 0, skewY_ = 0;
    bool ignoreAnchorPointForPosition_ = false;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    int tag_ = kInvalidTag;
    std::string name_;
    void* userData_ = nullptr;
    int localZOrder_ = 0;
    // Not a reference, since parent and child holding each other would never be freed. Cleared on
    // detach and when the parent is destroyed.
    Node* parent_ = nullptr;
    // Bare pointers, each backed by one retain. Must stay sorted by localZOrder_, so a linked
    // node's z-order may change only through a re-insert.
    std::vector<Node*> children_;
    // True between onEnter and onExit; addChild reads it to decide whether a new child enters at
    // once.
    bool running_ = false;
};

} // namespace engine
