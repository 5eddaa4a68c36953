/*
 * Implements the scene graph: child lists, the enter and exit cycle, coordinate transforms and
 * drawing order. A child joins through addChild, which takes a reference, sorts it in and enters
 * it if the parent is running; detachChild exits it first and then gives the link and the
 * reference back. Timers, actions and listeners live in the Director's managers, keyed by node,
 * and running_ decides whether new timers and actions start paused. Transforms are computed from
 * the fields on each call, so setters have no cache to invalidate.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Angles.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace engine {
namespace {

Scheduler& scheduler() { return *Director::getInstance()->getScheduler(); }
ActionManager& actions() { return *Director::getInstance()->getActionManager(); }
EventDispatcher& events() { return *Director::getInstance()->getEventDispatcher(); }

} // namespace

Node* Node::create() { return createAutoreleased<Node>(); }

bool Node::init() { return true; }

Node::~Node() {
    --liveCount_;
    for (Node* child : children_) {
        // A child that someone else still holds outlives this node, so its back pointer is cleared
        // before the reference goes.
        child->parent_ = nullptr;
        child->release();
    }
    // A node freed without clean-up must not leave callbacks pointing at it.
    scheduler().unscheduleAllForTarget(this);
    events().removeEventListenersForTarget(this);
}

void Node::setPosition(const Vec2& position) { position_ = position; }

void Node::setAnchorPoint(const Vec2& anchor) { anchorPoint_ = anchor; }

Vec2 Node::getAnchorPointInPoints() const {
    // An anchor of (0.5, 0.5) on a 100 by 40 node gives (50, 20).
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setContentSize(const Size& size) { contentSize_ = size; }

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

// Climbs only while the parent cascades; the first parent that does not ends the chain. The
// product is truncated: 128 under a parent displayed at 128 gives 128 * 128 / 255 = 64.
std::uint8_t Node::getDisplayedOpacity() const {
    if (!parent_ || !parent_->cascadeOpacity_) return opacity_;
    return static_cast<std::uint8_t>(opacity_ * parent_->getDisplayedOpacity() / 255);
}

// Same rule as the opacity, per channel and under its own cascade flag.
Color3B Node::getDisplayedColor() const {
    if (!parent_ || !parent_->cascadeColor_) return color_;
    Color3B p = parent_->getDisplayedColor();
    return {static_cast<std::uint8_t>(color_.r * p.r / 255), static_cast<std::uint8_t>(color_.g * p.g / 255),
            static_cast<std::uint8_t>(color_.b * p.b / 255)};
}

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder) {
    if (!child) return;
    if (child->parent_) {
        Log::warning("addChild: node already has a parent");
        return;
    }
    // This reference is the one detachChild or the destructor releases.
    child->retain();
    child->parent_ = this;
    insertChild(child, localZOrder);
    // Comes after the child is linked and sorted in, so its onEnter can already use the parent and
    // siblings. Under a parent that is not running, the child waits for the parent's own onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Set before the add, because the add may run the child's onEnter, which can then read the
    // tag.
    if (child) child->tag_ = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->name_ = name;
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    child->localZOrder_ = localZOrder;
    // upper_bound finds the first sibling with a greater z, so equals keep their arrival order:
    // adding z 0 to siblings at 0, 0, 1 puts the child third.
    auto at = std::upper_bound(children_.begin(), children_.end(), localZOrder,
                               [](int z, const Node* n) { return z < n->localZOrder_; });
    children_.insert(at, child);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

// Tests a child before its subtree and finishes that subtree before the next sibling, so a deep
// match under an early child beats a direct child further on.
Node* Node::findDescendantByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
        if (Node* found = child->findDescendantByName(name)) return found;
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (!parent_) {
        localZOrder_ = z;
        return;
    }
    auto& siblings = parent_->children_;
    // The list must stay sorted for insertChild and visit, so the node is taken out and inserted
    // again. It lands after siblings of equal z, even when z has not changed. The parent's
    // reference carries over untouched.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_->insertChild(this, z);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keep the child alive through its exit callbacks.
    RefPtr<Node> keep(child);
    // Exit and clean-up run while the child is still linked, so their callbacks can reach the
    // parent. Without cleanup, timers and actions are only paused by onExit and resume when the
    // node enters a tree again.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;  // an exit callback already removed it
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

// Rereads the list each round, so children that exit callbacks add or remove are handled too.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), cleanup);
}

void Node::onEnter() {
    // Set before the children enter, so a child added from a callback is entered by addChild
    // itself.
    running_ = true;
    resume();
    // Callbacks may change children_, so the loop walks a copy that holds references. The test
    // below skips children that have left since or were already entered by addChild.
    std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (auto& child : children)
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so a child added from one of their callbacks is not
    // entered.
    running_ = false;
    std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (auto& child : children)
        if (child->parent_ == this && child->running_) child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    events().removeEventListenersForTarget(this);
    // The copy keeps the loop valid if a clean-up override changes the child list. Unlike onExit,
    // this reaches children whether or not they are running.
    std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (auto& child : children) child->cleanup();
}

AffineTransform Node::getNodeToParentTransform() const {
    // Rotation and scale; the x axis turns by the y skew-rotation and the y
    // axis by the x skew-rotation, clockwise for positive degrees.
    float rx = -degreesToRadians(rotationSkewX_);
    float ry = -degreesToRadians(rotationSkewY_);
    // (a, b) is where the x axis goes and (c, d) where the y axis goes. A rotation of 90 at scale
    // 1 gives (0, -1) and (1, 0): x turns to point down, which is clockwise with y up.
    AffineTransform t;
    t.a = cosOf(ry) * scaleX_;
    t.b = sinOf(ry) * scaleX_;
    t.c = -sinOf(rx) * scaleY_;
    t.d = cosOf(rx) * scaleY_;
    if (skewX_ != 0 || skewY_ != 0) {
        AffineTransform skew;
        skew.b = std::tan(degreesToRadians(skewY_));
        skew.c = std::tan(degreesToRadians(skewX_));
        // concat applies the left side first, so the skew happens in the node's own axes, before
        // rotation and scale.
        t = skew.concat(t);
    }
    Vec2 anchor = getAnchorPointInPoints();
    // The translation makes the anchor land on origin. With size 100 by 40, anchor (0.5, 0.5),
    // position (200, 100) and no rotation or scale, tx is 150 and ty is 80. When the anchor is
    // ignored, origin becomes (250, 120) and the bottom left corner sits at (200, 100); rotation
    // and scale still turn about the anchor.
    Vec2 origin = ignoreAnchorPointForPosition_ ? position_ + anchor : position_;
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Own transform first, then each ancestor's up to the root, so world space is the space the
    // root is placed in.
    for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->getNodeToParentTransform());
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Shifts the result so that the anchor, not the bottom left corner, is zero.
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    // Covers this node's content box only; children that stick out do not enlarge it.
    return getNodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

void Node::schedule(Scheduler::Callback fn, float interval, const std::string& key) {
    // !running_ is the paused flag: a timer set before the node enters a tree waits for onEnter to
    // resume it.
    scheduler().schedule(std::move(fn), this, interval, !running_, key);
}

void Node::schedule(Scheduler::Callback fn, float interval, unsigned repeat, float delay, const std::string& key) {
    scheduler().schedule(std::move(fn), this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(Scheduler::Callback fn, float delay, const std::string& key) {
    scheduler().schedule(std::move(fn), this, 0, 0, delay, !running_, key);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(key, this); }

void Node::scheduleUpdate() {
    // The lambda holds a bare this, which is why the destructor has to unschedule the node.
    scheduler().scheduleUpdate([this](float dt) { update(dt); }, this, 0, !running_);
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::update(float) {}

void Node::unscheduleAllCallbacks() { scheduler().unscheduleAllForTarget(this); }

// Acts on this node alone and leaves running_ as it is; descendants keep going.
void Node::pause() {
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
    events().pauseEventListenersForTarget(this);
}

void Node::resume() {
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
    events().resumeEventListenersForTarget(this);
}

Action* Node::runAction(Action* action) {
    actions().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }

// Removes by the action alone, while the tag lookups are limited to this node.
void Node::stopAction(Action* action) { actions().removeAction(action); }

void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const { return actions().getNumberOfRunningActionsInTarget(this); }

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!visible_) return;
    // Passed down to the children, so a full draw builds each node's transform once instead of
    // climbing the ancestors.
    AffineTransform toWorld = getNodeToParentTransform().concat(parentToWorld);
    renderer.countNode();
    auto it = children_.begin();
    // Relies on the z-order sort: children below 0 are drawn behind this node and the rest in
    // front. With z of -1, 0 and 2 the order is -1, this node, 0, 2.
    for (; it != children_.end() && (*it)->localZOrder_ < 0; ++it) (*it)->visit(renderer, toWorld);
    draw(renderer, toWorld);
    for (; it != children_.end(); ++it) (*it)->visit(renderer, toWorld);
}

void Node::draw(Renderer&, const AffineTransform&) {}

} // namespace engine
