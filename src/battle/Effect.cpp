#include "battle/Effect.h"

#include "core/gVar.h"

Effect* Effect::Create(Game* game, float x, float y, const std::string& prefix, const std::string& label,
                       int startFrame) {
    return engine::createAutoreleased<Effect>(game, x, y, prefix, label, startFrame);
}

bool Effect::init(Game* battle, float px, float py, const std::string& framePrefix, const std::string& frameLabel,
                  int startFrame) {
    if (!engine::Node::init()) return false;
    game_ = battle;
    x_ = static_cast<int>(px);
    y_ = static_cast<int>(py);
    prefix_ = framePrefix;
    label_ = frameLabel;
    currentFrame_ = startFrame;
    frameCount_ = gVar::getEffectFrames(prefix_);
    return true;
}

// Counts its frames without drawing them yet.
void Effect::EnterFrame() {
    if (finished_) return;
    if (++currentFrame_ > frameCount_) finished_ = true;
}
