/*
 * Runs the physics of the corpses: a Box2D world with the map's boxes as static bodies and up to
 * kSlots ragdolls as dynamic ones. Each tick steps the world, copies the bodies onto their sprites
 * and then ticks the corpses, freeing those whose time is up. createCorpse and hitCorpse turn a
 * gun's knockback into impulses along a heading from the shooter or the blast. freeCorpse informs
 * the fighter and the listeners, while removeCorpse, which the destructor uses, touches neither.
 */
#include "battle/PhysWorld.h"

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "battle/MatchSettings.h"
#include "battle/NodePhysBox.h"
#include "battle/PhysActor.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Maps.h"
#include "core/UT.h"
#include "fighters/Movement.h"
#include "fighters/TBulletExtra.h"
#include "fighters/Unit.h"

namespace {

constexpr float kRadToDeg = 57.295776f;
constexpr float kGravity = -10;
constexpr const char* kKelm = "kelm";
constexpr float kKelmDeathPush = 40;
constexpr float kMaxKelmDeathPush = 80;
constexpr float kKelmHitFactor = 1.5f;
constexpr float kHeadshotPush = 8;
// Heights above a point that the pushes aim at.
constexpr float kSplashAim = 40;
constexpr float kShotAim = 5;
constexpr float kHeadAim = 10;

// Compared exactly: two equal points give no heading, so callers test for that before push.
struct Point {
    float x, y;
    bool operator==(const Point&) const = default;
};

Point positionOf(const engine::Node& node) { return {node.getPositionX(), node.getPositionY()}; }

// Strength p along the heading from `from` to `to`.
b2Vec2 push(Point from, Point to, float p) {
    const float r = UT::getRotation(from.x, from.y, to.x, to.y);
    return {UT::xMoveToRot(r, p), UT::yMoveToRot(r, p)};
}

bool kelm() { return MatchSettings::useMod == kKelm; }

} // namespace

PhysWorld::PhysWorld(Game* game) : game(game) {
    // Read once here, so useMap must be set before this object is built for a space map to lose
    // its gravity.
    const bool space = MatchSettings::useMap && MatchSettings::useMap->ragdollEnv == "space";
    world = std::make_unique<b2World>(b2Vec2(0, space ? 0 : kGravity));
}

PhysWorld::~PhysWorld() {
    // The fighters may be gone by now: only the corpses' own parts are freed.
    for (int slot = 0; slot < kSlots; ++slot) removeCorpse(slot);
}

// The boxes carry no user data, which is how placeSprites tells them from corpse parts. x and y
// give a box's centre, and null entries are skipped.
void PhysWorld::generateWorld(const FightLoading::Registry<NodePhysBox>& boxes) {
    for (const auto& box : boxes) {
        if (!box) continue;
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(static_cast<float>(box->x) / kPixelsPerMetre, static_cast<float>(box->y) / kPixelsPerMetre);
        def.angle = static_cast<float>(box->rotation) / kRadToDeg;
        b2Body* body = world->CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(static_cast<float>(box->width) / 60, static_cast<float>(box->height) / 60);
        shape.m_radius = 0.01f;
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.friction = 0.3f;
        fixture.restitution = 0;
        fixture.density = 0;
        body->CreateFixture(&fixture);
    }
}

void PhysWorld::EnterFrame() {
    world->Step(timeStep, velocityIterations, positionIterations);
    placeSprites();
    for (int slot = 0; slot < kSlots; ++slot) {
        PhysActor* corpse = corpses[static_cast<std::size_t>(slot)];
        if (!corpse) continue;
        corpse->EnterFrame();
        if (corpse->expired()) freeCorpse(slot);
    }
}

void PhysWorld::placeSprites() {
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
        auto* sprite = reinterpret_cast<engine::Node*>(body->GetUserData().pointer);
        if (!sprite) continue;
        const b2Vec2& at = body->GetPosition();
        sprite->setPosition(at.x * kPixelsPerMetre, at.y * kPixelsPerMetre);
        const float degrees = -body->GetAngle() * kRadToDeg;
        sprite->setRotation(sprite->getLocalZOrder() == PhysActor::kNearUpperArmZ ? degrees - 90 : degrees);
    }
}

// Returns null for a null victim or when all slots are taken; no older corpse makes way.
PhysActor* PhysWorld::createCorpse(Unit* victim, Unit* killer, const Stats_Guns* gun, const TBulletExtra* shot) {
    const auto freeSlot = std::find(corpses.begin(), corpses.end(), nullptr);
    if (!victim || freeSlot == corpses.end()) return nullptr;
    const int slot = static_cast<int>(freeSlot - corpses.begin());
    PhysActor* actor = PhysActor::Create(*this, *victim, gun, slot);
    *freeSlot = actor;

    actor->impulseAll(std::nullopt, -1, -1);
    if (victim->movement) actor->impulseBody({victim->movement->vx, victim->movement->vy});

    const Point at = positionOf(*victim);
    float p = gun ? gun->knockback : 0;
    // The push is raised even from a knockback of 0 and then capped: 0 gives 40, 25 gives 65 and
    // 50 gives 80.
    if (kelm()) p = std::min(p + kKelmDeathPush, kMaxKelmDeathPush);
    // A gun with a splash radius pushes from the blast point and needs a shot; one without pushes
    // from the killer and needs that fighter. If the source is null, this push is left out.
    if (p != 0 && gun && gun->splashRadius != 0 && shot) {
        Point from{shot->splashX, shot->splashY};
        if (from == at) from.y += 1;
        actor->impulseBody(push(from, {at.x, at.y - kSplashAim}, p));
    } else if (p != 0 && gun && gun->splashRadius == 0 && killer) {
        const Point from = positionOf(*killer);
        Point target = at;
        if (from == at) target.y += kShotAim;
        actor->impulseBody(push(from, {target.x, target.y + kShotAim}, p));
    }
    // Comes on top of the body push, with a strength that does not depend on the gun.
    if (shot && shot->headFactor != 0 && killer) {
        const Point from = positionOf(*killer);
        Point target = at;
        if (from == at) target.y += 1;
        actor->impulseHead(push(from, {target.x, target.y + kHeadAim}, kHeadshotPush));
    }
    return actor;
}

void PhysWorld::hitCorpse(PhysActor* actor, Unit* shooter, const Stats_Guns* gun, const TBulletExtra* shot) {
    if (!actor || !actor->torso) return;
    actor->impulseAll(std::nullopt, -0.5f, 0.5f);
    float p = gun ? gun->knockback : 0;
    // Multiplied, not added to as for a death, so 10 becomes 15 and 0 stays 0.
    if (kelm()) p *= kKelmHitFactor;
    // Past this line gun is not null, as a null gun gives p = 0.
    if (p == 0) return;
    const auto* torsoSprite = reinterpret_cast<const engine::Node*>(actor->torso->GetUserData().pointer);
    Point torso = positionOf(*torsoSprite);
    if (gun->splashRadius == 0) {
        if (!shooter) return;
        const Point from = positionOf(*shooter);
        // Raising the target by 1 gives a shooter exactly on the torso's point a heading straight
        // up.
        if (from == torso) torso.y += 1;
        actor->impulseBody(push(from, torso, p));
    } else if (shot) {
        Point from{shot->splashX, shot->splashY};
        if (from == torso) from.y += 1;
        actor->impulseBody(push(from, {torso.x, torso.y + kSplashAim}, p));
    }
}

void PhysWorld::freeCorpse(int slot) {
    PhysActor* corpse = corpses.at(static_cast<std::size_t>(slot));
    if (!corpse) return;
    // The fighter may already point to another corpse, which must stay. This reads unit, so the
    // fighter must still exist.
    if (corpse->unit && corpse->unit->corpse == corpse) corpse->unit->corpse = nullptr;
    // Listeners get the corpse while its bodies and sprites still exist, so removeCorpse has to
    // follow.
    for (const auto& listener : corpseFreedListeners) listener(*corpse);
    removeCorpse(slot);
}

void PhysWorld::removeCorpse(int slot) {
    PhysActor*& corpse = corpses.at(static_cast<std::size_t>(slot));
    if (!corpse) return;
    PhysActor* gone = corpse;
    // The slot is emptied first because destroy may delete the actor.
    corpse = nullptr;
    gone->destroy();
}

// Frees the corpses with full notice, so the fighters must still exist; the Box2D world and its
// boxes stay.
void PhysWorld::destroy() {
    for (int slot = 0; slot < kSlots; ++slot) freeCorpse(slot);
}
