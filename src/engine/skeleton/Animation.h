#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/ArmatureData.h"
#include "engine/skeleton/EventObject.h"
#include "engine/skeleton/Transform.h"

namespace engine::skeleton {

class Armature;

// Which playing animations a new one fades out.
enum class FadeOutMode {
    None = 0,
    SameLayer = 1,
    SameGroup = 2,
    SameLayerAndGroup = 3,
    All = 4,
};

// The animation player of one armature. Several states may play at once on
// layers: a higher layer takes its weight of a bone first, lower layers
// share what is left, and whatever no state takes stays in the setup pose.
class Animation {
public:
    Animation(Armature* owner, const ArmatureData& data) : owner_(owner), data_(data) {}

    // Starts `name` from its first frame. Negative fadeInTime, duration and
    // playTimes take the data's: fade-in seconds, the data's own speed, and
    // its loop count (0 loops for ever). A positive duration is the seconds
    // one loop should take. Null (with one warning) for an unknown name.
    AnimationState* gotoAndPlay(const std::string& name, float fadeInTime = -1, float duration = -1,
                                int playTimes = -1, int layer = 0, const std::string& group = "",
                                FadeOutMode fadeOutMode = FadeOutMode::SameLayerAndGroup, bool pauseFadeOut = true,
                                bool pauseFadeIn = true);
    // With a name: gotoAndPlay with the defaults. Without: resumes the last
    // animation, restarts it when it had completed, or starts the first one.
    AnimationState* play(const std::string& name = "", int playTimes = -1);
    // Shows `name` at that time (seconds) or frame from the next update on
    // and holds it there; no events fire for the frames skipped.
    AnimationState* gotoAndStopByTime(const std::string& name, float seconds = 0);
    AnimationState* gotoAndStopByFrame(const std::string& name, float frame = 0);
    // Freezes every state, or the states of `name`, where they are.
    void stop(const std::string& name = "");

    bool hasAnimation(const std::string& name) const { return data_.findAnimation(name) != nullptr; }
    std::vector<std::string> getAnimationNames() const;
    // The name last given to gotoAndPlay or gotoAndStop; empty before.
    const std::string& getLastAnimationName() const { return lastAnimationName_; }
    // Null once that state has gone.
    AnimationState* getLastAnimationState() const { return lastState_; }
    // A state of `name`, one that is not fading out when there is one; null when none.
    AnimationState* getState(const std::string& name) const;
    // Whether the last animation runs: not stopped and not completed.
    bool isPlaying() const { return lastState_ && lastState_->isPlaying(); }
    // Whether the last animation played all its loops.
    bool isCompleted() const { return lastState_ && lastState_->isCompleted(); }

    // Multiplies every state's speed.
    float getTimeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }

    // Moves every state on by `dt` seconds; appends what happened, in order.
    void advanceTime(float dt, std::vector<EventObject>& events);
    // The blended offset from the setup pose of bone `boneIndex`.
    Transform boneOffset(std::size_t boneIndex) const;
    // The display key that rules slot `slotIndex`, or null when no state has one.
    const SlotTimeline::Key* slotKey(std::size_t slotIndex) const;

private:
    bool fadesOut(const AnimationState& state, FadeOutMode mode, int layer, const std::string& group) const;
    void removeFadedOut();

    Armature* owner_;
    const ArmatureData& data_;
    // By layer, then by start.
    std::vector<std::unique_ptr<AnimationState>> states_;
    AnimationState* lastState_ = nullptr;
    std::string lastAnimationName_;
    float timeScale_ = 1;
};

} // namespace engine::skeleton
