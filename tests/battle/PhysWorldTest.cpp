/*
 * Builds ragdoll corpses on a Box2D layer and reads back the bodies, joints, sprites and momentum
 * they end up with. In most tests makeWorld installs the layer, corpseOf turns a fighter into a
 * ragdoll, and EnterFrame advances the physics by one tick. Lengths are pixels on the game side
 * and metres in Box2D, at 30 pixels a metre, and each ragdoll body carries its sprite in its user
 * data. corpseOf and the counting helpers go through physWorld_, so makeWorld has to come first.
 * The last test instead kills a fighter of a started battle and steps that battle's own physics
 * layer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include "BattleFixture.h"
#include "battle/NodePhysBox.h"
#include "battle/PhysActor.h"
#include "battle/PhysWorld.h"
#include "content/GunInfo.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "fighters/TBulletExtra.h"
#include "fighters/UnitFixture.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr engine::Color4B kAir{0, 0, 0, 255};

// A corpse layer of its own on a bare battle layer; gore on, no modifier.
class PhysWorldTest : public testsupport::UnitFixture {
protected:
    // The match settings are statics that outlive a test, so their old values are kept here and
    // put back in TearDown. The fixed seed makes the drand48 family give the same sequence in
    // every run.
    void SetUp() override {
        UnitFixture::SetUp();
        savedMod_ = MatchSettings::useMod;
        savedMatchType_ = MatchSettings::matchType;
        MatchSettings::useMod.clear();
        MatchSettings::matchType = 0;
        gVar::game_conf[4] = 1;
        srand48(7);
        battleOn(kAir);
    }

    void TearDown() override {
        // Runs while the layer is still held, because destroy needs a live object. The check
        // covers a test that has already let go of the layer. The game's pointer is cleared before
        // the reference is dropped, so it never points at a dead layer.
        if (physWorld_) physWorld_->destroy();
        if (game) game->physWorld = nullptr;
        physWorld_.reset();
        MatchSettings::useMod = savedMod_;
        MatchSettings::matchType = savedMatchType_;
        UnitFixture::TearDown();
    }

    // Leaves physWorld_ as the owner: assigning it takes a reference, and release gives back the
    // one that came with new. A second call in the same test replaces the held layer, which is how
    // a test gets a new world for each case.
    PhysWorld& makeWorld() {
        auto* layer = new PhysWorld(game);
        layer->init();
        physWorld_ = layer;
        layer->release();
        game->physWorld = layer;
        return *layer;
    }

    // A floor box whose top is at y = 70.
    void addFloor(PhysWorld& world) {
        FightLoading::Registry<NodePhysBox> boxes;
        // The size is set directly after Create. A centre at y = 50 with a height of 40 puts the
        // top at 50 + 20 = 70, and the width of 1000 spans x from -400 to 600, wide enough for a
        // ragdoll dropped near x = 100.
        boxes.emplace_back(NodePhysBox::Create(100, 50, 10, 40.0f / 83, 0, false));
        boxes.back()->width = 1000;
        boxes.back()->height = 40;
        world.generateWorld(boxes);
    }

    // Calls createCorpse directly, without the fighter's death, so victim.corpse stays as it was
    // unless the test assigns it. The default shot is a temporary that ends with the calling
    // expression, so its address is good for the call but not for keeping. The result is null when
    // every corpse slot is taken.
    PhysActor* corpseOf(AI& victim, AI* killer = nullptr, const TBulletExtra& shot = {}) {
        return physWorld_->createCorpse(&victim, killer, &gun, &shot);
    }

    // Static map bodies count as well, so a world with a floor reports one more than its ragdoll
    // parts.
    int bodyCount() const { return physWorld_->world->GetBodyCount(); }
    int jointCount() const { return physWorld_->world->GetJointCount(); }

    // In creation order.
    std::vector<b2RevoluteJoint*> joints() const {
        std::vector<b2RevoluteJoint*> made;
        // Box2D puts a new joint at the head of the world's list, so walking it gives the newest
        // first and the reverse below restores creation order. The cast is unchecked and holds as
        // long as the world contains nothing but revolute joints. Joints of several corpses would
        // run together, so tests that index the result keep one corpse at a time.
        for (b2Joint* j = physWorld_->world->GetJointList(); j; j = j->GetNext())
            made.push_back(static_cast<b2RevoluteJoint*>(j));
        std::reverse(made.begin(), made.end());
        return made;
    }

    // The user data holds the sprite's address as an integer, so the cast back is right only for
    // bodies that were given an engine::Node pointer, as ragdoll parts are.
    static engine::Node* spriteOf(b2Body* body) {
        return reinterpret_cast<engine::Node*>(body->GetUserData().pointer);
    }

    // The impulse the torso got since `before` (its velocity then).
    static b2Vec2 torsoImpulse(const PhysActor& actor, b2Vec2 before) {
        // An impulse is mass times change of velocity. This isolates one push only while no world
        // step runs between the two readings, since gravity and the joints would change the
        // velocity too.
        const b2Vec2 v = actor.torso->GetLinearVelocity() - before;
        return actor.torso->GetMass() * v;
    }

    // Passed by corpseOf to every corpse, so a test sets its fields before making the corpse that
    // should feel them.
    Stats_Guns gun;
    engine::RefPtr<PhysWorld> physWorld_;

private:
    std::string savedMod_;
    int savedMatchType_ = 0;
};

TEST_F(PhysWorldTest, TheMapBoxesBecomeStaticBodiesInMetres) {
    PhysWorld& world = makeWorld();
    FightLoading::Registry<NodePhysBox> boxes;
    boxes.emplace_back(NodePhysBox::Create(300, 90, 1, 1, 30, false));
    boxes.back()->width = 120;
    boxes.back()->height = 60;
    world.generateWorld(boxes);

    ASSERT_EQ(bodyCount(), 1);
    const b2Body* body = world.world->GetBodyList();
    EXPECT_EQ(body->GetType(), b2_staticBody);
    // 300 / 30 = 10 and 90 / 30 = 3: the box position is the body's centre.
    EXPECT_FLOAT_EQ(body->GetPosition().x, 10);
    EXPECT_FLOAT_EQ(body->GetPosition().y, 3);
    EXPECT_NEAR(body->GetAngle(), 30 * kPi / 180, 1e-5);
    const b2Fixture* fixture = body->GetFixtureList();
    const auto* shape = static_cast<const b2PolygonShape*>(fixture->GetShape());
    // Vertex 2 of a Box2D box is its upper right corner, so it gives the half extents: 120 px is 4
    // m wide, half of it 2, and 60 px is 2 m high, half of it 1.
    EXPECT_FLOAT_EQ(shape->m_vertices[2].x, 2);
    EXPECT_FLOAT_EQ(shape->m_vertices[2].y, 1);
    EXPECT_FLOAT_EQ(shape->m_radius, 0.01f);
    EXPECT_FLOAT_EQ(fixture->GetFriction(), 0.3f);
    EXPECT_FLOAT_EQ(fixture->GetRestitution(), 0);
    // With group 0 Box2D falls back to the category and mask bits, which lets the box meet corpse
    // parts even though those share a negative group.
    EXPECT_EQ(fixture->GetFilterData().groupIndex, 0);
    EXPECT_FLOAT_EQ(world.world->GetGravity().y, -10);
}

TEST_F(PhysWorldTest, ARagdollHasFourteenPartsInZOrderAndThirteenJoints) {
    PhysWorld& world = makeWorld();
    AI* victim = addFighter(150, 100);
    // Fixes the class scale so the pixel offsets and shape sizes below can be worked out by hand.
    victim->classScale = 1;
    PhysActor* actor = corpseOf(*victim);
    ASSERT_NE(actor, nullptr);

    EXPECT_EQ(bodyCount(), PhysActor::kPartCount);
    // Fourteen parts linked as a tree need one joint fewer than there are parts.
    EXPECT_EQ(jointCount(), PhysActor::kJointCount);
    EXPECT_EQ(actor->getParent(), &world);
    ASSERT_EQ(actor->bodies.size(), 14u);
    // Given in the order of actor->bodies, in groups of 3, 3, 5 and 3. Index 6 is the torso at 901
    // and index 7 the head at 902, so a change in the order of making the parts also moves what
    // the torso and head checks below expect.
    const std::vector<int> zOrders{800, 801, 802, 850, 851, 852, 901, 902, 903, 904, 905, 1100, 1101, 1102};
    for (std::size_t i = 0; i < zOrders.size(); ++i) {
        engine::Node* sprite = spriteOf(actor->bodies[i]);
        EXPECT_EQ(sprite->getLocalZOrder(), zOrders[i]);
        EXPECT_EQ(sprite->getParent(), actor);
        EXPECT_EQ(sprite->getName(), "0");
        EXPECT_FLOAT_EQ(sprite->getScaleY(), 0.5f);
    }
    EXPECT_EQ(actor->torso, actor->bodies[6]);
    EXPECT_EQ(actor->head, actor->bodies[7]);
    // Lifted 44 px, offsets scaled by 1.1.
    EXPECT_NEAR(actor->torso->GetPosition().x, (150 - 5 * 1.1f) / 30, 1e-5);
    // 100 + 44 = 144 px, which is 4.8 m. In x the torso sits 5.5 px to the left of the fighter, at
    // 144.5 px.
    EXPECT_NEAR(actor->torso->GetPosition().y, 144.0f / 30, 1e-5);
    EXPECT_NEAR(actor->torso->GetAngle(), 0.1f * kPi, 1e-5);

    for (b2Body* body : actor->bodies) {
        EXPECT_EQ(body->GetType(), b2_dynamicBody);
        b2Fixture* fixture = body->GetFixtureList();
        EXPECT_FLOAT_EQ(fixture->GetDensity(), body == actor->torso ? 1.5f : 1.0f);
        EXPECT_FLOAT_EQ(fixture->GetFriction(), 0.5f);
        EXPECT_FLOAT_EQ(fixture->GetRestitution(), 0.2f);
        // Fixtures that share a negative group never collide in Box2D. Parts overlap where they
        // are joined, and without this the contacts would fight the joints.
        EXPECT_EQ(fixture->GetFilterData().groupIndex, -1);
        EXPECT_EQ(fixture->GetUserData().pointer, body->GetUserData().pointer);
    }
    const auto* headShape = actor->head->GetFixtureList()->GetShape();
    EXPECT_EQ(headShape->GetType(), b2Shape::e_circle);
    // Dividing by 60 halves a size and turns it into metres in one go: 24 px across is a radius of
    // 12 px, or 0.4 m. The torso's half extents below follow the same way, 0.4 m by 0.6 m.
    EXPECT_FLOAT_EQ(headShape->m_radius, 24.0f / 60);
    const auto* torsoShape = static_cast<const b2PolygonShape*>(actor->torso->GetFixtureList()->GetShape());
    EXPECT_FLOAT_EQ(torsoShape->m_radius, 0.01f);
    EXPECT_FLOAT_EQ(torsoShape->m_vertices[2].x, 24.0f / 60);
    EXPECT_FLOAT_EQ(torsoShape->m_vertices[2].y, 36.0f / 60);

    for (const b2RevoluteJoint* joint : joints()) {
        // A motor with target speed 0 and a small torque works as friction in the joint: it slows
        // the swing of a limb without holding it in place.
        EXPECT_TRUE(joint->IsMotorEnabled());
        EXPECT_FLOAT_EQ(joint->GetMotorSpeed(), 0);
        EXPECT_FLOAT_EQ(joint->GetMaxMotorTorque(), 0.02f);
    }
}

// Joints in creation order: 0 neck, 1 near hip, 7 near shoulder.
struct LimitCase {
    float viewScaleX;
    std::size_t joint;
    // Both limits are in multiples of pi radians, so -0.1 is -18 degrees and 0.03 is 5.4 degrees.
    float lower;
    float upper;
    bool limited;
};

// Mirroring negates the two limits and also swaps them: the neck's -0.1 to 0.03 becomes -0.03 to
// 0.1. Negating alone would leave the lower limit above the upper one. Joint 7 has no limit, so it
// reads 0 and 0 on both sides.
TEST_F(PhysWorldTest, JointLimitsAreMirroredForAFighterFacingLeft) {
    const LimitCase cases[] = {
        {1, 0, -0.1f, 0.03f, true},   {-1, 0, -0.03f, 0.1f, true}, {1, 1, -0.5f, 0.2f, true},
        {-1, 1, -0.2f, 0.5f, true},   {1, 7, 0, 0, false},         {-1, 7, 0, 0, false},
    };
    makeWorld();
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.viewScaleX << " joint " << c.joint);
        AI* victim = addFighter(100, 100);
        victim->view->setScaleX(c.viewScaleX);
        PhysActor* actor = corpseOf(*victim);
        ASSERT_NE(actor, nullptr);
        const std::vector<b2RevoluteJoint*> made = joints();
        ASSERT_EQ(made.size(), 13u);
        EXPECT_NEAR(made[c.joint]->GetLowerLimit(), c.lower * kPi, 1e-5);
        EXPECT_NEAR(made[c.joint]->GetUpperLimit(), c.upper * kPi, 1e-5);
        EXPECT_EQ(made[c.joint]->IsLimitEnabled(), c.limited);
        if (c.viewScaleX < 0) {
            EXPECT_EQ(actor->facing, -1);
            EXPECT_NEAR(actor->torso->GetAngle(), -0.1f * kPi, 1e-5);
            // The torso's offset changes side with the facing: 100 + 5.5 = 105.5 px here, where a
            // fighter facing right at x = 100 would give 94.5 px.
            EXPECT_NEAR(actor->torso->GetPosition().x, (100 + 5 * 1.1f) / 30, 1e-5);
            EXPECT_LT(spriteOf(actor->torso)->getScaleX(), 0);
        }
        // Frees the joints as well, so the next case again finds exactly 13 and its indexes point
        // at its own corpse.
        physWorld_->freeCorpse(actor->slot);
    }
}

// The bodypop mod tears the limbs off even with gore at 0. Without it, gore must be on and either
// the gun's chance must hit or the victim must be frozen. The last case has a certain chance and a
// frozen victim but gore at 0, so it keeps its 13 joints. Chances of 0 and 1 take the luck out of
// the roll.
struct TearCase {
    const char* mod;
    int gore;
    float dismemberChance;
    bool frozen;
    int joints;
};

TEST_F(PhysWorldTest, LimbsFlyOffUnderBodypopOrGoreWithATearingGunOrAFrozenVictim) {
    const TearCase cases[] = {
        {"", 1, 0, false, 13},        {"bodypop", 1, 0, false, 0}, {"bodypop", 0, 0, false, 0},
        {"", 1, 1, false, 0},         {"", 1, 0, true, 0},         {"", 0, 1, true, 13},
    };
    makeWorld();
    for (const TearCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mod << " gore " << c.gore << " chance " << c.dismemberChance);
        MatchSettings::useMod = c.mod;
        gVar::game_conf[4] = c.gore;
        gun.dismemberChance = c.dismemberChance;
        AI* victim = addFighter(100, 100);
        victim->status->frozenTimer = c.frozen ? 30 : 0;
        PhysActor* actor = corpseOf(*victim);
        ASSERT_NE(actor, nullptr);
        EXPECT_EQ(jointCount(), c.joints);
        // Torn limbs stay in the world as loose bodies; just the joints are missing.
        EXPECT_EQ(bodyCount(), 14);
        physWorld_->freeCorpse(actor->slot);
    }
}

TEST_F(PhysWorldTest, ACorpseComesToRestOnAMapBox) {
    PhysWorld& world = makeWorld();
    addFloor(world);
    AI* victim = addFighter(100, 100);
    PhysActor* actor = corpseOf(*victim);
    // 200 ticks of 1/30 s are about 6.7 s, enough to settle. The count has to stay below
    // PhysActor::kLifeTicks, or the corpse would be freed and the actor pointer used below would
    // be dead.
    for (int tick = 0; tick < 200; ++tick) world.EnterFrame();

    ASSERT_EQ(victim->corpse, nullptr);  // only createCorpse here; the fighter keeps none
    ASSERT_NE(world.corpses[0], nullptr);
    for (b2Body* body : actor->bodies) {
        EXPECT_LT(body->GetLinearVelocity().Length(), 0.05f);
        const engine::Node* sprite = spriteOf(body);
        // The sprite position is the centre of a part, so a part lying on the floor should be
        // above 70, with 2 px allowed for overlap. The upper bound of 144 is the height at which
        // the torso started.
        EXPECT_GT(sprite->getPositionY(), 70 - 2);
        EXPECT_LT(sprite->getPositionY(), 144);
        EXPECT_FLOAT_EQ(sprite->getPositionX(), body->GetPosition().x * 30);
    }
    EXPECT_FLOAT_EQ(actor->x, spriteOf(actor->torso)->getPositionX());
    EXPECT_FLOAT_EQ(actor->y, spriteOf(actor->torso)->getPositionY());
    EXPECT_EQ(actor->age, 200);
}

TEST_F(PhysWorldTest, InSpaceCorpsesFloatButStillMeetTheMapBoxes) {
    // Set before makeWorld, because the gravity is checked on the new world before any corpse
    // exists.
    map.ragdollEnv = "space";
    PhysWorld& world = makeWorld();
    addFloor(world);
    EXPECT_FLOAT_EQ(world.world->GetGravity().y, 0);
    // Far above the floor: only the joints act between the parts.
    AI* victim = addFighter(100, 1000);
    PhysActor* actor = corpseOf(*victim);
    // Joints push their two bodies by equal and opposite amounts, so the sum over the ragdoll
    // cannot change unless something outside acts on it. A steady sum therefore shows that neither
    // gravity nor the floor reaches the corpse, although single parts may still move.
    const auto momentum = [actor] {
        b2Vec2 sum(0, 0);
        for (b2Body* body : actor->bodies) sum += body->GetMass() * body->GetLinearVelocity();
        return sum;
    };
    const b2Vec2 start = momentum();
    for (int tick = 0; tick < 10; ++tick) world.EnterFrame();
    EXPECT_NEAR(momentum().y, start.y, 1e-3);
    EXPECT_NEAR(momentum().x, start.x, 1e-3);

    // Asks Box2D's default filter directly, without waiting for a contact. The torso's group -1
    // differs from the floor's 0, so the category and mask bits decide and they may meet; torso
    // and head share -1 and are refused.
    b2ContactFilter filter;
    b2Fixture* floor = nullptr;
    for (b2Body* body = world.world->GetBodyList(); body; body = body->GetNext())
        if (body->GetType() == b2_staticBody) floor = body->GetFixtureList();
    ASSERT_NE(floor, nullptr);
    EXPECT_TRUE(filter.ShouldCollide(actor->torso->GetFixtureList(), floor));
    EXPECT_FALSE(filter.ShouldCollide(actor->torso->GetFixtureList(), actor->head->GetFixtureList()));
}

// momentumX is the sum over the 14 parts after one tick, starting from 14 times -1. In the canyon
// a force of 2 to the left on each part adds 28 / 30, giving about -14.93; on the frigate a force
// of 1 gives about -14.47. The corpse at y = -600 gets 5 more on each part, 70 in all, which makes
// about -84.47, and its environment is empty afterwards.
struct DriftCase {
    const char* environment;
    float y;
    float momentumX;
    const char* environmentAfter;
};

TEST_F(PhysWorldTest, CanyonAndFrigateCorpsesDriftAndAFrigateCorpseFallingOffIsBlownAway) {
    // Every part starts with -1; a force acts for one step of 1/30 s.
    const DriftCase cases[] = {
        {"", 100, -14, ""},
        {"canyon", 100, -14 - 2 * 14.0f / 30, "canyon"},
        {"frigate", 100, -14 - 14.0f / 30, "frigate"},
        {"frigate", -600, -14 - 14.0f / 30 - 5 * 14, ""},
    };
    for (const DriftCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.environment << " at " << c.y);
        map.ragdollEnv = c.environment;
        PhysWorld& world = makeWorld();
        AI* victim = addFighter(100, c.y);
        PhysActor* actor = corpseOf(*victim);
        world.EnterFrame();
        float momentumX = 0;
        // Summing over the parts cancels what the joints did during the step, which leaves the
        // starting push and the drift. Gravity has no share in x.
        for (b2Body* body : actor->bodies) momentumX += body->GetMass() * body->GetLinearVelocity().x;
        EXPECT_NEAR(momentumX, c.momentumX, 1e-3);
        EXPECT_EQ(actor->environment, c.environmentAfter);
        // Frees this case's corpse before makeWorld replaces the layer for the next environment.
        world.destroy();
    }
}

// The cases change one thing at a time. A fighter whose name is the look gets the plain folder; a
// bot gets the enemy folder, except in mode "one". With match type 1 the folder is the same for
// both teams and the tint tells them apart, on team 2 alone.
struct LookCase {
    const char* heroName;
    const char* mode;
    int matchType;
    int team;
    const char* folder;
    bool tinted;
};

TEST_F(PhysWorldTest, PartsShowTheFightersLookPictures) {
    const LookCase cases[] = {
        {"hero3", "tdm", 0, 2, "playerBone/hero3/", false},
        {"bot", "tdm", 0, 2, "playerBone/enemy/hero3/", false},
        {"bot", "one", 0, 2, "playerBone/hero3/", false},
        {"bot", "tdm", 1, 2, "playerBone/enemy/hero3/", true},
        {"bot", "tdm", 1, 1, "playerBone/enemy/hero3/", false},
    };
    useGeneratedAssets();
    makeWorld();
    auto* cache = engine::TextureCache::getInstance();
    for (const LookCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heroName << " " << c.mode << " " << c.matchType << " " << c.team);
        MatchSettings::useMode = c.mode;
        MatchSettings::matchType = c.matchType;
        UnitInfo& record = newRecord(10, c.team);
        record.name = c.heroName;
        record.look = "hero3";
        AI* victim = addFighterOf(record);
        PhysActor* actor = corpseOf(*victim);
        ASSERT_NE(actor, nullptr);
        const auto* torso = static_cast<engine::Sprite*>(spriteOf(actor->torso));
        const auto* head = static_cast<engine::Sprite*>(spriteOf(actor->head));
        // Compares texture pointers, which identifies the picture as long as the cache hands out
        // one texture for each path.
        EXPECT_EQ(torso->getTexture(), cache->addImage(std::string(c.folder) + "body_p.png"));
        EXPECT_EQ(head->getTexture(), cache->addImage(std::string(c.folder) + "head.png"));
        // Two null textures would compare equal, so this keeps the head check above from passing
        // with no picture at all.
        EXPECT_NE(head->getTexture(), nullptr);
        EXPECT_EQ(head->getColor() == engine::Color3B(168, 255, 0), c.tinted);
        EXPECT_FLOAT_EQ(head->getAnchorPoint().x, 0.56f);
        physWorld_->freeCorpse(actor->slot);
    }
}

TEST_F(PhysWorldTest, ASecondGunWornOnTheLegHangsOnTheNearUpperLeg) {
    useGeneratedAssets();
    auto* factory = engine::skeleton::SkeletonFactory::getInstance();
    // The holster armature takes both its bones and its pictures from the data registered under
    // "gun", so the two loads come before the first corpse.
    ASSERT_TRUE(factory->loadSkeletonData("playerBone/gun/gun/skeleton.xml", "gun"));
    ASSERT_TRUE(factory->loadTextureAtlas("playerBone/gun/gun/texture.xml", "gun"));
    makeWorld();
    for (const char* pose : {"legup1", "body"}) {
        SCOPED_TRACE(pose);
        UnitInfo& record = newRecord();
        record.look = "hero3";
        record.secondary = std::make_unique<GunInfo>("P99", 1, 0, false);
        record.secondary->stats = std::make_unique<Stats_Guns>();
        record.secondary->stats->name = "P99";
        record.secondary->stats->legPose = pose;
        AI* victim = addFighterOf(record);
        victim->classScale = 2;
        PhysActor* actor = corpseOf(*victim);
        ASSERT_NE(actor, nullptr);
        const engine::Node* leg = nullptr;
        for (b2Body* body : actor->bodies)
            if (spriteOf(body)->getLocalZOrder() == 904) leg = spriteOf(body);
        ASSERT_NE(leg, nullptr);
        if (std::string(pose) == "body") {
            EXPECT_EQ(leg->getChildrenCount(), 0u);
        } else {
            ASSERT_EQ(leg->getChildrenCount(), 1u);
            auto* holster = dynamic_cast<engine::skeleton::Armature*>(leg->getChildren()[0]);
            ASSERT_NE(holster, nullptr);
            EXPECT_EQ(holster->getAnimation()->getLastAnimationName(), "P99");
            EXPECT_FLOAT_EQ(holster->getRotation(), 85);
            // Class scale 2 times 1.1 times the 0.5 of the part sprites gives 1.1.
            EXPECT_FLOAT_EQ(holster->getScaleX(), 2 * 1.1f * 0.5f);
            // With a width of 0 the position check below would also pass for a holster left at the
            // origin.
            EXPECT_GT(leg->getContentSize().width, 0);
            EXPECT_FLOAT_EQ(holster->getPositionX(), leg->getContentSize().width);
        }
        physWorld_->freeCorpse(actor->slot);
    }
}

// Without a mod both pushes equal the knockback. Under kelm a later hit is 1.5 times the
// knockback: 50 gives 75 and 20 gives 30. The killing pushes fit knockback plus 40 with a ceiling
// of 80: 0 gives 40, 20 gives 60, and 50 gives 80 instead of 90. A gun without knockback therefore
// still throws the corpse at death, but not on a later hit.
struct PushCase {
    float knockback;
    const char* mod;
    float deathPush;
    float hitPush;
};

TEST_F(PhysWorldTest, TheKillingShotAndLaterHitsPushTheTorsoAwayFromTheShooter) {
    const PushCase cases[] = {
        {50, "", 50, 50}, {50, "kelm", 80, 75}, {20, "kelm", 60, 30}, {0, "kelm", 40, 0}, {0, "", 0, 0},
    };
    makeWorld();
    AI* killer = addFighter(0, 100);
    for (const PushCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.knockback << " " << c.mod);
        MatchSettings::useMod = c.mod;
        gun.knockback = c.knockback;
        AI* victim = addFighter(100, 100);
        PhysActor* actor = corpseOf(*victim, killer);
        ASSERT_NE(actor, nullptr);
        // Every part's own (-1, -1) comes first.
        const b2Vec2 death = torsoImpulse(*actor, b2Vec2(0, 0)) + b2Vec2(1, 1);
        EXPECT_NEAR(death.Length(), c.deathPush, 1e-3);
        // A push of 0 has no direction, and dividing by its length would give no usable number.
        // The 0.99 allows a tilt of about 8 degrees from straight right, the killer being on the
        // left.
        if (c.deathPush != 0) {
            EXPECT_GT(death.x / death.Length(), 0.99f);
        }

        // Read right before the hit with no step in between, so the difference is the hit alone.
        // The tolerance of 0.75 below covers the longest possible nudge, 0.5 in both components,
        // which is about 0.71 long.
        const b2Vec2 before = actor->torso->GetLinearVelocity();
        physWorld_->hitCorpse(actor, killer, &gun, nullptr);
        const b2Vec2 hit = torsoImpulse(*actor, before);
        // Besides the push, a random nudge of at most 0.5 a component.
        EXPECT_NEAR(hit.Length(), c.hitPush, 0.75f);
        if (c.hitPush != 0) {
            EXPECT_GT(hit.x, 0);
        }
        physWorld_->freeCorpse(actor->slot);
    }
}

TEST_F(PhysWorldTest, ASplashPushesFromTheShotPointAndAHeadshotPushesTheHead) {
    makeWorld();
    AI* killer = addFighter(0, 100);
    AI* victim = addFighter(100, 100);
    gun.knockback = 30;
    gun.splashRadius = 50;
    TBulletExtra shot;
    // The splash point is straight above the fighter, so the push must go straight down. The
    // torso's centre lies a few pixels to the side, so an x of 0 also shows that the direction is
    // taken from the fighter's position and not from the torso's.
    shot.splashX = 100;
    shot.splashY = 300;
    shot.headFactor = 1;
    PhysActor* actor = corpseOf(*victim, killer, shot);
    ASSERT_NE(actor, nullptr);

    const b2Vec2 death = torsoImpulse(*actor, b2Vec2(0, 0)) + b2Vec2(1, 1);
    EXPECT_NEAR(death.x, 0, 1e-3);
    EXPECT_NEAR(death.y, -30, 1e-3);
    const b2Vec2 headshot = actor->head->GetMass() * actor->head->GetLinearVelocity() + b2Vec2(1, 1);
    // The head gets its own push of 8, apart from the torso's 30. It goes to the right, away from
    // the killer, while the splash drives the torso down.
    EXPECT_NEAR(headshot.Length(), 8, 1e-3);
    EXPECT_GT(headshot.x, 7.9f);
}

TEST_F(PhysWorldTest, TwentyCorpsesAtMostEachFreedAfterSevenSeconds) {
    PhysWorld& world = makeWorld();
    std::vector<PhysActor*> freed;
    world.corpseFreedListeners.push_back([&freed](PhysActor& actor) { freed.push_back(&actor); });
    std::vector<AI*> victims;
    for (int i = 0; i < PhysWorld::kSlots; ++i) {
        AI* victim = addFighter(static_cast<float>(10 * i), 100);
        // createCorpse does not set this link, so the test does, in order to see it cleared when
        // the corpse is freed.
        victim->corpse = corpseOf(*victim);
        ASSERT_NE(victim->corpse, nullptr);
        EXPECT_EQ(victim->corpse->slot, i);
        victims.push_back(victim);
    }
    AI* late = addFighter(100, 100);
    EXPECT_EQ(corpseOf(*late), nullptr);
    EXPECT_EQ(bodyCount(), 20 * 14);

    // Stops one tick short of the lifetime: everything must still be there, and the next
    // EnterFrame frees all twenty in one go.
    for (int tick = 0; tick < PhysActor::kLifeTicks - 1; ++tick) world.EnterFrame();
    EXPECT_EQ(world.getChildrenCount(), 20u);
    EXPECT_TRUE(freed.empty());
    world.EnterFrame();

    EXPECT_EQ(freed.size(), 20u);
    // The listener refers to the local `freed`, which is gone by the time TearDown destroys a
    // world that still holds the corpse made below.
    world.corpseFreedListeners.clear();
    EXPECT_EQ(world.getChildrenCount(), 0u);
    EXPECT_EQ(bodyCount(), 0);
    EXPECT_EQ(jointCount(), 0);
    for (AI* victim : victims) EXPECT_EQ(victim->corpse, nullptr);
    PhysActor* again = corpseOf(*late);
    ASSERT_NE(again, nullptr);
    // Slots are reused from the lowest free one.
    EXPECT_EQ(again->slot, 0);
}

TEST_F(PhysWorldTest, TheDeathMakesTheFightersCorpseAndUnloadFreesIt) {
    PhysWorld& world = makeWorld();
    AI* killer = addFighter(0, 100);
    AI* victim = addFighter(100, 100);
    TBulletExtra shot;
    victim->die(killer, &gun, &shot);
    ASSERT_NE(victim->corpse, nullptr);
    EXPECT_EQ(world.corpses[0], victim->corpse);

    // The Box2D world itself has to survive this, since the body count is read from it afterwards.
    // TearDown calls destroy once more, so a repeated call must do no harm.
    world.destroy();
    EXPECT_EQ(victim->corpse, nullptr);
    EXPECT_EQ(world.corpses[0], nullptr);
    EXPECT_EQ(bodyCount(), 0);
}

TEST_F(PhysWorldTest, AWorldLeftWithCorpsesFreesThemBeforeItself) {
    makeWorld();
    AI* victim = addFighter(100, 100);
    corpseOf(*victim);
    corpseOf(*victim);
    // Released without an unload: the corpses go with the layer.
    game->physWorld = nullptr;
    // Drops the last reference with two corpses still in the world, so their bodies have to go
    // before the Box2D world that holds them. There is nothing left to inspect: the test passes by
    // getting through this line, and TearDown then finds no layer to destroy.
    physWorld_.reset();
    SUCCEED();
}

// A started battle on the generated "construction" map, not ticking.
class PhysWorldMapTest : public testsupport::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The map description with the corpse world's boxes.
        loadArmatureData("arena/map/construction", "construction_point");
        setFighters({1, 2});
        game = Game::create();
        game->startGame();
        scene->addChild(game);
    }

    Game* game = nullptr;
};

TEST_F(PhysWorldMapTest, AKilledFightersCorpseComesToRestOnAMapBoxAndGoesOnTime) {
    ASSERT_FALSE(FightLoading::physboxes.empty());
    const NodePhysBox* box = nullptr;
    // Picks the highest level box at least 100 px wide. Rotation 0 makes y + height / 2 its true
    // top, and the width leaves room for a lying ragdoll.
    for (const auto& candidate : FightLoading::physboxes)
        if (candidate->rotation == 0 && candidate->width >= 100 && (!box || candidate->y > box->y)) box = candidate.get();
    ASSERT_NE(box, nullptr);
    AI& victim = *game->units.at(1);
    AI& killer = *game->units.at(0);
    victim.setPosition(static_cast<float>(box->x), static_cast<float>(box->y + box->height / 2));
    victim.status->spawnGuard = 0;
    Stats_Guns gun;
    TBulletExtra shot;
    // Kills through damage and not through die, so the whole way from a hit to the corpse in the
    // physics layer is covered.
    victim.status->damage(10000, &killer, &gun, &shot, true);
    ASSERT_TRUE(victim.isDead());
    PhysActor* corpse = victim.corpse;
    ASSERT_NE(corpse, nullptr);

    for (int tick = 0; tick < 200; ++tick) game->physWorld->EnterFrame();
    for (b2Body* body : corpse->bodies) EXPECT_LT(body->GetLinearVelocity().Length(), 0.05f);
    const float top = static_cast<float>(box->y + box->height / 2);
    EXPECT_GT(corpse->y, top);
    EXPECT_LT(corpse->y, top + 30);

    // Goes on from tick 200, so the corpse has lived exactly kLifeTicks at the end. `corpse` is
    // dead from then on, and the checks look at the fighter's link and the slot instead.
    for (int tick = 200; tick < PhysActor::kLifeTicks; ++tick) game->physWorld->EnterFrame();
    EXPECT_EQ(victim.corpse, nullptr);
    EXPECT_EQ(game->physWorld->corpses[0], nullptr);
}

} // namespace
