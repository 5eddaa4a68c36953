/*
 * Runs several animation states at once and mixes them into one pose. `gotoAndPlay` starts a state
 * and fades out the ones it replaces; the other start methods lead to it. `states_` owns the
 * states, sorted by ascending layer with newer ones last within a layer, and `boneOffset` and
 * `slotKey` walk it backwards so that higher layers take precedence. `advanceTime` moves every
 * state forward and then drops those that have faded out. `lastState_` points into that list
 * without owning anything, so it has to be cleared before its state is erased.
 */
#include "engine/skeleton/Animation.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine::skeleton {

AnimationState* Animation::gotoAndPlay(const std::string& name, float fadeInTime, float duration, int playTimes,
                                       int layer, const std::string& group, FadeOutMode fadeOutMode,
                                       bool pauseFadeOut, bool pauseFadeIn) {
    const AnimationData* animation = data_.findAnimation(name);
    if (!animation) {
        Log::warnOnce("skeleton.animation:" + data_.name + "/" + name,
                      "armature '" + data_.name + "' has no animation '" + name + "'");
        return nullptr;
    }
    AnimationState::Settings settings;
    settings.layer = layer;
    settings.group = group;
    // A negative count or fade time selects the animation's own setting, so 0 remains usable as a
    // real value.
    settings.playTimes = playTimes < 0 ? animation->playTimes : playTimes;
    settings.fadeInTime = fadeInTime < 0 ? animation->fadeInTime : fadeInTime;
    settings.pauseWhileFadingIn = pauseFadeIn;
    const float naturalSeconds = animation->duration / data_.frameRate;
    // An animation of 48 frames at 24 frames per second lasts 2 seconds; asking for a duration of
    // 1 sets the scale to 2. A duration of zero or less keeps the natural speed.
    if (duration > 0 && naturalSeconds > 0) settings.timeScale = naturalSeconds / duration;

    // Done before the new state joins the list, so it cannot fade itself out. Old states fade over
    // the new one's fade-in time, which makes a cross-fade.
    for (auto& state : states_)
        if (fadesOut(*state, fadeOutMode, layer, group)) state->fadeOut(settings.fadeInTime, pauseFadeOut);

    auto state = std::make_unique<AnimationState>(*animation, data_, owner_, std::move(settings));
    // `upper_bound` finds the place after all states of the same layer: with layers 0, 0, 1, a new
    // state on layer 0 goes to index 2. Both readers depend on this order.
    auto at = std::upper_bound(states_.begin(), states_.end(), layer,
                               [](int l, const std::unique_ptr<AnimationState>& s) { return l < s->getLayer(); });
    lastState_ = states_.insert(at, std::move(state))->get();
    lastAnimationName_ = name;
    removeFadedOut();
    // The list keeps ownership, so the pointer is valid only until the state has faded out and is
    // removed.
    return lastState_;
}

AnimationState* Animation::play(const std::string& name, int playTimes) {
    if (!name.empty()) return gotoAndPlay(name, -1, -1, playTimes);
    // An empty name resumes the last state if it is unfinished, ignoring `playTimes`. Failing
    // that, the last name is started again, and then the first animation in the data.
    if (lastState_ && !lastState_->isCompleted()) {
        lastState_->play();
        return lastState_;
    }
    if (!lastAnimationName_.empty()) return gotoAndPlay(lastAnimationName_, -1, -1, playTimes);
    if (data_.animations.empty()) return nullptr;
    return gotoAndPlay(data_.animations.front().name, -1, -1, playTimes);
}

AnimationState* Animation::gotoAndStopByTime(const std::string& name, float seconds) {
    // Converts to frames: 0.5 seconds at 24 frames per second is frame 12.
    return gotoAndStopByFrame(name, seconds * data_.frameRate);
}

AnimationState* Animation::gotoAndStopByFrame(const std::string& name, float frame) {
    // A fade-in time of 0 overrides the animation's own, so the held pose is not blended in
    // gradually.
    AnimationState* state = gotoAndPlay(name, 0);
    if (state) state->stopAtFrame(frame);
    return state;
}

void Animation::stop(const std::string& name) {
    for (auto& state : states_)
        if (name.empty() || state->getName() == name) state->stop();
}

std::vector<std::string> Animation::getAnimationNames() const {
    std::vector<std::string> names;
    for (const AnimationData& animation : data_.animations) names.push_back(animation.name);
    return names;
}

AnimationState* Animation::getState(const std::string& name) const {
    AnimationState* found = nullptr;
    // The first match is taken even if it is fading, then replaced by any later one that is not.
    // The result is the last active state of that name, or the first fading one if none is active.
    for (const auto& state : states_)
        if (state->getName() == name && (!found || !state->isFadingOut())) found = state.get();
    return found;
}

void Animation::advanceTime(float dt, std::vector<EventObject>& events) {
    for (auto& state : states_) state->advanceTime(dt * timeScale_, events);
    // Removal waits until the loop is over, since erasing inside it would invalidate the
    // iteration.
    removeFadedOut();
}

Transform Animation::boneOffset(std::size_t boneIndex) const {
    Transform sum;
    sum.scaleX = sum.scaleY = 0;  // collects weighted changes of scale
    // The share of influence left for lower layers. A top layer of weight 0.25 leaves 0.75, and a
    // full-weight layer below it then contributes 0.75.
    float remaining = 1;
    for (auto layerEnd = states_.rbegin(); layerEnd != states_.rend() && remaining > 0;) {
        const int layer = (*layerEnd)->getLayer();
        auto layerBegin = std::find_if(layerEnd, states_.rend(),
                                       [layer](const std::unique_ptr<AnimationState>& s) { return s->getLayer() != layer; });
        float layerWeight = 0;
        // Only states that animate this bone count, so a layer that does not touch it passes the
        // full influence down.
        for (auto it = layerEnd; it != layerBegin; ++it)
            if ((*it)->boneTimeline(boneIndex)) layerWeight += (*it)->getWeight();
        // Two full-weight states on one layer share it instead of doubling.
        const float share = remaining / std::max(1.0f, layerWeight);
        for (auto it = layerEnd; it != layerBegin; ++it) {
            const BoneTimeline* timeline = (*it)->boneTimeline(boneIndex);
            if (!timeline) continue;
            const float weight = (*it)->getWeight() * share;
            const Transform key = timeline->sample((*it)->getCurrentFrame());
            sum.x += key.x * weight;
            sum.y += key.y * weight;
            sum.skewX += key.skewX * weight;
            sum.skewY += key.skewY * weight;
            // Scale is mixed as its difference from 1, since 1 means unchanged: a key of 1.5 at
            // weight 0.5 adds 0.25 and ends as 1.25.
            sum.scaleX += (key.scaleX - 1) * weight;
            sum.scaleY += (key.scaleY - 1) * weight;
        }
        remaining -= remaining * std::min(1.0f, layerWeight);
        layerEnd = layerBegin;
    }
    sum.scaleX += 1;
    sum.scaleY += 1;
    return sum;
}

// Slot keys are picked, not blended. The topmost state that is not fading out wins; if all are
// fading, the topmost of those is used, and null means no state animates the slot.
const SlotTimeline::Key* Animation::slotKey(std::size_t slotIndex) const {
    const AnimationState* fading = nullptr;
    for (auto it = states_.rbegin(); it != states_.rend(); ++it) {
        const AnimationState& state = **it;
        const SlotTimeline* timeline = state.slotTimeline(slotIndex);
        if (!timeline) continue;
        if (!state.isFadingOut()) return &timeline->sample(state.getCurrentFrame());
        if (!fading) fading = &state;
    }
    return fading ? &fading->slotTimeline(slotIndex)->sample(fading->getCurrentFrame()) : nullptr;
}

bool Animation::fadesOut(const AnimationState& state, FadeOutMode mode, int layer, const std::string& group) const {
    switch (mode) {
    case FadeOutMode::None:
        return false;
    case FadeOutMode::SameLayer:
        return state.getLayer() == layer;
    case FadeOutMode::SameGroup:
        return state.getGroup() == group;
    case FadeOutMode::SameLayerAndGroup:
        return state.getLayer() == layer && state.getGroup() == group;
    case FadeOutMode::All:
        return true;
    }
    return false;
}

void Animation::removeFadedOut() {
    // Must come before the erase, which would leave `lastState_` dangling.
    if (lastState_ && lastState_->isFadedOut()) lastState_ = nullptr;
    std::erase_if(states_, [](const std::unique_ptr<AnimationState>& s) { return s->isFadedOut(); });
}

} // namespace engine::skeleton
