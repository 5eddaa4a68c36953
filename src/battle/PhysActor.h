#pragma once

#include <optional>
#include <string>
#include <vector>

#include <box2d/b2_math.h>

#include "engine/Node.h"

class b2Body;
class PhysWorld;
class Stats_Guns;
class Unit;

// One ragdoll corpse: fourteen part sprites on Box2D bodies joined at the
// joints. A child of the corpse layer; its sprites are its children.
class PhysActor : public engine::Node {
public:
    static constexpr int kLifeTicks = 210;
    static constexpr int kPartCount = 14;
    static constexpr int kJointCount = 13;
    // The near upper arm's sprite, drawn a quarter turn off its body.
    static constexpr int kNearUpperArmZ = 1100;

    // Builds the fighter's corpse and adds it to the corpse layer, which holds it.
    static PhysActor* Create(PhysWorld& world, Unit& unit, const Stats_Guns* gun, int slot);

    // One part; offsets in the fighter's unmirrored frame, y down, angle in units of pi.
    b2Body* createPart(float ox, float oy, float angle, float width, float height, int partIndex, bool isBox, int zOrder);
    // The world point of a joint anchor offset, in metres.
    b2Vec2 createVec(float dx, float dy) const;
    // One joint, or none when the limb is to fly off; limits in units of pi.
    void createJoint(b2Body* parent, b2Body* child, b2Vec2 anchor, float lower, float upper);
    void impulseBody(b2Vec2 impulse);
    // On the head, at the torso's centre of mass.
    void impulseHead(b2Vec2 impulse);
    // That impulse on every part, or a fresh random one per part in low .. high.
    void impulseAll(std::optional<b2Vec2> impulse, float low, float high);
    void forceAll(float fx, float fy);
    void EnterFrame();
    // Destroys the bodies (and their joints) and leaves the corpse layer.
    void destroy();

    bool expired() const { return age >= kLifeTicks; }

    // In ascending z-order of their sprites; the world owns them.
    std::vector<b2Body*> bodies;
    PhysWorld* world = nullptr;
    Unit* unit = nullptr;
    const Stats_Guns* gun = nullptr;
    int slot = 0;
    float x = 0;
    float y = 0;
    float scale = 1;
    int facing = 1;
    std::string skin;
    std::string environment;
    int age = 0;
    b2Body* torso = nullptr;
    b2Body* head = nullptr;

private:
    void record(Unit& victim);
    void build();
    engine::Node* partSprite(int partIndex, int zOrder);
    void holsterGun(engine::Node& legSprite);
    bool limbFliesOff() const;

    float classScale_ = 1;
};
