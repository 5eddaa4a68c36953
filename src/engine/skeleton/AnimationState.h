#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/skeleton/AnimationData.h"
#include "engine/skeleton/ArmatureData.h"
#include "engine/skeleton/EventObject.h"

namespace engine::skeleton {

class Armature;

// One playing instance of an animation: its play head, loop count and fade
// weight. Owned by the armature's Animation; a pointer to it stays valid
// until the state has faded out or has been replaced.
//
// Play head rule: an event on frame f fires in the update in which the head
// moves from before f to f or beyond. Each loop starts before frame 0, so
// events on frame 0 fire in the first update of every loop, and events on
// the last frame fire before the loop (or the animation) completes.
class AnimationState {
public:
    struct Settings {
        int layer = 0;
        std::string group;
        // 0 loops for ever.
        int playTimes = 1;
        float timeScale = 1;
        float fadeInTime = 0;
        // Hold the play head while fading in.
        bool pauseWhileFadingIn = true;
    };

    AnimationState(const AnimationData& data, const ArmatureData& armature, Armature* owner, Settings settings);

    const std::string& getName() const { return data_.name; }
    const AnimationData& getData() const { return data_; }
    int getLayer() const { return settings_.layer; }
    const std::string& getGroup() const { return settings_.group; }
    int getPlayTimes() const { return settings_.playTimes; }
    // Loops finished so far.
    int getCurrentPlayTimes() const { return currentPlayTimes_; }
    float getCurrentFrame() const { return static_cast<float>(frame_); }
    // Seconds into the current loop, at the data's speed.
    float getCurrentTime() const { return static_cast<float>(frame_ / frameRate_); }
    // Seconds of one loop at the data's speed.
    float getTotalTime() const { return data_.duration / frameRate_; }
    float getTimeScale() const { return settings_.timeScale; }
    void setTimeScale(float scale) { settings_.timeScale = scale; }

    bool isPlaying() const { return !paused_ && !completed_; }
    bool isCompleted() const { return completed_; }
    void play() { paused_ = false; }
    void stop() { paused_ = true; }

    // 0..1: how much of the pose this state contributes.
    float getWeight() const { return weight_; }
    bool isFadingIn() const { return !fadingOut_ && weight_ < 1; }
    bool isFadingOut() const { return fadingOut_; }
    bool isFadedOut() const { return fadingOut_ && weight_ <= 0; }
    // Fades from the current weight to 0; 0 seconds drops it at once.
    void fadeOut(float seconds, bool pausePlayHead);

    // Moves the head to `frame` (clamped to the animation) and stops there;
    // events up to that frame count as passed.
    void stopAtFrame(float frame);

    // `dt` in seconds; appends what happened, in order.
    void advanceTime(float dt, std::vector<EventObject>& events);

    // Null when the animation does not move that bone or slot.
    const BoneTimeline* boneTimeline(std::size_t boneIndex) const { return boneTimelines_[boneIndex]; }
    const SlotTimeline* slotTimeline(std::size_t slotIndex) const { return slotTimelines_[slotIndex]; }

private:
    void advanceFade(float dt);
    void advancePlayHead(double frames, std::vector<EventObject>& events);
    void reachFrame(double frame, std::vector<EventObject>& events);
    void report(const std::string& type, std::vector<EventObject>& events, const std::string& name = "");

    const AnimationData& data_;
    Armature* owner_;
    Settings settings_;
    float frameRate_;
    std::vector<const BoneTimeline*> boneTimelines_;
    std::vector<const SlotTimeline*> slotTimelines_;

    double frame_ = 0;
    std::size_t nextEvent_ = 0;
    int currentPlayTimes_ = 0;
    bool started_ = false;
    bool paused_ = false;
    bool completed_ = false;

    float weight_ = 1;
    bool fadingOut_ = false;
    bool pauseWhileFadingOut_ = true;
    float fadeFrom_ = 1;
    float fadeTime_ = 0;
    float fadeElapsed_ = 0;
};

} // namespace engine::skeleton
