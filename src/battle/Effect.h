#pragma once

#include <string>

#include "engine/Node.h"

class Game;

// A one-shot frame animation at a fixed point of the battle.
class Effect : public engine::Node {
public:
    static Effect* Create(Game* game, float x, float y, const std::string& prefix, const std::string& label,
                          int startFrame);
    using engine::Node::init;
    bool init(Game* battle, float px, float py, const std::string& framePrefix, const std::string& frameLabel,
              int startFrame);

    // One tick: the next frame, finished after the last one.
    void EnterFrame();
    bool isFinished() const { return finished_; }

private:
    Game* game_ = nullptr;
    bool finished_ = false;
    std::string prefix_;
    std::string label_;
    int x_ = 0;
    int y_ = 0;
    int currentFrame_ = 1;
    int frameCount_ = 0;
};
