#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/SpriteFrame.h"

namespace engine {

// Sprite frames shown one after another, each for `delayPerUnit` seconds,
// played `loops` times by Animate. A missing frame is kept as an empty one so
// the timing of the others stays as written.
class Animation : public Ref {
public:
    // Autoreleased.
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit = 0,
                                             unsigned loops = 1);

    bool init() { return true; }
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops);

    void addSpriteFrame(SpriteFrame* frame);
    // The whole image as one frame; a missing image gives an empty frame (the
    // texture cache reports the name).
    void addSpriteFrameWithFile(const std::string& filename);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    std::size_t getFrameCount() const { return frames_.size(); }

    void setDelayPerUnit(float seconds);
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    // Whether Animate puts the sprite's earlier frame back when it stops.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    // One loop, in seconds.
    float getDuration() const { return delayPerUnit_ * static_cast<float>(frames_.size()); }

    // Autoreleased; shares the frames.
    Animation* clone() const;
    // Autoreleased; the same frames in the opposite order.
    Animation* reversed() const;

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

} // namespace engine
