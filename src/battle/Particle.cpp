#include "battle/Particle.h"

Particle* Particle::Create(Game* game, float x, float y, const std::string& kind, int noHitTicks,
                           std::unique_ptr<TParticleObject> motion, const std::string& prefix,
                           const std::string& label, int startFrame) {
    return engine::createAutoreleased<Particle>(game, x, y, kind, noHitTicks, std::move(motion), prefix, label,
                                                startFrame);
}

bool Particle::init(Game* battle, float px, float py, const std::string& particleKind, int noHit,
                    std::unique_ptr<TParticleObject> motionRecord, const std::string& framePrefix,
                    const std::string& frameLabel, int startFrame) {
    if (!engine::Node::init()) return false;
    game_ = battle;
    x_ = px;
    y_ = py;
    kind_ = particleKind;
    noHitTicks_ = noHit;
    motion_ = motionRecord ? std::move(motionRecord) : std::make_unique<TParticleObject>();
    prefix_ = framePrefix;
    label_ = frameLabel;
    currentFrame_ = startFrame != 0 ? startFrame : 1;
    return true;
}

void Particle::EnterFrame() { finished_ = true; }
