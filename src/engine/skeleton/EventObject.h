#pragma once

#include <string>
#include <utility>

namespace engine::skeleton {

class Armature;

// What an armature reports to the listeners of its own event dispatcher.
// The type is also the name the event is dispatched under, so a listener
// picks the kinds it wants when it registers.
class EventObject {
public:
    // An animation's play head moved for the first time.
    inline static const std::string START = "start";
    // A loop ended and another one begins.
    inline static const std::string LOOP_COMPLETE = "loopComplete";
    // The last loop ended; the animation holds its final pose.
    inline static const std::string COMPLETE = "complete";
    // The play head passed a frame event (name from the data).
    inline static const std::string FRAME_EVENT = "frameEvent";
    // The play head passed a sound event (name from the data).
    inline static const std::string SOUND_EVENT = "soundEvent";

    EventObject(std::string type, std::string name, std::string animationName, Armature* armature)
        : type_(std::move(type)), name_(std::move(name)), animationName_(std::move(animationName)),
          armature_(armature) {}

    const std::string& getType() const { return type_; }
    // The frame or sound event's name; empty for the other types.
    const std::string& getName() const { return name_; }
    const std::string& getAnimationName() const { return animationName_; }
    Armature* getArmature() const { return armature_; }

private:
    std::string type_;
    std::string name_;
    std::string animationName_;
    Armature* armature_;
};

} // namespace engine::skeleton
