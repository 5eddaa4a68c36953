#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Sprite.h"

class Game;

// A one-shot frame animation at a fixed point of the battle. The node stays
// at its parent's origin; its one sprite carries the position.
class Effect : public engine::Node {
public:
    static Effect* Create(Game* game, float x, float y, const std::string& prefix, const std::string& label,
                          int startFrame);
    using engine::Node::init;
    bool init(Game* battle, float px, float py, const std::string& framePrefix, const std::string& frameLabel,
              int startFrame);

    // One tick: shows the current frame, then moves on; finished after the
    // frame count.
    void EnterFrame();
    bool isFinished() const { return finished_; }

    int getX() const { return x_; }
    int getY() const { return y_; }
    int getCurrentFrame() const { return currentFrame_; }
    int getFrameCount() const { return frameCount_; }
    // Null until the first tick.
    engine::Sprite* getSprite() const { return sprite_; }

private:
    void draw();
    std::string frameName(int frame) const;

    Game* game_ = nullptr;
    bool finished_ = false;
    std::string prefix_;
    std::string label_;
    int x_ = 0;
    int y_ = 0;
    int currentFrame_ = 1;
    int frameCount_ = 0;
    engine::Sprite* sprite_ = nullptr;
};
