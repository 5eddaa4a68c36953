#pragma once

#include <memory>
#include <string>

#include "battle/TParticleObject.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

class Game;

// A free-moving sprite of the battle whose motion rule is chosen by its
// kind: "fairy", "fish", "waterdrop", "rain", "snow", "shell", "spark",
// "geiser", "leaf", "move", "text" and "slowText". Battle coordinates, y up;
// a positive vertical speed moves it down. The node stays at its parent's
// origin; its one sprite carries the position.
class Particle : public engine::Node {
public:
    // Null motion: a zero record. A non-zero start frame is shown fixed.
    static Particle* Create(Game* game, float x, float y, const std::string& kind, int noHitTicks,
                            std::unique_ptr<TParticleObject> motion, const std::string& prefix,
                            const std::string& label, int startFrame);
    using engine::Node::init;
    bool init(Game* battle, float px, float py, const std::string& particleKind, int noHit,
              std::unique_ptr<TParticleObject> motionRecord, const std::string& framePrefix,
              const std::string& frameLabel, int startFrame);

    // One tick; nothing while the battle is being left.
    void EnterFrame();
    bool isFinished() const { return finished_; }

    // A solid pixel of the collision image at (x + dx, y - dy), or outside
    // the play area's left, right or bottom edge.
    bool hitTest(int dx, int dy) const;
    // Inside a box around the live player fighter whose top is drawn anew
    // on every call.
    bool hitTestPlayer() const;

    const std::string& getKind() const { return kind_; }
    const std::string& getPrefix() const { return prefix_; }
    float getX() const { return x_; }
    float getY() const { return y_; }
    float getSpeedX() const { return vx_; }
    float getSpeedY() const { return vy_; }
    int getNoHitTicks() const { return noHitTicks_; }
    int getCurrentFrame() const { return currentFrame_; }
    bool isFrameFixed() const { return fixedFrame_; }
    int getState() const { return state_; }
    int getAge() const { return age_; }
    const TParticleObject& getMotion() const { return *motion_; }
    // Null until the first tick.
    engine::Sprite* getSprite() const { return sprite_; }

private:
    struct KindRules;
    static const KindRules* rulesFor(const std::string& kind);

    void setUpWobble();
    void setUpWaterdrop();
    void setUpRain();
    void setUpSnow();
    void setUpShell();
    void setUpSpark();
    void setUpGeiser();
    void setUpLeaf();
    void setUpMove();
    void setUpText();
    void setUpSlowText();
    void takeMotionOverrides();

    void tickFairy();
    void tickFish();
    void tickDrop();
    void tickSnow();
    void tickLeaf();
    void tickShell();
    void tickSpark();
    void tickGeiser();
    void tickMove();
    void tickText();

    // Falls under gravity; answers whether it hit the map or the player.
    bool fallAndHit(bool inFlight);
    void draw() { draw(currentFrame_); }
    void draw(int frame);
    std::string frameName(int frame) const;

    Game* game_ = nullptr;
    bool finished_ = false;
    std::string kind_;
    std::string prefix_;
    std::string label_;
    float x_ = 0;
    float y_ = 0;
    int noHitTicks_ = 0;
    int currentFrame_ = 1;
    bool fixedFrame_ = false;
    float vx_ = 0;
    float vy_ = 0;
    float stepX_ = 0;
    float stepY_ = 0;
    // Ticks a floating text lives.
    int life_ = 0;
    std::unique_ptr<TParticleObject> motion_;
    // 0 in flight; set by a hit, then counted up by the kinds that splash.
    int state_ = 0;
    // Degrees: a leaf's sway.
    float phase_ = 0;
    int age_ = 0;
    engine::Sprite* sprite_ = nullptr;
    // The frame sprite_ shows.
    int drawnFrame_ = 0;
    int frameCount_ = 0;
    const KindRules* rules_ = nullptr;
};
