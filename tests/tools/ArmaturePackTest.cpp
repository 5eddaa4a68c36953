/*
 * Writes the fighter and battle asset packs into a temporary folder once per test process, then
 * checks them through the engine's own loaders. Before each test, the fixture loads the listed
 * skeletons and atlases from that folder into the factory and collects log messages above Info
 * level. Some tests build armatures on the scene and step it to see which frame events arrive, and
 * when; others read the loaded animation data directly. The remaining checks compare slots,
 * animation names and sprite frames with what the gun table and the tests' own lists ask for.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "PackWriter.h"
#include "Packs.h"
#include "content/Stats_Guns.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/EventObject.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/skeleton/Slot.h"

namespace {

using engine::skeleton::AnimationData;
using engine::skeleton::Armature;
using engine::skeleton::EventObject;
using engine::skeleton::SkeletonFactory;

// The name is the key the factory files the data under, and the folder is where skeleton.xml and
// texture.xml lie. The two can differ: "UnitMCMeu" is loaded from "playerBone/UnitMCMenu", so
// later lookups must use the key as spelled here.
struct DataSet {
    const char* name;
    const char* folder;
};

// Every skeleton the fighter and battle packs write, under the names the
// game loads them by.
constexpr DataSet kDataSets[] = {
    {"UnitMC", "playerBone/UnitMC"},
    {"arm1", "playerBone/arm1"},
    {"arm2", "playerBone/arm2"},
    {"UnitMCMeu", "playerBone/UnitMCMenu"},
    {"gun1", "playerBone/gun1"},
    {"gun", "playerBone/gun/gun"},
    {"start_game", "fight/effect/start_game"},
    {"Turret", "fight/steak/Turret"},
    {"Sentry", "fight/steak/Sentry"},
    {"pickups", "effects/pickups"},
    {"radar", "effects/radar"},
    {"roll1", "arena/Node/roll/roll1"},
    {"roll2", "arena/Node/roll/roll2"},
    {"roll3", "arena/Node/roll/roll3"},
    {"roll4", "arena/Node/roll/roll4"},
    {"roll5", "arena/Node/roll/roll5"},
    {"roll6", "arena/Node/roll/roll6"},
    {"arrow", "arena/map/guide/deca/arrow"},
    {"door", "arena/map/guide/deca/door"},
    {"elevator", "arena/map/guide/deca/elevator"},
    {"hole_flaw", "arena/map/node/hole_flaw"},
    {"light", "arena/map/node/light"},
    {"light2", "arena/map/node/light2"},
    {"light3", "arena/map/node/light3"},
    {"water1", "arena/map/node/water1"},
    {"water4", "arena/map/node/water4"},
    {"water3", "arena/map/node/water3"},
    {"mc_light", "arena/map/street/mc_light"},
};

// The packs are written once for the suite, while loading and the warning list are set up again
// for each test. Heard events and the update count belong to the test object, so each test starts
// them at zero.
class ArmaturePackTest : public testsupport::EngineFixture {
protected:
    static void SetUpTestSuite() {
        // ctest runs each case in its own process, in parallel: one folder per process.
        root_ = std::filesystem::temp_directory_path() / ("armature-pack-test-" + std::to_string(::getpid()));
        // A process id can come round again, so a folder left by an earlier run that ended early
        // is removed before writing.
        std::filesystem::remove_all(root_);
        assetgen::PackWriter out(root_, root_);
        assetgen::writeFighterPack(out);
        assetgen::writeBattlePack(out);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(root_); }

    void SetUp() override {
        EngineFixture::SetUp();
        // Passing true puts the generated folder ahead of the other search paths, so its files win
        // over others with the same relative name.
        engine::FileUtils::getInstance()->addSearchPath(root_.string(), true);
        // Installed before the loads below, so a warning raised while loading counts against the
        // tests that expect an empty list.
        engine::Log::setSink([this](engine::LogLevel level, const std::string& text) {
            if (level != engine::LogLevel::Info) warnings.push_back(text);
        });
        for (const DataSet& data : kDataSets) {
            const std::string folder = data.folder;
            // A fatal failure inside SetUp makes gtest skip the test body, so no test runs on a
            // partly loaded set.
            ASSERT_TRUE(factory()->loadSkeletonData(folder + "/skeleton.xml", data.name)) << folder;
            ASSERT_TRUE(factory()->loadTextureAtlas(folder + "/texture.xml", data.name)) << folder;
        }
    }

    static SkeletonFactory* factory() { return SkeletonFactory::getInstance(); }

    // Takes the armature's own name, not the data set key: the set "start_game" holds the armature
    // "Sprite/start_game". Adding it to the scene is what lets step() advance it.
    Armature* onStage(const std::string& name) {
        Armature* armature = factory()->buildArmature(name);
        scene->addChild(armature);
        return armature;
    }

    // Frame events of `armature`, each with the update it came in.
    struct Heard {
        std::string name;
        int update;
    };
    // Returns a pointer to the fixture's one list, which keeps filling as the test runs. Call it
    // before play() and read the list after run(); armatures listened to in the same test would
    // share it.
    std::vector<Heard>* listen(Armature* armature) {
        armature->addEventListener(EventObject::FRAME_EVENT, [this](EventObject* event) {
            heard_.push_back({event->getName(), updates_});
        });
        return &heard_;
    }
    void run(int updates) {
        for (int i = 0; i < updates; ++i) {
            // Counted before the step, so an event sent during the first step is recorded as
            // update 1. Calling step() directly would advance the scene without moving this count.
            ++updates_;
            step();
        }
    }

    static const AnimationData& animationOf(const std::string& data, const std::string& armature,
                                            const std::string& name) {
        const auto* found = factory()->getSkeletonData(data)->findArmature(armature)->findAnimation(name);
        // The function returns a reference and so has no null to give back; the exception fails
        // the test and names the missing animation.
        if (!found) throw std::runtime_error("no animation " + armature + " " + name);
        return *found;
    }

    // Names of the events on the animation's last frame.
    static std::vector<std::string> endEvents(const AnimationData& animation) {
        std::vector<std::string> names;
        for (const auto& event : animation.events) {
            // Events on earlier frames are left out. "spawn" sends frame52, frame58 and frame64
            // when played, but only frame64 lies on its last frame and is returned.
            if (event.frame == animation.duration) names.push_back(event.name);
        }
        return names;
    }

    std::vector<std::string> warnings;

private:
    static inline std::filesystem::path root_;
    std::vector<Heard> heard_;
    int updates_ = 0;
};

TEST_F(ArmaturePackTest, EveryArmatureBuildsAndPlaysEveryAnimationWithoutAWarning) {
    for (const DataSet& data : kDataSets) {
        for (const auto& armatureData : factory()->getSkeletonData(data.name)->armatures) {
            // Each armature is built and removed again within its turn, so the steps advance one
            // at a time instead of a growing crowd.
            Armature* armature = onStage(armatureData.name);
            for (const auto& animation : armatureData.animations) {
                armature->getAnimation()->play(animation.name);
                step(2);
            }
            armature->removeFromParent();
        }
    }
    EXPECT_EQ(warnings, std::vector<std::string>());
}

TEST_F(ArmaturePackTest, SpawnSendsFrame52ThenFrame64OnceEach) {
    Armature* body = onStage("UnitMC");
    const auto* heard = listen(body);
    body->getAnimation()->play("spawn");
    // 120 updates are two seconds, well past the expected end, so an event sent a second time
    // would show up in the list.
    run(120);

    std::vector<std::string> names;
    for (const Heard& h : *heard) names.push_back(h.name);
    EXPECT_EQ(names, (std::vector<std::string>{"frame52", "frame58", "frame64"}));
    // 60 updates a second: the guard lifts after about 1.2 s.
    ASSERT_EQ(heard->size(), 3u);
    // Both bounds are strict: the last event must come in updates 61 to 89, just over 1 s to just
    // under 1.5 s.
    EXPECT_GT(heard->back().update, 60);
    EXPECT_LT(heard->back().update, 90);
}

TEST_F(ArmaturePackTest, StartBannerSendsDisapearOnceAboutOneAndAHalfSecondsIn) {
    Armature* banner = onStage("Sprite/start_game");
    const auto* heard = listen(banner);
    banner->getAnimation()->play("start");
    run(240);

    // Four seconds were run, more than twice the latest accepted update of 110, so this also
    // catches a repeat. It is an ASSERT because front() needs a non-empty list.
    ASSERT_EQ(heard->size(), 1u);
    EXPECT_EQ(heard->front().name, "disapear");
    EXPECT_GE(heard->front().update, 80);
    EXPECT_LE(heard->front().update, 110);
}

TEST_F(ArmaturePackTest, HeldBodyLabelsEndWithTheEventThatReleasesThem) {
    const std::pair<const char*, const char*> ends[] = {
        {"spawn", "frame64"},    {"climbsmall", "frame446"},  {"climbbig", "frame458"},     {"landhard", "frame499"},
        {"land", "frame340"},    {"landrun1", "frame86"},     {"landrunback1", "frame126"}, {"duck", "frame351"},
        {"slide", "frame371"},   {"getup", "frame441"},       {"jump", "frame269"},         {"fall", "frame325"},
        {"idle", "frame30"},     {"run1", "frame104"},        {"runback1", "frame144"},     {"duckloop", "frame371"},
        {"duckrun", "frame404"}, {"duckrunback", "frame437"},
    };
    for (const auto& [label, event] : ends) {
        // Comparing whole lists demands exactly one event on the last frame, so a second one there
        // fails as much as a wrong name. Labels may share an event: "slide" and "duckloop" both
        // end with frame371.
        EXPECT_EQ(endEvents(animationOf("UnitMC", "UnitMC", label)), std::vector<std::string>{event}) << label;
    }
    EXPECT_NE(animationOf("UnitMC", "UnitMC", "fallloop").duration, 0);
}

TEST_F(ArmaturePackTest, BodyHasEverySlotTheViewDressesAndEachDefaultDisplayExists) {
    Armature* body = onStage("UnitMC");
    for (const char* name : {"armhold1", "armhold2", "headhold", "foot1", "foot2", "leglow1", "leglow2", "waist"}) {
        EXPECT_NE(body->getSlot(name), nullptr) << name;
    }
    // Pairs a slot on the body with the slot expected inside its child armature. The two upper
    // legs are separate slots on the body, but each child calls its own slot "legup".
    const std::pair<const char*, const char*> holders[] = {{"body", "body"}, {"legup1", "legup"}, {"legup2", "legup"}};
    for (const auto& [holder, skinSlot] : holders) {
        ASSERT_NE(body->getSlot(holder), nullptr) << holder;
        Armature* child = body->getSlot(holder)->getChildArmature();
        ASSERT_NE(child, nullptr) << holder;
        EXPECT_NE(child->getSlot(skinSlot), nullptr) << holder;
        EXPECT_NE(child->getSlot("gun"), nullptr) << holder;
    }
    for (const char* name :
         {"headhold", "foot1",  "foot2",    "leglow1",  "leglow2", "waist",   "body",  "legup", "gun",
          "part",     "clip",   "armhold1", "armhold2", "armup1",  "armlow1", "hand1", "gun1",  "part1",
          "clip1",    "armup2", "armlow2",  "hand2",    "gun2",    "part2",   "clip2", "head"}) {
        // The returned display is ignored; a name that cannot be found is expected to show up in
        // the warnings checked below.
        factory()->getTextureDisplay(name);
    }
    EXPECT_EQ(warnings, std::vector<std::string>());
}

TEST_F(ArmaturePackTest, ArmsPlayEveryGunAnimationAndOnlyTheFirstArmSendsEvents) {
    const char* idles[] = {"pistol",  "magnum", "smg",     "top",   "knife",  "rifle",  "pistol2",
                           "magnum2", "sniper", "shotgun", "heavy", "cannon", "rocket", "thrower"};
    // Not the same set as the idles: "bullpup" appears only here, while "knife", "cannon" and
    // "thrower" have no reload listed.
    const char* reloads[] = {"pistol",  "magnum",  "smg",    "top",     "bullpup", "rifle",
                             "pistol2", "magnum2", "sniper", "shotgun", "heavy",   "rocket"};
    for (const char* idle : idles) {
        for (const std::string suffix : {"_fire", "_fire2"}) {
            EXPECT_EQ(endEvents(animationOf("arm1", "Sprite/arm1", idle + suffix)), std::vector<std::string>{"frame7"});
            EXPECT_TRUE(animationOf("arm2", "arm2", idle + suffix).events.empty());
        }
        EXPECT_TRUE(animationOf("arm2", "arm2", idle).events.empty());
    }
    for (const char* reload : reloads) {
        const std::string name = std::string(reload) + "_reload";
        EXPECT_EQ(endEvents(animationOf("arm1", "Sprite/arm1", name)), std::vector<std::string>{"frame36"}) << name;
        EXPECT_TRUE(animationOf("arm2", "arm2", name).events.empty());
    }
    // Covers the first arm's whole animation list, not just the names above, so an added animation
    // that sends frame1 fails too.
    for (const auto& animation : factory()->getSkeletonData("arm1")->findArmature("Sprite/arm1")->animations) {
        for (const auto& event : animation.events) EXPECT_NE(event.name, "frame1") << animation.name;
    }
}

// Held guns are the rows with arm animations, plus the empty hand. Guns
// without ammunition or with a single magazine never reload, and the
// thrower's reload has no animation.
TEST_F(ArmaturePackTest, EveryHeldGunOfTheTableHasItsGunAndArmAnimations) {
    Stats_Guns::Init();
    Armature* arm = onStage("Sprite/arm1");
    Armature* hand = onStage("Sprite/gun");
    Armature* preview = onStage("Sprite/gun1");
    EXPECT_TRUE(hand->getAnimation()->hasAnimation("Empty"));
    int held = 0;
    for (const auto& tableRow : Stats_Guns::itemAr) {
        // What a fighter holds: the row with its own overrides applied.
        const auto row = Stats_Guns::cloneStats(*tableRow);
        // The overrides go onto the clone, and they must be applied before the arm fields are
        // read, since the checks below are about the resulting row.
        Stats_Guns::checkExtraPre(row->pre, *row);
        if (row->armIdle.empty()) continue;
        ++held;
        EXPECT_TRUE(hand->getAnimation()->hasAnimation(row->name)) << row->name;
        EXPECT_TRUE(preview->getAnimation()->hasAnimation(row->name)) << row->name;
        EXPECT_TRUE(arm->getAnimation()->hasAnimation(row->armIdle)) << row->name;
        EXPECT_TRUE(arm->getAnimation()->hasAnimation(row->armFire + "_fire")) << row->name;
        if (row->alternateHands) {
            EXPECT_TRUE(arm->getAnimation()->hasAnimation(row->armFire + "_fire2")) << row->name;
        }
        if (!row->noAmmo && !row->singleMagazine && row->armReload != "thrower") {
            EXPECT_TRUE(arm->getAnimation()->hasAnimation(row->armReload + "_reload")) << row->name;
        }
    }
    // Keeps the loop from passing because rows were skipped. Adding or removing a row with an arm
    // idle means changing this number.
    EXPECT_EQ(held, 57);
}

TEST_F(ArmaturePackTest, GunsHaveOverlaySlotsAndPosesForEmptyHandsAndCarriedFlags) {
    Armature* gun = onStage("Sprite/gun");
    EXPECT_NE(gun->getSlot("part"), nullptr);
    EXPECT_NE(gun->getSlot("clip"), nullptr);
    for (const char* pose : {"TAC 45", "Five Seven", "Shuriken", "Empty", "flag1", "flag2", "MK48_4"}) {
        EXPECT_TRUE(gun->getAnimation()->hasAnimation(pose)) << pose;
    }
    EXPECT_TRUE(onStage("Sprite/gun1")->getAnimation()->hasAnimation("Desert Eagle_2"));
}

TEST_F(ArmaturePackTest, MenuFigureEndsItsOneShotPosesWithTheirEvents) {
    const std::pair<const char*, const char*> ends[] = {
        {"levelup", "levelupover"}, {"disshire", "disshireover"}, {"hire_akimbo", "akimboover"}};
    for (const auto& [pose, event] : ends) {
        // The lookup uses the data set key "UnitMCMeu" and the armature name "Sprite/UnitMCMenu";
        // the spellings differ and both are needed as they stand.
        EXPECT_EQ(endEvents(animationOf("UnitMCMeu", "Sprite/UnitMCMenu", pose)), std::vector<std::string>{event});
    }
    Armature* figure = onStage("Sprite/UnitMCMenu");
    for (const char* holder : {"body", "legup1", "legup2"}) {
        ASSERT_NE(figure->getSlot(holder)->getChildArmature(), nullptr) << holder;
        EXPECT_NE(figure->getSlot(holder)->getChildArmature()->getSlot("gun"), nullptr) << holder;
    }
}

TEST_F(ArmaturePackTest, TurretAndSentryHeadsAreChildArmaturesThatShoot) {
    for (const char* name : {"Sprite/Turret", "Sprite/Sentry"}) {
        Armature* streak = onStage(name);
        ASSERT_NE(streak->getSlot("head"), nullptr) << name;
        // The head is an armature of its own in a slot, so "shoot" is looked up on the child and
        // "idle" on the parent.
        Armature* head = streak->getSlot("head")->getChildArmature();
        ASSERT_NE(head, nullptr) << name;
        EXPECT_TRUE(head->getAnimation()->hasAnimation("shoot")) << name;
        EXPECT_TRUE(streak->getAnimation()->hasAnimation("idle")) << name;
        // Shots start 40 px above the base.
        EXPECT_FLOAT_EQ(streak->getSlot("head")->getGlobalPosition().y, -40) << name;
    }
}

// The armatures the map reader puts in decoration slots keep looping "pai"
// as the data says, and something in them moves.
TEST_F(ArmaturePackTest, MapDecorationsLoopPaiAndMove) {
    using engine::skeleton::Transform;
    for (const char* name :
         {"Sprite/hole_flaw", "Sprite/light", "Sprite/light3", "Sprite/water1", "Sprite/water3", "Sprite/water4"}) {
        Armature* decoration = onStage(name);
        const auto* pai = decoration->getAnimation()->play("pai");
        ASSERT_NE(pai, nullptr) << name;
        // Zero play times means looping without end, which is why the animation must still be
        // playing and not completed after 600 updates, over three rounds of the longest loop.
        EXPECT_EQ(pai->getPlayTimes(), 0) << name;
        // Well past several loops of the longest one (90 frames, 180 updates).
        run(600);
        EXPECT_TRUE(decoration->getAnimation()->isPlaying()) << name;
        EXPECT_FALSE(decoration->getAnimation()->isCompleted()) << name;

        const auto pose = [decoration] {
            std::vector<Transform> slots;
            for (const auto* slot : decoration->getSlots()) slots.push_back(slot->getGlobal());
            return slots;
        };
        const std::vector<Transform> before = pose();
        // Shorter than the shortest loop (20 frames, 40 updates).
        run(30);
        EXPECT_NE(pose(), before) << name;
        decoration->removeFromParent();
    }
    EXPECT_EQ(warnings, std::vector<std::string>());
}

TEST_F(ArmaturePackTest, EffectFramesLastAsManyTicksAsTheirFramesCount) {
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("effect.plist", "effect.pvr.ccz"));
    const std::pair<const char*, int> counts[] = {{"bulletspark", 4},   {"expText", 11}, {"explosionSmall", 30},
                                                  {"fire", 35},         {"FT", 15},      {"shell_rocket", 15},
                                                  {"bigText_ready", 1}, {"leaves", 4}};
    auto* frames = engine::SpriteFrameCache::getInstance();
    for (const auto& [prefix, count] : counts) {
        EXPECT_NE(frames->getSpriteFrameByName(prefix + std::to_string(count) + ".png"), nullptr) << prefix;
    }
    // Must come before the next loop, which asks for missing frames on purpose and fills the list.
    EXPECT_EQ(warnings, std::vector<std::string>());
    for (const auto& [prefix, count] : counts) {
        // One past the count must not exist. For "leaves", leaves4.png was found above and
        // leaves5.png has to be missing, adding one warning per prefix, eight in all.
        frames->getSpriteFrameByName(prefix + std::to_string(count + 1) + ".png");
    }
    EXPECT_EQ(warnings.size(), std::size(counts));
}

} // namespace
