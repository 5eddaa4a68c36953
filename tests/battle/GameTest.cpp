/*
 * Drives whole battles frame by frame and checks the match's rules: when ticks run, in which order
 * objects are ticked and removed, and what pausing, ending and leaving do. SetUp fills
 * MatchSettings, enterBattle builds a Game from it, reachDisapear waits out the start animation
 * and runTicks then advances by an exact number of ticks. Probe bullets and killstreak objects
 * write name and tick into a shared journal, so a test can compare the order of a whole tick at
 * once. Settings are global, so they must be set before the battle that reads them and are reset
 * in TearDown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PlayerStateFixture.h"
#include "battle/Aimer.h"
#include "battle/Arena.h"
#include "battle/Effect.h"
#include "battle/FightLoading.h"
#include "battle/Game.h"
#include "battle/Hud.h"
#include "battle/MatchSettings.h"
#include "battle/Particle.h"
#include "battle/PhysWorld.h"
#include "battle/fightover.h"
#include "content/Stats_Maps.h"
#include "content/TMissionExtra.h"
#include "content/UnitInfo.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/AudioEngine.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "fighters/AI.h"
#include "fighters/Bullet.h"
#include "fighters/BulletDraw.h"
#include "fighters/Killstreak.h"
#include "frontend/toolkit/DialogMaxLvl.h"

namespace {

using Journal = std::vector<std::string>;

// A shot that notes its ticks and runs a test's action on its first one.
class ProbeBullet : public Bullet {
public:
    // The journal is held by reference and belongs to the test, so it has to outlive the last tick
    // in which this bullet runs.
    ProbeBullet(Game* game, std::string name, Journal& journal)
        : Bullet(game), name_(std::move(name)), journal_(journal) {}

    // Does not call Bullet::EnterFrame, so the probe neither flies nor hits anything; its removed
    // flag changes only when a test sets it.
    void EnterFrame() override {
        journal_.push_back(name_ + " " + std::to_string(game->tick));
        // The exchange empties firstTick before the action is called, so the action runs once, and
        // the callable stays alive as a temporary until it returns.
        if (firstTick) std::exchange(firstTick, nullptr)();
    }

    std::function<void()> firstTick;

private:
    std::string name_;
    Journal& journal_;
};

// A killstreak object that notes its ticks and runs a test's action on each.
class ProbeStreak : public Killstreak {
public:
    // Name and journal are filled in after construction, so the probe must not be ticked before
    // create returns. The object comes back autoreleased: the caller has to add it to a layer or a
    // list to keep it.
    static ProbeStreak* create(Game* game, std::string name, Journal& journal) {
        ProbeStreak* probe = engine::createAutoreleased<ProbeStreak>(game, nullptr, 0, std::string(), false);
        probe->name_ = std::move(name);
        probe->journal_ = &journal;
        return probe;
    }

    // Replaces the killstreak's own behaviour. The entry is written before the action runs, so an
    // object that ends itself still shows up in the journal for that tick.
    void EnterFrame() override {
        journal_->push_back(name_ + " " + std::to_string(game->tick));
        if (onTick) onTick(*this);
    }

    std::function<void(ProbeStreak&)> onTick;

private:
    std::string name_;
    Journal* journal_ = nullptr;
};

class GameTest : public testsupport::PlayerStateFixture {
protected:
    // The default match has two fighters on each side. Tests that need other teams call
    // setFighters again before they enter the battle.
    void SetUp() override {
        PlayerStateFixture::SetUp();
        useGeneratedAssets();
        auto* factory = engine::skeleton::SkeletonFactory::getInstance();
        // The battle's start animation is needed by reachDisapear: EnterFrame is scheduled from
        // that animation, so without its skeleton and atlas no test would get to a first tick.
        ASSERT_TRUE(factory->loadSkeletonData("fight/effect/start_game/skeleton.xml", "start_game"));
        ASSERT_TRUE(factory->loadTextureAtlas("fight/effect/start_game/texture.xml", "start_game"));
        MatchSettings::useMap = Stats_Maps::getMap("construction");
        MatchSettings::useMode = "tdm";
        // A score limit far off, so the match rules end no test battle.
        MatchSettings::useScore = 1000;
        MatchSettings::useExtra = nullptr;
        setFighters({1, 1, 2, 2});
        engine::AudioEngine::getInstance()->setBackend(nullptr);
        // Fetched after the backend is reset, so that soundsPlayed reads the calls of the backend
        // this test uses.
        audio = engine::AudioEngine::getInstance()->recording();
    }

    // useBots holds plain pointers into records_, which dies with the fixture, and useExtra may
    // point to a local of the test. Both are cleared here so that no later test finds a dangling
    // pointer in the global settings.
    void TearDown() override {
        MatchSettings::useBots.clear();
        MatchSettings::useScore = 0;
        MatchSettings::useExtra = nullptr;
        FightLoading::clearRegistries();
        PlayerStateFixture::TearDown();
    }

    // One fighter record per team entry, at level 10 + its position.
    void setFighters(const std::vector<int>& teams) {
        // Dropping the old records leaves the pointers in useBots dangling until the next line
        // clears them, so nothing may read the settings in between. For teams {1, 1, 2, 2} the new
        // records get levels 10, 11, 12 and 13.
        records_.clear();
        MatchSettings::useBots.clear();
        for (std::size_t i = 0; i < teams.size(); ++i) {
            auto record = std::make_unique<UnitInfo>();
            record->init();
            record->team = teams[i];
            record->level = 10 + static_cast<int>(i);
            // The plain pointer is taken before the record is moved into records_. Moving a
            // unique_ptr does not move what it owns, so the pointer stays good as the vector
            // grows.
            MatchSettings::useBots.push_back(record.get());
            records_.push_back(std::move(record));
        }
    }

    // A started battle on stage: the arena has read the map and InitGame
    // has run.
    Game* enterBattle() {
        Game* game = Game::create();
        game->startGame();
        scene->addChild(game);
        return game;
    }

    // Steps until the start animation's "disapear" has scheduled the tick.
    void reachDisapear(Game* game) {
        // The limit of 600 frames, ten seconds at 60 frames a second, turns an animation that
        // never finishes into a failed assertion instead of an endless loop.
        for (int frame = 0; frame < 600 && !game->isScheduled(&Game::EnterFrame); ++frame) step();
        ASSERT_TRUE(game->isScheduled(&Game::EnterFrame));
    }

    // For tests that need ticks. Those that check only what entering builds use enterBattle, where
    // the tick is still 0 and not scheduled.
    Game* runningBattle() {
        Game* game = enterBattle();
        reachDisapear(game);
        return game;
    }

    // Steps until the game has run `ticks` more ticks.
    void runTicks(Game* game, int ticks) {
        // At 60 frames a second a tick comes every second frame, so four frames per tick leave
        // room to spare. The assertion then catches a stalled game. A failed assertion here leaves
        // only this helper, not the test that called it.
        const int target = game->tick + ticks;
        for (int frame = 0; frame < ticks * 4 && game->tick < target; ++frame) step();
        ASSERT_EQ(game->tick, target);
    }

    // Counts exact paths since the recording was last cleared. Tests that care about a certain
    // moment call clearCalls first, to leave out the sounds of entering the battle.
    int soundsPlayed(const std::string& path) const {
        int count = 0;
        for (const engine::AudioCall& call : audio->calls())
            if (call.kind == engine::AudioCallKind::PlayEffect && call.path == path) ++count;
        return count;
    }

    int bannersOnScene() const {
        int count = 0;
        for (engine::Node* child : scene->getChildren())
            if (dynamic_cast<fightover*>(child) && child->getLocalZOrder() == ZOrder::kDialog) ++count;
        return count;
    }

    // Owns the fighter records for the length of the test; MatchSettings::useBots only points at
    // them.
    std::vector<std::unique_ptr<UnitInfo>> records_;
    engine::RecordingAudioBackend* audio = nullptr;
};

// update2 is scheduled from the start while EnterFrame is not, so a second of frames leaves the
// tick at 0. Even once the animation has scheduled EnterFrame the tick is still 0, and the first
// one comes with a later frame.
TEST_F(GameTest, EnteringBuildsTheMatchButTheTickWaitsForTheStartAnimation) {
    Game* game = enterBattle();
    ASSERT_EQ(game->units.size(), 4u);
    EXPECT_EQ(game->player, game->units[0]);
    EXPECT_TRUE(game->player->playerControlled);
    EXPECT_FALSE(game->units[1]->playerControlled);
    EXPECT_TRUE(game->player->cameraFlag);
    EXPECT_TRUE(game->player->view->laserSight1->isVisible());
    EXPECT_FALSE(game->units[1]->view->laserSight1->isVisible());
    EXPECT_EQ(game->arena->focusUnit, game->player);
    EXPECT_NE(game->hud, nullptr);
    EXPECT_TRUE(game->isScheduled(&Game::update2));
    EXPECT_FALSE(game->isScheduled(&Game::EnterFrame));
    EXPECT_EQ(gVar::runningScene, "Game");
    // Opposing fighters: the two of team 2, levels 12 and 13.
    EXPECT_EQ(game->opposingLevel, 12);
    EXPECT_EQ(game->opposingCount, 2);

    stepSeconds(1.0f);
    EXPECT_EQ(game->tick, 0);
    reachDisapear(game);
    EXPECT_FALSE(game->modePicture->isVisible());
    EXPECT_FALSE(game->startMask->isVisible());
    EXPECT_EQ(game->tick, 0);
    runTicks(game, 1);
}

// The count does not fall to 0 when nobody opposes the player, so it can't be used to tell that
// there are no opponents; the level of 0 can.
TEST_F(GameTest, WithoutOpposingFightersTheOpposingCountIsOne) {
    setFighters({1, 1});
    Game* game = enterBattle();
    EXPECT_EQ(game->opposingLevel, 0);
    EXPECT_EQ(game->opposingCount, 1);
}

// One second of frames at a given rate and the number of ticks expected from it.
struct CadenceCase {
    int framesPerSecond;
    int ticksPerSecond;
};

class GameCadenceTest : public GameTest, public ::testing::WithParamInterface<CadenceCase> {};

// Calls mainLoop directly to choose the frame time. At 60 frames a second one frame is too short
// for a tick and two are enough, which gives 30. At 40 each 25 ms frame is long enough by itself,
// which gives 40, so the battle runs faster there than at 30. Time left over is not saved up for
// extra ticks.
TEST_P(GameCadenceTest, TicksAtMostOncePerFrameWithoutCatchingUp) {
    const CadenceCase c = GetParam();
    Game* game = runningBattle();
    const int before = game->tick;
    for (int frame = 0; frame < c.framesPerSecond; ++frame) director->mainLoop(1.0f / c.framesPerSecond);
    EXPECT_EQ(game->tick - before, c.ticksPerSecond);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, GameCadenceTest,
                         ::testing::Values(CadenceCase{60, 30}, CadenceCase{40, 40}, CadenceCase{30, 30}));

// From 120, 74 ticks leave 46 and no sound; the 75th reaches 45 and plays it. Another 45 ticks
// reach 0, where the count stays instead of going negative, and the sound is not repeated.
TEST_F(GameTest, BeamCountdownSoundsAt45AndStopsAtZero) {
    Game* game = runningBattle();
    game->beamTicks = 120;
    audio->clearCalls();
    runTicks(game, 74);
    EXPECT_EQ(soundsPlayed("sound/S_Karthus.mp3"), 0);
    runTicks(game, 1);
    EXPECT_EQ(game->beamTicks, 45);
    EXPECT_EQ(soundsPlayed("sound/S_Karthus.mp3"), 1);
    runTicks(game, 45);
    EXPECT_EQ(game->beamTicks, 0);
    runTicks(game, 5);
    EXPECT_EQ(game->beamTicks, 0);
    EXPECT_EQ(soundsPlayed("sound/S_Karthus.mp3"), 1);
}

// Within a tick the killstreak objects run before the bullets. A bullet made by a killstreak
// object therefore runs in the same tick, and so does a bullet added while the bullets are being
// run. A killstreak object made by a bullet comes too late for its list and waits for the next
// tick.
TEST_F(GameTest, ObjectsMadeDuringATickRunInItWhenTheirListIsStillToCome) {
    Game* game = runningBattle();
    // No map ambience: the lists hold only what the test makes.
    gVar::game_conf[0] = 0;
    Journal journal;
    ProbeStreak* streak = ProbeStreak::create(game, "streak", journal);
    game->fighterLayer->addChild(streak);
    game->addStreakObject(streak);
    streak->onTick = [&](ProbeStreak& self) {
        self.onTick = nullptr;
        auto first = std::make_unique<ProbeBullet>(game, "bullet", journal);
        first->firstTick = [&] {
            // A later shot, a later killstreak object, an effect and a particle.
            game->addBullet(std::make_unique<ProbeBullet>(game, "second bullet", journal));
            ProbeStreak* late = ProbeStreak::create(game, "late streak", journal);
            game->fighterLayer->addChild(late);
            game->addStreakObject(late);
            game->createEffect(0, 0, "unlisted", "idle", true);
            game->createParticle(0, 0, "move", 0, nullptr, "bigText", "ready", 0, true);
        };
        game->addBullet(std::move(first));
    };
    runTicks(game, 1);
    // Read after the tick, yet equal to what the probes noted during it: the counter goes up
    // before the lists are run.
    const std::string t = std::to_string(game->tick);
    EXPECT_EQ(journal, (Journal{"streak " + t, "bullet " + t, "second bullet " + t}));
    // The effect ran its first frame; the particle ran and finished.
    ASSERT_EQ(game->effects.size(), 1u);
    EXPECT_FALSE(game->effects[0]->isFinished());
    for (const engine::RefPtr<Particle>& left : game->particles) EXPECT_NE(left->getPrefix(), "bigText");

    // In the second tick the late killstreak object has its place behind the first one and ahead
    // of both bullets, since order follows the list first and the time of adding second.
    journal.clear();
    runTicks(game, 1);
    const std::string next = std::to_string(game->tick);
    EXPECT_EQ(journal, (Journal{"streak " + next, "late streak " + next, "bullet " + next, "second bullet " + next}));
    // An unlisted prefix has two frames.
    EXPECT_TRUE(game->effects.empty());
}

// Ending an object only marks it; the list is tidied after the objects have run, so removing a
// does not make the loop step over b. The object c is ended by b before its turn and is skipped,
// which leaves b and d in the list. The ended ones are kept in the order a, c.
TEST_F(GameTest, AKillstreakObjectEndingItselfLeavesAtTheRemovalPassWithoutSkippingTheNext) {
    Game* game = runningBattle();
    Journal journal;
    std::vector<ProbeStreak*> objects;
    for (const char* name : {"a", "b", "c", "d"}) {
        objects.push_back(ProbeStreak::create(game, name, journal));
        game->fighterLayer->addChild(objects.back());
        game->addStreakObject(objects.back());
    }
    // A reference of the test's own, so that the parent can be checked after the object has left
    // the game's list.
    engine::RefPtr<ProbeStreak> watched = objects[0];
    objects[0]->onTick = [&](ProbeStreak& self) {
        self.end(true);
        // Still whole while its own tick runs.
        EXPECT_NE(self.getParent(), nullptr);
    };
    // One object ends another that has yet to run: that one runs no more.
    objects[1]->onTick = [&](ProbeStreak&) { objects[2]->end(false); };
    runTicks(game, 1);
    const std::string t = std::to_string(game->tick);
    EXPECT_EQ(journal, (Journal{"a " + t, "b " + t, "d " + t}));
    ASSERT_EQ(game->streakObjects.size(), 2u);
    EXPECT_EQ(game->streakObjects[0].get(), objects[1]);
    EXPECT_EQ(game->streakObjects[1].get(), objects[3]);
    EXPECT_EQ(watched->getParent(), nullptr);
    // The ended ones stay whole for whoever still points at them.
    ASSERT_EQ(game->endedStreakObjects.size(), 2u);
    EXPECT_EQ(game->endedStreakObjects[0].get(), objects[0]);
    EXPECT_EQ(game->endedStreakObjects[1].get(), objects[2]);
}

// The removal pass follows the bullets' run. The flag set in tick 1 is seen by the passes of ticks
// 1, 2 and 3, and the third takes the bullet out. It has then run three times: once to set the
// flag and twice more. The neighbour was flagged before tick 1, but that tick's pass is the first
// to see it too.
TEST_F(GameTest, ARemovedBulletRunsTwoMoreTicksAndLeavesWithItsDrawingAtTheThirdPass) {
    Game* game = runningBattle();
    Journal journal;
    auto bullet = std::make_unique<ProbeBullet>(game, "flagged", journal);
    // Taken before the bullet is moved into the game, and good only until the third pass destroys
    // it. That is why the runs are counted from the journal afterwards and not asked of the
    // bullet.
    ProbeBullet* flagged = bullet.get();
    flagged->firstTick = [flagged] { flagged->removed = true; };
    // Held by the test so that the drawing outlives the bullet and its missing parent can be
    // checked.
    engine::RefPtr<BulletDraw> tracer = BulletDraw::create();
    game->effectLayer->addChild(tracer.get());
    flagged->drawer = tracer;
    game->addBullet(std::move(bullet));
    // Its neighbour, flagged before it, leaves on the same pass.
    auto neighbour = std::make_unique<ProbeBullet>(game, "neighbour", journal);
    neighbour->removed = true;
    game->addBullet(std::move(neighbour));
    game->addBullet(std::make_unique<ProbeBullet>(game, "kept", journal));

    runTicks(game, 2);
    EXPECT_EQ(game->bullets.size(), 3u);
    runTicks(game, 1);
    ASSERT_EQ(game->bullets.size(), 1u);
    EXPECT_EQ(tracer->getParent(), nullptr);
    int flaggedTicks = 0;
    for (const std::string& entry : journal) flaggedTicks += entry.starts_with("flagged ") ? 1 : 0;
    EXPECT_EQ(flaggedTicks, 3);
    runTicks(game, 1);
    EXPECT_EQ(game->bullets.size(), 1u);
}

// Three effects start together, but the one made at frame 2 is already on its last frame and goes
// after one tick, while the two made at the start go after the second. Leaving the list also has
// to take the node out of its layer.
TEST_F(GameTest, FinishedEffectsAndParticlesLeaveTheTreeInOnePass) {
    Game* game = runningBattle();
    // No map ambience: the lists hold only what the test makes.
    gVar::game_conf[0] = 0;
    for (int i = 0; i < 2; ++i) game->createEffect(0, 0, "unlisted", "idle", true);
    game->createEffectAtFrame(0, 0, "unlisted", "idle", 2, true);
    for (int i = 0; i < 2; ++i) game->createParticle(0, 0, "move", 0, nullptr, "bigText", "ready", 0, true);
    engine::RefPtr<Effect> first = game->effects[0].get();
    engine::RefPtr<Particle> particle = game->particles.back().get();
    // The one started at frame 2 of 2 finishes on its first tick.
    runTicks(game, 1);
    EXPECT_EQ(game->effects.size(), 2u);
    for (const engine::RefPtr<Particle>& left : game->particles) EXPECT_NE(left->getPrefix(), "bigText");
    EXPECT_EQ(particle->getParent(), nullptr);
    runTicks(game, 1);
    EXPECT_TRUE(game->effects.empty());
    EXPECT_EQ(first->getParent(), nullptr);
    // What is left in the layer is the map's torch, made with the battle.
    EXPECT_EQ(game->effectLayer->getChildrenCount(), game->particles.size());
}

// Twenty frames would bring about ten ticks if the game were running. The second endGame is
// ignored: the win stands and there is still one banner. A match that has ended can't be paused
// either.
TEST_F(GameTest, PausedTicksStandStillAndEndedOnesRunNothing) {
    Game* game = runningBattle();
    game->createEffect(0, 0, "unlisted", "idle", true);
    game->togglePause();
    ASSERT_TRUE(game->paused);
    EXPECT_FALSE(game->aimer->isVisible());
    const int tick = game->tick;
    step(20);
    EXPECT_EQ(game->tick, tick);
    EXPECT_EQ(game->effects.size(), 1u);

    game->togglePause();
    EXPECT_FALSE(game->paused);
    // Resuming does not bring the aimer back by itself.
    EXPECT_FALSE(game->aimer->isVisible());
    runTicks(game, 1);

    game->endGame(true);
    game->endGame(false);
    EXPECT_TRUE(game->ended);
    EXPECT_TRUE(game->hud->won);
    EXPECT_EQ(bannersOnScene(), 1);
    const int endedAt = game->tick;
    step(20);
    EXPECT_EQ(game->tick, endedAt);
    game->togglePause();
    EXPECT_FALSE(game->paused);
}

// The first game is on the scene but startGame was not called. The second is started and has its
// leaving flag set by hand, which tests the flag without the scene change that destroy brings.
TEST_F(GameTest, PauseNeedsAStartedMatchThatIsNotBeingLeft) {
    Game* unstarted = Game::create();
    scene->addChild(unstarted);
    unstarted->togglePause();
    EXPECT_FALSE(unstarted->paused);

    Game* leaving = enterBattle();
    leaving->leaving = true;
    leaving->togglePause();
    EXPECT_FALSE(leaving->paused);
}

// destroy sets the flag at once, but the new scene is running only after the next frame, hence the
// step before it is looked up. FightLoading serves both directions, so isLoading tells that this
// one unloads.
TEST_F(GameTest, LeavingHandsOverToTheUnloadingScene) {
    Game* game = runningBattle();
    game->destroy();
    EXPECT_TRUE(game->leaving);
    step();
    auto* unloading = dynamic_cast<FightLoading*>(director->getRunningScene());
    ASSERT_NE(unloading, nullptr);
    EXPECT_FALSE(unloading->isLoading());
}

// The extra is set once the battle is running, so the shuffle is the work of a tick and not of
// entering. With six fighters, positions 0 to 2 end up in team 1 and 3 to 5 in team 2. Only the
// teams by position are checked, not which fighter stands where, apart from the player at 0.
TEST_F(GameTest, TeamShuffleKeepsThePlayerAndSplitsTheRest) {
    TMissionExtra extra;
    extra.shuffleTeams = true;
    setFighters({1, 1, 1, 2, 2, 2});
    Game* game = runningBattle();
    AI* player = game->player;
    MatchSettings::useExtra = &extra;
    runTicks(game, 1);
    EXPECT_EQ(game->units[0], player);
    EXPECT_EQ(player->team, 1);
    const std::vector<int> expected{1, 1, 1, 2, 2, 2};  // k = 3: positions 1, 2 team 1
    for (std::size_t i = 1; i < game->units.size(); ++i) EXPECT_EQ(game->units[i]->team, expected[i]) << i;
}

// Three ticks with the shuffle asked for and nobody to split: the player has to keep team 1.
TEST_F(GameTest, TeamShuffleWithOneFighterDoesNothing) {
    TMissionExtra extra;
    extra.shuffleTeams = true;
    setFighters({1});
    Game* game = runningBattle();
    MatchSettings::useExtra = &extra;
    runTicks(game, 3);
    EXPECT_EQ(game->player->team, 1);
}

// A point in map coordinates, the pixels by which the window is grown on each side, and whether
// the point counts as on screen.
struct ScreenCase {
    float x;
    float y;
    int margin;
    bool expected;
};

class GameScreenTest : public GameTest, public ::testing::WithParamInterface<ScreenCase> {};

// The arena at (-100, -50): map point (100, 50) is the window's corner.
TEST_P(GameScreenTest, OnScreenIsStrictInsideTheGrownWindow) {
    const ScreenCase c = GetParam();
    Game* game = enterBattle();
    game->arena->setPosition(-100, -50);
    const engine::Size win = director->getWinSize();
    // The cases below are worked out for a window of 854 by 480. With another size their edges
    // would mean nothing, so the test stops here.
    ASSERT_EQ(win.width, 854);
    ASSERT_EQ(win.height, 480);
    EXPECT_EQ(game->onScreen(c.x, c.y, c.margin), c.expected);
}

// A map point's place in the window is x - 100, y - 50. So 953 gives 853, inside, and 954 gives
// 854, on the edge and out. With a margin of 80 the left limit is -80: 21 gives -79 and passes, 20
// gives -80 and does not. With 300 the top limit is 780: 829 gives 779, 830 gives 780.
INSTANTIATE_TEST_SUITE_P(Edges, GameScreenTest,
                         ::testing::Values(ScreenCase{100, 50, 0, false},       // the corner itself
                                           ScreenCase{101, 51, 0, true},
                                           ScreenCase{953, 529, 0, true},
                                           ScreenCase{954, 300, 0, false},      // the right edge
                                           ScreenCase{500, 530, 0, false},      // the top edge
                                           ScreenCase{21, 300, 80, true},       // 79 px outside
                                           ScreenCase{20, 300, 80, false},      // 80 px outside
                                           ScreenCase{500, 829, 300, true},
                                           ScreenCase{500, 830, 300, false}));

// The window is grown by 100 pixels and its edge is outside, so -100 and 954 are silent while -99
// and 579 are heard.
TEST_F(GameTest, ScreenSoundsPlayWithin99PixelsOfTheWindow) {
    Game* game = enterBattle();
    game->arena->setPosition(0, 0);
    audio->clearCalls();
    game->playScreenSound("boom", -100, 200, false);
    game->playScreenSound("boom", 854 + 100, 200, false);
    EXPECT_EQ(soundsPlayed("sound/boom.mp3"), 0);
    game->playScreenSound("boom", -99, 200, false);
    game->playScreenSound("boom", 200, 480 + 99, false);
    EXPECT_EQ(soundsPlayed("sound/boom.mp3"), 2);
}

// Effects have a margin of 80 pixels and particles one of 300, both without the edge itself. The
// effects at -79 and, forced, at -5000 make two, the particle at -299 makes one. Counts are taken
// relative to the start because the map may bring objects of its own.
TEST_F(GameTest, OffScreenEffectsAndParticlesAreMadeOnlyWhenForced) {
    Game* game = enterBattle();
    game->arena->setPosition(0, 0);
    const std::size_t effects = game->effects.size();
    const std::size_t particles = game->particles.size();
    game->createEffect(-80, 100, "unlisted", "idle", false);
    game->createParticle(-300, 100, "text", 0, nullptr, "expText", "idle", 0, false);
    EXPECT_EQ(game->effects.size(), effects);
    EXPECT_EQ(game->particles.size(), particles);
    game->createEffect(-79, 100, "unlisted", "idle", false);
    game->createParticle(-299, 100, "text", 0, nullptr, "expText", "idle", 0, false);
    game->createEffect(-5000, 100, "unlisted", "idle", true);
    EXPECT_EQ(game->effects.size(), effects + 2);
    EXPECT_EQ(game->particles.size(), particles + 1);
}

// Sixty frames make the second: after 59 there is no dialog, and the 60th brings it with five open
// stages but not with six. The game is removed before the next round, which enters a battle of its
// own.
TEST_F(GameTest, TheShootingModeChoiceComesAfterOneSecondWhileFiveStagesOrFewerAreOpen) {
    for (const int open : {5, 6}) {
        gVar::stages.fill(-1);
        for (int stage = 0; stage < open; ++stage) gVar::push_stages(0);
        Game* game = enterBattle();
        auto choices = [game] {
            int count = 0;
            for (engine::Node* child : game->getChildren()) count += dynamic_cast<DialogMaxLvl*>(child) ? 1 : 0;
            return count;
        };
        step(59);
        EXPECT_EQ(choices(), 0) << open;
        step(1);
        EXPECT_EQ(choices(), open <= 5 ? 1 : 0) << open;
        game->removeFromParent();
    }
}

// The positions in the container are fixed: code that adds a layer to unitLayer or reorders it
// changes what this checks.
TEST_F(GameTest, FightersEffectsAndCorpsesShareTheArenaContainerInThatOrder) {
    Game* game = enterBattle();
    for (AI* fighter : game->units) EXPECT_EQ(fighter->getParent(), game->fighterLayer);
    const auto& layers = game->arena->unitLayer->getChildren();
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0], game->fighterLayer);
    EXPECT_EQ(layers[1], game->effectLayer);
    EXPECT_EQ(static_cast<void*>(layers[2]), static_cast<void*>(game->physWorld));
}

} // namespace
