/*
 * Turns a fighter into a ragdoll of Box2D bodies, each paired with a sprite through the body's
 * user data. Create records the fighter's look, place and facing, then builds parts and joints
 * from the tables and hands the actor to the PhysWorld node. The simulation moves the bodies,
 * PhysWorld copies them onto the sprites, and EnterFrame reads the torso sprite back, so it must
 * run after that copy. The world owns the bodies, and destroy is what gives them back.
 */
#include "battle/PhysActor.h"

#include <algorithm>
#include <array>
#include <numbers>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

#include "battle/MatchSettings.h"
#include "battle/PhysWorld.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Maps.h"
#include "content/UnitInfo.h"
#include "core/Math2.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "engine/Sprite.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "fighters/Status.h"
#include "fighters/Unit.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kRadToDeg = 57.295776f;
constexpr float kLift = 44;
constexpr float kSizeFactor = 1.1f;
constexpr float kSpriteScale = 0.5f;
// Index in gVar::game_conf, the fifth toggle of the pause menu.
constexpr int kGoreSetting = 4;
constexpr const char* kBodyPop = "bodypop";
constexpr engine::Color3B kOpponentTint{168, 255, 0};

struct PartName {
    const char* name;
    float anchorX;
    float anchorY;
};

// Indexed by a part's picture.
constexpr std::array<PartName, 8> kPartNames{{
    {"body", 0.55f, 0.61f},
    {"foot", 0.55f, 0.47f},
    {"hand", 0.54f, 0.5f},
    {"head", 0.56f, 0.56f},
    {"armlow", 0.5f, 0.42f},
    {"leglow", 0.5f, 0.41f},
    {"armup", 0.49f, 0.44f},
    {"legup", 0.49f, 0.40f},
}};
// The values index kPartNames, so both lists must keep the same order.
enum Picture { kBody, kFoot, kHand, kHead, kArmLow, kLegLow, kArmUp, kLegUp };

// The offsets place the part's centre. A circle uses only the width, as its diameter. z must be
// unique, since createPart and PhysWorld also recognise single parts by it.
struct Part {
    int picture;
    float x, y, angle, width, height;
    bool isBox;
    int z;
};

constexpr int kTorso = 0;
constexpr int kHeadPart = 1;
constexpr int kNearUpperLeg = 2;

// Creation order; offsets in pixels, y down, angles in units of pi.
constexpr std::array<Part, PhysActor::kPartCount> kParts{{
    {kBody, -5, 0, 0.1f, 24, 36, true, 901},
    {kHead, -7, -16, 0.05f, 24, 24, false, 902},
    {kLegUp, -14, 22, 0, 13, 26, true, 904},
    {kLegLow, -14, 39, 0, 11, 22, true, 903},
    {kFoot, -10, 47, 0, 17, 7, true, 905},
    {kLegUp, -5, 22, 0, 13, 26, true, 851},
    {kLegLow, -5, 39, 0, 11, 22, true, 850},
    {kFoot, -1, 47, 0, 17, 7, true, 852},
    {kArmUp, -1, -3, -0.2f, 10, 17, true, 1100},
    {kArmLow, 9, 4, -0.5f, 9, 17, true, 1101},
    {kHand, 20, 4, 0, 10, 10, false, 1102},
    {kArmUp, -1, -3, -0.2f, 10, 17, true, 800},
    {kArmLow, 9, 4, -0.5f, 8, 17, true, 801},
    {kHand, 20, 4, 0, 10, 10, false, 802},
}};

// parent and child index kParts. A parent must come before its child there, because build joins
// each part as soon as it is made.
struct Joint {
    int parent;
    int child;
    float x, y, lower, upper;
};

// Each joint follows its child part; limits in units of pi.
constexpr std::array<Joint, PhysActor::kJointCount> kJoints{{
    {0, 1, 2, -5, -0.1f, 0.03f},   // neck
    {0, 2, -14, 16, -0.5f, 0.2f},  // near hip
    {2, 3, -14, 29, 0, 0.5f},      // near knee
    {3, 4, -14, 47, -0.1f, 0.2f},  // near ankle
    {0, 5, -5, 16, -0.5f, 0.2f},   // far hip
    {5, 6, -5, 29, 0, 0.5f},       // far knee
    {6, 7, -5, 47, -0.1f, 0.2f},   // far ankle
    {0, 8, -9, -5, 0, 0},          // near shoulder
    {8, 9, 7, 4, -0.4f, 0.3f},     // near elbow
    {9, 10, 17, 4, -0.2f, 0.2f},   // near wrist
    {0, 11, -1, -4, 0, 0},         // far shoulder
    {11, 12, 7, 4, -0.4f, 0.3f},   // far elbow
    {12, 13, 17, 4, -0.2f, 0.2f},  // far wrist
}};

struct Drift {
    const char* environment;
    float fx, fy;
};
constexpr std::array<Drift, 2> kDrifts{{{"canyon", -2, 0}, {"frigate", -1, 1}}};

// Below this height a corpse on the frigate is blown off once.
constexpr float kFrigateDropY = -430;

float metres(float pixels) { return pixels / PhysWorld::kPixelsPerMetre; }

int spriteZ(b2Body* body) {
    return reinterpret_cast<const engine::Node*>(body->GetUserData().pointer)->getLocalZOrder();
}

} // namespace

PhysActor* PhysActor::Create(PhysWorld& world, Unit& unit, const Stats_Guns* gun, int slot) {
    auto* actor = new PhysActor();
    actor->init();
    actor->world = &world;
    actor->unit = &unit;
    actor->gun = gun;
    actor->slot = slot;
    actor->record(unit);
    actor->build();
    world.addChild(actor);
    // The layer took its own reference in addChild; dropping the one from new leaves the layer as
    // the holder.
    actor->release();
    for (const Drift& drift : kDrifts)
        if (actor->environment == drift.environment) actor->forceAll(drift.fx, drift.fy);
    return actor;
}

void PhysActor::record(Unit& victim) {
    skin = victim.info ? victim.info->look : std::string();
    x = victim.getPositionX();
    y = victim.getPositionY() + kLift;
    classScale_ = victim.classScale;
    scale = victim.classScale * kSizeFactor;
    environment = MatchSettings::useMap ? MatchSettings::useMap->ragdollEnv : std::string();
    // The direction the view shows decides the facing; facingLeft is the fallback without a view.
    if (victim.view) facing = victim.view->getScaleX() > 0 ? 1 : -1;
    else facing = victim.facingLeft ? -1 : 1;
}

void PhysActor::build() {
    std::array<b2Body*, kPartCount> made{};
    std::size_t joint = 0;
    for (std::size_t i = 0; i < kParts.size(); ++i) {
        const Part& part = kParts[i];
        made[i] = createPart(part.x, part.y, part.angle, part.width, part.height, part.picture, part.isBox, part.z);
        // The torso has no parent, so joint k attaches part k + 1: 14 parts, 13 joints.
        if (i == 0) continue;
        const Joint& j = kJoints[joint++];
        createJoint(made[static_cast<std::size_t>(j.parent)], made[static_cast<std::size_t>(j.child)],
                    createVec(j.x, j.y), j.lower, j.upper);
    }
    // bodies is sorted below and no longer follows kParts, so torso and head are kept apart.
    torso = made[kTorso];
    head = made[kHeadPart];
    bodies.assign(made.begin(), made.end());
    std::sort(bodies.begin(), bodies.end(), [](b2Body* a, b2Body* b) { return spriteZ(a) < spriteZ(b); });
}

b2Body* PhysActor::createPart(float ox, float oy, float angle, float width, float height, int partIndex, bool isBox,
                              int zOrder) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    // The y offset counts downwards while the world counts upwards, hence the minus. With scale
    // 1.1 and facing -1 the near foot (-10, 47) lands at x + 11, y - 51.7.
    def.position.Set(metres(x + ox * scale * static_cast<float>(facing)), metres(y - oy * scale));
    def.angle = angle * static_cast<float>(facing) * kPi;
    b2Body* body = world->world->CreateBody(&def);

    engine::Node* sprite = partSprite(partIndex, zOrder);
    sprite->setPosition(body->GetPosition().x * PhysWorld::kPixelsPerMetre,
                        body->GetPosition().y * PhysWorld::kPixelsPerMetre);
    // Box2D turns counter-clockwise for positive angles and the node clockwise, hence the sign.
    sprite->setRotation(-body->GetAngle() * kRadToDeg);
    body->GetUserData().pointer = reinterpret_cast<uintptr_t>(sprite);
    if (zOrder == kParts[kNearUpperLeg].z) holsterGun(*sprite);

    // Declared outside the branches because fixture.shape points to one of them until
    // CreateFixture has copied it.
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef fixture;
    if (isBox) {
        // SetAsBox takes half extents in metres: the torso's 24 x 36 pixels become 0.4 x 0.6.
        box.SetAsBox(width / 60, height / 60);
        box.m_radius = 0.01f;
        fixture.shape = &box;
    } else {
        circle.m_radius = width / 60;
        fixture.shape = &circle;
    }
    fixture.density = zOrder == kParts[kTorso].z ? 1.5f : 1.0f;
    fixture.friction = 0.5f;
    fixture.restitution = 0.2f;
    // Corpse parts never touch each other, only the map's boxes.
    fixture.filter.groupIndex = -1;
    fixture.userData.pointer = reinterpret_cast<uintptr_t>(sprite);
    body->CreateFixture(&fixture);
    return body;
}

// Loads the picture for one part and makes it a child of this actor. With skin "s" an enemy's
// torso comes from playerBone/enemy/s/body_p.png and a team-mate's foot from
// playerBone/s/foot.png; mode "one" uses the plain folder for both. The negative x scale for
// facing -1 mirrors the picture.
engine::Node* PhysActor::partSprite(int partIndex, int zOrder) {
    const PartName& part = kPartNames[static_cast<std::size_t>(partIndex)];
    const bool enemyLook = !(unit->info && unit->info->isMyTeam()) && MatchSettings::useMode != "one";
    const std::string folder = (enemyLook ? "enemy/" : "") + skin + "/";
    const std::string file = "playerBone/" + folder + part.name + (partIndex == kBody ? "_p" : "") + ".png";
    // A missing picture leaves an empty sprite: the part still falls.
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setAnchorPoint({part.anchorX, part.anchorY});
    sprite->setName(std::to_string(slot));
    sprite->setScale(classScale_ * kSpriteScale * static_cast<float>(facing), classScale_ * kSpriteScale);
    // A fighter without info counts as an opponent here, as it does for enemyLook.
    if (MatchSettings::matchType != 0 && !(unit->info && unit->info->team == 1)) sprite->setColor(kOpponentTint);
    addChild(sprite, zOrder);
    return sprite;
}

// Hangs the second gun on the near upper leg as a child of its sprite, so it moves and turns with
// the leg. Without such a gun, with another legPose or without an armature, the leg stays bare.
void PhysActor::holsterGun(engine::Node& legSprite) {
    const GunInfo* second = unit->info ? unit->info->secondary.get() : nullptr;
    if (!second || !second->stats || second->stats->legPose != "legup1") return;
    auto* holster = engine::skeleton::SkeletonFactory::getInstance()->buildArmature("Sprite/gun");
    if (!holster) return;
    holster->getAnimation()->play(second->stats->name);
    const engine::Size& size = legSprite.getContentSize();
    holster->setPosition(size.width / 2 * classScale_, size.height / 2 * classScale_);
    holster->setRotation(85);
    holster->setScale(scale * kSpriteScale);
    legSprite.addChild(holster);
}

b2Vec2 PhysActor::createVec(float dx, float dy) const {
    return {metres(x + dx * static_cast<float>(facing)), metres(y - dy)};
}

// Asked anew for each joint, so one kill can cost several limbs: a dismemberChance of 0.2 drops a
// joint when its draw is below 0.2. A frozen fighter loses every joint, but a gore setting of 0
// overrules both.
bool PhysActor::limbFliesOff() const {
    if (gVar::game_conf[kGoreSetting] == 0) return false;
    const bool torn = gun && Math2::random0_1() < gun->dismemberChance;
    return torn || (unit->status && unit->status->frozenTimer != 0);
}

void PhysActor::createJoint(b2Body* parent, b2Body* child, b2Vec2 anchor, float lower, float upper) {
    if (MatchSettings::useMod == kBodyPop) return;
    if (limbFliesOff()) return;
    // Mirroring negates the angles, which also swaps the ends of the range: a knee of 0 .. 0.5
    // becomes -0.5 .. 0, keeping lower below upper as Box2D requires.
    if (facing == -1) {
        const float mirroredLower = -upper;
        upper = -lower;
        lower = mirroredLower;
    }
    b2RevoluteJointDef def;
    // The current angle between the two bodies becomes the joint's zero, so the limits count from
    // the pose in kParts.
    def.Initialize(parent, child, anchor);
    def.lowerAngle = lower * kPi;
    def.upperAngle = upper * kPi;
    // Limits of 0 and 0 mean a free joint, as at the shoulders, not a locked one.
    def.enableLimit = lower != 0 || upper != 0;
    // A little joint friction.
    def.enableMotor = true;
    def.motorSpeed = 0;
    def.maxMotorTorque = 0.02f;
    world->world->CreateJoint(&def);
}

// Acting at the centre of mass, it adds no spin to the torso itself.
void PhysActor::impulseBody(b2Vec2 impulse) { torso->ApplyLinearImpulse(impulse, torso->GetWorldCenter(), true); }

void PhysActor::impulseHead(b2Vec2 impulse) { head->ApplyLinearImpulse(impulse, torso->GetWorldCenter(), true); }

// low and high matter only without a given impulse; x and y are then drawn separately for each
// part. Impulses are not scaled by mass, so light parts gain more speed.
void PhysActor::impulseAll(std::optional<b2Vec2> impulse, float low, float high) {
    for (b2Body* body : bodies) {
        b2Vec2 push = impulse.value_or(b2Vec2(0, 0));
        if (!impulse) {
            push.x = UT::rand(low, high);
            push.y = UT::rand(low, high);
        }
        body->ApplyLinearImpulse(push, body->GetWorldCenter(), true);
    }
}

// Box2D clears forces after a step, so one call acts for the next step only, unlike an impulse,
// which changes the speed at once.
void PhysActor::forceAll(float fx, float fy) {
    for (b2Body* body : bodies)
        if (body->GetType() == b2_dynamicBody) body->ApplyForceToCenter({fx, fy}, true);
}

void PhysActor::EnterFrame() {
    ++age;
    const auto* sprite = reinterpret_cast<const engine::Node*>(torso->GetUserData().pointer);
    x = sprite->getPositionX();
    y = sprite->getPositionY();
    if (environment == "frigate" && y < kFrigateDropY) {
        // An empty name fails the test above from now on, which keeps the blow to a single tick.
        environment.clear();
        forceAll(-8, 4);
        impulseAll(b2Vec2(-5, 1), 0, 0);
    }
}

// Bodies go first, while the sprites their user data points to still exist. Box2D cannot destroy
// bodies during a step, so call it between steps. Leaving the parent comes last, as it may delete
// this actor.
void PhysActor::destroy() {
    for (b2Body* body : bodies) world->world->DestroyBody(body);
    bodies.clear();
    torso = head = nullptr;
    removeFromParent();
}
