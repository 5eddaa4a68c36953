/*
 * Runs one play of an animation: each update moves the fade weight and then, unless the head is
 * held, the play head, which appends events as it passes them. The head's position and the index
 * of the next event belong together, so a jump or a new loop has to set both. Fades count in
 * seconds, the head in frames.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace engine::skeleton {
namespace {

// The head adds up float steps while events sit on whole frames.
constexpr double kFrameEpsilon = 1e-4;
// Likewise for fade times against summed frame durations.
constexpr float kTimeEpsilon = 1e-6f;
// A file's huge frame rate can pass more loops in one step than can be
// reported, or more than subtracting the duration can count down; past
// this many the remaining whole loops are skipped.
constexpr int kMaxLoopsPerStep = 100;

} // namespace

AnimationState::AnimationState(const AnimationData& data, const ArmatureData& armature, Armature* owner,
                               Settings settings)
    : data_(data), owner_(owner), settings_(std::move(settings)), frameRate_(armature.frameRate) {
    // Looked up once, so that entry i serves bone i of the armature in every later update; slots
    // work the same way.
    for (const BoneData& bone : armature.bones) boneTimelines_.push_back(data.findBoneTimeline(bone.name));
    for (const SlotData& slot : armature.slots) slotTimelines_.push_back(data.findSlotTimeline(slot.name));
    weight_ = settings_.fadeInTime > 0 ? 0.0f : 1.0f;
    fadeTime_ = settings_.fadeInTime;
}

void AnimationState::fadeOut(float seconds, bool pausePlayHead) {
    // A second call changes nothing: the first fade keeps its length and its pause choice.
    if (fadingOut_) return;
    fadingOut_ = true;
    pauseWhileFadingOut_ = pausePlayHead;
    // Fading starts from the weight reached so far: a state only 0.4 faded in goes from 0.4 to 0,
    // without first jumping to 1.
    fadeFrom_ = weight_;
    fadeTime_ = seconds;
    fadeElapsed_ = 0;
    if (seconds <= 0) weight_ = 0;
}

void AnimationState::stopAtFrame(float frame) {
    frame_ = std::clamp(static_cast<double>(frame), 0.0, static_cast<double>(data_.duration));
    nextEvent_ = 0;
    while (nextEvent_ < data_.events.size() && data_.events[nextEvent_].frame <= frame_ + kFrameEpsilon) ++nextEvent_;
    // Counts as started, so a later play() goes on from here without reporting START.
    started_ = true;
    completed_ = false;
    paused_ = true;
}

void AnimationState::advanceTime(float dt, std::vector<EventObject>& events) {
    // Decided before the fade moves, so the update that completes a holding fade-in still keeps
    // the head in place; it sets off in the next one.
    const bool headHeld = paused_ || completed_ || (fadingOut_ && pauseWhileFadingOut_) ||
                          (isFadingIn() && settings_.pauseWhileFadingIn);
    advanceFade(dt);
    if (!headHeld) advancePlayHead(static_cast<double>(dt) * settings_.timeScale * frameRate_, events);
}

void AnimationState::advanceFade(float dt) {
    if (!fadingOut_ && weight_ >= 1) return;
    fadeElapsed_ += dt;
    // A fade time of 0 is done at once, which keeps it out of the division below.
    const bool done = fadeElapsed_ + kTimeEpsilon >= fadeTime_;
    const float progress = done ? 1.0f : fadeElapsed_ / fadeTime_;
    weight_ = fadingOut_ ? fadeFrom_ * (1 - progress) : progress;
}

void AnimationState::advancePlayHead(double frames, std::vector<EventObject>& events) {
    if (!started_) {
        started_ = true;
        report(EventObject::START, events);
    }
    const double duration = data_.duration;
    if (duration <= 0) {
        // A single pose: its events fire once, and a counted play completes at once.
        reachFrame(0, events);
        if (settings_.playTimes == 0) return;
        currentPlayTimes_ = settings_.playTimes;
        completed_ = true;
        report(EventObject::COMPLETE, events);
        return;
    }
    frame_ += frames;
    // Each pass ends one loop. With duration 10, head 8 and a step of 5, the head is at 13: events
    // up to 10 fire, the loop is counted, and the head goes on at 3 with the events from the start
    // again.
    for (int loops = 1; frame_ >= duration - kFrameEpsilon; ++loops) {
        reachFrame(duration, events);
        ++currentPlayTimes_;
        if (settings_.playTimes > 0 && currentPlayTimes_ >= settings_.playTimes) {
            frame_ = duration;
            completed_ = true;
            report(EventObject::COMPLETE, events);
            return;
        }
        report(EventObject::LOOP_COMPLETE, events);
        // The epsilon can end a loop just short of the duration, where the difference would fall
        // below zero.
        frame_ = std::max(0.0, frame_ - duration);
        nextEvent_ = 0;
        if (loops == kMaxLoopsPerStep) frame_ = std::fmod(frame_, duration);
    }
    reachFrame(frame_, events);
}

void AnimationState::reachFrame(double frame, std::vector<EventObject>& events) {
    for (; nextEvent_ < data_.events.size() && data_.events[nextEvent_].frame <= frame + kFrameEpsilon; ++nextEvent_) {
        const AnimationData::Event& event = data_.events[nextEvent_];
        const std::string& type =
            event.kind == AnimationData::Event::Kind::Sound ? EventObject::SOUND_EVENT : EventObject::FRAME_EVENT;
        report(type, events, event.name);
    }
}

void AnimationState::report(const std::string& type, std::vector<EventObject>& events, const std::string& name) {
    events.emplace_back(type, name, data_.name, owner_);
}

} // namespace engine::skeleton
