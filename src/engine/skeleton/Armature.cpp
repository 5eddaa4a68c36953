/*
 * Ties an armature's data to its live bones, slots and animation player. Each scheduled update
 * moves the animation, poses the bones and then the slots, and only then sends out the collected
 * events, so listeners see the finished pose. Bones and slots share their index with the data,
 * which is how offsets and display keys reach them.
 */
#include "engine/skeleton/Armature.h"

#include "engine/Event.h"

namespace engine::skeleton {

Armature* Armature::create(std::shared_ptr<const ArmatureData> data) {
    return createAutoreleased<Armature>(std::move(data));
}

bool Armature::init(std::shared_ptr<const ArmatureData> data) {
    if (!Node::init()) return false;
    // Set before the player and the bones are made, as both keep references into this data.
    data_ = data ? std::move(data) : std::make_shared<const ArmatureData>();
    animation_ = std::make_unique<Animation>(this, *data_);
    for (const BoneData& bone : data_->bones) {
        const int parent = data_->findBone(bone.parent);
        // Only a bone already built can be the parent. For bone 2 that means index 0 or 1; a
        // higher index, or -1 for an unknown name, leaves it a root bone.
        const bool known = parent >= 0 && static_cast<std::size_t>(parent) < bones_.size();
        bones_.push_back(std::make_unique<Bone>(bone, known ? bones_[static_cast<std::size_t>(parent)].get() : nullptr));
    }
    return true;
}

Bone* Armature::getBone(const std::string& name) const {
    for (const auto& bone : bones_)
        if (bone->getName() == name) return bone.get();
    return nullptr;
}

Slot* Armature::getSlot(const std::string& name) const {
    for (const auto& slot : slots_)
        if (slot->getName() == name) return slot.get();
    return nullptr;
}

std::vector<Bone*> Armature::getBones() const {
    std::vector<Bone*> bones;
    for (const auto& bone : bones_) bones.push_back(bone.get());
    return bones;
}

std::vector<Slot*> Armature::getSlots() const {
    std::vector<Slot*> slots;
    for (const auto& slot : slots_) slots.push_back(slot.get());
    return slots;
}

EventListenerCustom* Armature::addEventListener(const std::string& type, std::function<void(EventObject*)> callback) {
    // The user data is the EventObject that dispatch passes on. It lives in advanceTime's local
    // list, so a callback must not keep the pointer.
    return dispatcher_.addCustomEventListener(type, [callback = std::move(callback)](EventCustom* event) {
        callback(static_cast<EventObject*>(event->getUserData()));
    });
}

void Armature::advanceTime(float dt) {
    // A listener may remove the armature from the tree and free it.
    RefPtr<Armature> keep(this);
    std::vector<EventObject> events;
    animation_->advanceTime(dt, events);
    updatePose();
    dispatch(events);
}

void Armature::update(float dt) { advanceTime(dt); }

void Armature::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// The slot takes the data at the index it is about to get, so slots must be added in data order
// and never more than the data holds.
void Armature::addSlot(std::unique_ptr<Slot> slot, std::vector<RefPtr<Node>> displays) {
    const auto index = slots_.size();
    const SlotData& data = data_->slots[index];
    slot->setup(this, data, getBone(data.bone), static_cast<int>(index), std::move(displays));
    slots_.push_back(std::move(slot));
}

// Bones run in list order because each one reads its parent's fresh matrix; slots come after the
// bones they were set up with.
void Armature::updatePose() {
    for (std::size_t i = 0; i < bones_.size(); ++i) bones_[i]->update(animation_->boneOffset(i));
    for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i]->update(animation_->slotKey(i));
}

void Armature::dispatch(std::vector<EventObject>& events) {
    for (EventObject& event : events) {
        // Custom dispatch walks the running scene; skip it when nobody listens.
        if (dispatcher_.listenerCount() == 0) return;
        dispatcher_.dispatchCustomEvent(event.getType(), &event);
    }
}

} // namespace engine::skeleton
