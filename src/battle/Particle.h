#pragma once

#include <memory>
#include <string>

#include "battle/TParticleObject.h"
#include "engine/Node.h"

class Game;

// A free-moving sprite of the battle (shells, sparks, rain, floating texts).
class Particle : public engine::Node {
public:
    // Null motion: a zero record.
    static Particle* Create(Game* game, float x, float y, const std::string& kind, int noHitTicks,
                            std::unique_ptr<TParticleObject> motion, const std::string& prefix,
                            const std::string& label, int startFrame);
    using engine::Node::init;
    bool init(Game* battle, float px, float py, const std::string& particleKind, int noHit,
              std::unique_ptr<TParticleObject> motionRecord, const std::string& framePrefix,
              const std::string& frameLabel, int startFrame);

    // One tick; particles do not move yet and finish on their first tick.
    void EnterFrame();
    bool isFinished() const { return finished_; }

private:
    Game* game_ = nullptr;
    bool finished_ = false;
    std::string kind_;
    std::string prefix_;
    std::string label_;
    float x_ = 0;
    float y_ = 0;
    int noHitTicks_ = 0;
    int currentFrame_ = 1;
    std::unique_ptr<TParticleObject> motion_;
};
