#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/ArmatureData.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/EventObject.h"
#include "engine/skeleton/Slot.h"

namespace engine::skeleton {

// A built armature: an engine node whose children are its slots' displays
// (plus whatever else is added to it). The node's origin is the armature's
// origin; the skeleton's y-down space shows with y up.
//
// While on stage it advances once per frame on the engine's scheduler: the
// animation moves on, bones and slots are posed, then the events of that
// step go out through the armature's own event dispatcher.
class Armature : public Node {
public:
    // Autoreleased; an empty armature (no bones, slots or animations) for
    // null data. The factory builds the slots.
    static Armature* create(std::shared_ptr<const ArmatureData> data);
    bool init(std::shared_ptr<const ArmatureData> data);

    const std::string& getArmatureName() const { return data_->name; }
    const ArmatureData& getData() const { return *data_; }
    Animation* getAnimation() const { return animation_.get(); }

    // Null when there is no such bone or slot.
    Bone* getBone(const std::string& name) const;
    Slot* getSlot(const std::string& name) const;
    // Parents before children.
    std::vector<Bone*> getBones() const;
    // Draw order, back to front.
    std::vector<Slot*> getSlots() const;

    // Events are dispatched as custom events named by their type
    // (EventObject::START ...), with the EventObject as user data.
    EventDispatcher* getEventDispatcher() { return &dispatcher_; }
    // Listens to one event type on that dispatcher.
    EventListenerCustom* addEventListener(const std::string& type, std::function<void(EventObject*)> callback);
    void removeEventListener(EventListener* listener) { dispatcher_.removeEventListener(listener); }

    // One step of `dt` seconds; the scheduler calls it through `update`.
    void advanceTime(float dt);
    void update(float dt) override;
    void onEnter() override;

private:
    friend class SkeletonFactory;

    void addSlot(std::unique_ptr<Slot> slot, std::vector<RefPtr<Node>> displays);
    void updatePose();
    void dispatch(std::vector<EventObject>& events);

    std::shared_ptr<const ArmatureData> data_;
    std::unique_ptr<Animation> animation_;
    std::vector<std::unique_ptr<Bone>> bones_;
    std::vector<std::unique_ptr<Slot>> slots_;
    EventDispatcher dispatcher_;
};

} // namespace engine::skeleton
