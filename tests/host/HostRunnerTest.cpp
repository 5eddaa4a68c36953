/*
 * Runs HostRunner inside the test process with a small recording game and checks the exit code,
 * both output streams, the hooks that were called and the number of frames. A test fills
 * `options`, calls run() and then reads what the game and the streams recorded. Battle tests add
 * FakeBattle, whose hooks read the same frame counter that the game's scene advances, so boot,
 * start and end of a match are all counted in frames. The expected numbers rest on 60 frames to a
 * virtual second.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "HostTempDir.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "host/HostFrameLoop.h"
#include "host/HostRunner.h"
#include "host/HostScript.h"

namespace {

// Records the hooks the host calls, and starts a scene as a game would.
class RecordingDelegate : public engine::Application {
public:
    // Keeps references to the fixture's list and counter, because run() gives the delegate away
    // and the test reads the results afterwards.
    RecordingDelegate(std::vector<std::string>& calls, int& frames, bool launches)
        : calls_(calls), frames_(frames), launches_(launches) {}

    void initGLContextAttrs() override { calls_.push_back("initGLContextAttrs"); }
    bool applicationDidFinishLaunching() override {
        calls_.push_back("applicationDidFinishLaunching");
        auto* director = engine::Director::getInstance();
        director->setOpenGLView(engine::GLView::createWithRect("test", {0, 0, 854, 480}));
        director->getOpenGLView()->setDesignResolutionSize(800, 480, engine::ResolutionPolicy::FixedHeight);
        auto* scene = engine::Scene::create();
        scene->addChild(engine::Layer::create());
        // An interval of 0 fires on every frame, which makes `frames` the number of frames the
        // scene has run.
        scene->schedule([this](float) { ++frames_; }, 0, "count frames");
        director->runWithScene(scene);
        // A refused launch is reported only after the scene was handed to the director, so the
        // failing case also shows that the host clears up a half-started game.
        return launches_;
    }
    void applicationDidEnterBackground() override { calls_.push_back("background"); }
    void applicationWillEnterForeground() override { calls_.push_back("foreground"); }

private:
    std::vector<std::string>& calls_;
    int& frames_;
    bool launches_;
};

class HostRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The temporary folder itself serves as the asset folder, since a named one has to exist.
        // The data folder is only named here, not created.
        options.assetsDir = temp.path().string();
        options.dataDir = temp / "data";
    }
    void TearDown() override {
        // Both objects are shared by the whole process, so without the resets one test's search
        // paths and settings would reach the next.
        engine::FileUtils::getInstance()->reset();
        engine::UserDefault::getInstance()->reset();
    }

    // The script comes in as text; options.scriptPath is never opened here, it only tells the host
    // that there is a script and what to call it in messages.
    int run(const std::string& scriptText = "", bool launches = true, HostBattleHooks battle = {}) {
        const HostScript script = HostScript::parse(scriptText);
        EXPECT_TRUE(script.ok()) << script.error();
        HostRunner runner(options, script.steps(), out, err, std::move(battle));
        return runner.run(std::make_unique<RecordingDelegate>(calls, frames, launches));
    }

    HostTempDir temp;
    HostOptions options;
    std::ostringstream out;
    std::ostringstream err;
    std::vector<std::string> calls;
    int frames = 0;
};

TEST_F(HostRunnerTest, LaunchesThenRunsFiveSecondsByDefault) {
    options.logScenes = true;
    EXPECT_EQ(run(), HostRunner::kExitDone);
    const std::vector<std::string> expected{"initGLContextAttrs", "applicationDidFinishLaunching"};
    EXPECT_EQ(calls, expected);
    // Five seconds at 60 frames each.
    EXPECT_EQ(frames, 300);
    // Scenes are logged when they change, not on every frame: 300 frames give a single line.
    EXPECT_EQ(out.str(), "frame 1: scene engine::Scene [engine::Layer]\n");
    EXPECT_EQ(err.str(), "");
    // Shut down on the way out.
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
}

TEST_F(HostRunnerTest, RunsTheRequestedFrames) {
    options.frames = 7;
    // The script needs only 3 frames (0.05 s), yet the run goes on to the seventh.
    EXPECT_EQ(run("wait 0.05\n"), HostRunner::kExitDone);
    EXPECT_EQ(frames, 7);
}

TEST_F(HostRunnerTest, RunsTheRequestedSeconds) {
    options.seconds = 0.5;
    EXPECT_EQ(run(), HostRunner::kExitDone);
    EXPECT_EQ(frames, 30);
}

TEST_F(HostRunnerTest, WithoutALimitAScriptRunsToItsEnd) {
    options.scriptPath = "steps.txt";
    EXPECT_EQ(run("wait 0.05\n"), HostRunner::kExitDone);
    // The first frame, then the script's three.
    EXPECT_EQ(frames, 4);
}

TEST_F(HostRunnerTest, SearchesTheNamedAssetFolderFirstThenTheDefaultsThatExist) {
    for (const char* dir : {"named", "repository", "generated"}) std::filesystem::create_directory(temp / dir);
    options.assetsDir = temp / "named";
    // "not built" is never created and must be missing from the search paths, without an error.
    options.defaultAssetDirs = {temp / "repository", temp / "not built", temp / "generated"};
    EXPECT_EQ(run(), HostRunner::kExitDone);
    const std::vector<std::string> expected{temp / "named/", temp / "repository/", temp / "generated/"};
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(), expected);
}

TEST_F(HostRunnerTest, WithoutANamedAssetFolderSearchesTheDefaults) {
    options.assetsDir.clear();
    options.defaultAssetDirs = {temp.path().string()};
    EXPECT_EQ(run(), HostRunner::kExitDone);
    const std::vector<std::string> expected{temp.path().string() + "/"};
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(), expected);
}

TEST_F(HostRunnerTest, UsesTheDataFolder) {
    EXPECT_EQ(run(), HostRunner::kExitDone);
    auto* files = engine::FileUtils::getInstance();
    EXPECT_EQ(files->getWritablePath(), temp / "data/");
    EXPECT_EQ(engine::UserDefault::getInstance()->getFilePath(), temp / "data/UserDefault.xml");
}

TEST_F(HostRunnerTest, AMissingAssetFolderIsAUsageError) {
    // A named folder that is missing is an error even though the default folder exists; only
    // missing defaults are passed over.
    options.assetsDir = temp / "nowhere";
    options.defaultAssetDirs = {temp.path().string()};
    EXPECT_EQ(run(), HostRunner::kExitUsage);
    EXPECT_NE(err.str().find("the asset folder " + temp / "nowhere" + " does not exist"), std::string::npos);
    // The folders are checked before the game is touched, so not even its first hook has run.
    EXPECT_TRUE(calls.empty());
}

TEST_F(HostRunnerTest, AnUnusableDataFolderIsAUsageError) {
    // A plain file stands where the folder should be, so no folder can be created there.
    std::ofstream(temp / "file") << "not a folder";
    options.dataDir = temp / "file";
    EXPECT_EQ(run(), HostRunner::kExitUsage);
    EXPECT_NE(err.str().find("the data folder " + temp / "file" + " cannot be used"), std::string::npos);
    EXPECT_TRUE(calls.empty());
}

TEST_F(HostRunnerTest, AFailedLaunchFails) {
    EXPECT_EQ(run("", false), HostRunner::kExitFailed);
    EXPECT_NE(err.str().find("the game did not finish launching"), std::string::npos);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
}

TEST_F(HostRunnerTest, AFailingStepFailsTheRun) {
    options.scriptPath = "steps.txt";
    EXPECT_EQ(run("wait 0.1\ntap-node start\n"), HostRunner::kExitFailed);
    EXPECT_EQ(err.str(),
              "game-host: script steps.txt, line 2: tap-node start: no node named 'start' on the running scene\n");
}

// A game whose boot takes `bootFrames` frames and whose match, once
// started, ends after `matchFrames` more (never when 0).
struct FakeBattle {
    FakeBattle(int boot, int match) : bootFrames(boot), matchFrames(match) {}

    int bootFrames;
    int matchFrames;
    // Negative until the start hook runs; status() uses it to tell a game still booting from a
    // running match.
    int startedAtFrame = -1;
    std::vector<std::string> calls;
    // The first number drawn from the shared drand48 generator at the start, which shows how it
    // was seeded.
    double firstDraw = 0;

    // The hooks hold on to this object and to `frames`, so both must outlive the run.
    HostBattleHooks hooks(const int& frames) {
        HostBattleHooks battle;
        battle.bootFinished = [this, &frames] { return frames >= bootFrames; };
        battle.start = [this, &frames](int stage, int difficulty, int openStages) {
            calls.push_back("start " + std::to_string(stage) + " " + std::to_string(difficulty) + " " +
                            std::to_string(openStages));
            firstDraw = drand48();
            startedAtFrame = frames;
        };
        battle.status = [this, &frames] {
            HostBattleStatus status;
            // Before the start this returns an untouched status, which the summary prints as
            // mode=none, map=none and a score of 0:0.
            if (startedAtFrame < 0) return status;
            status.running = true;
            // One tick for every two frames, rounded down, so that ticks and frames cannot be
            // mixed up unnoticed.
            status.ticks = (frames - startedAtFrame) / 2;
            status.ended = matchFrames != 0 && frames - startedAtFrame >= matchFrames;
            // Already set while the match is running, so a summary with result=none proves that
            // the host looks at `ended` first.
            status.won = true;
            status.ownScore = 12;
            status.otherScore = 9;
            status.mode = "tdm";
            status.map = "construction";
            return status;
        };
        battle.release = [this] { calls.push_back("release"); };
        return battle;
    }
};

TEST_F(HostRunnerTest, ABattleStartsAfterTheBootSeededAndEndsTheRunWithItsSummary) {
    options.battleStage = 60;
    options.difficulty = 2;
    options.openStages = 5;
    options.seed = 77;
    FakeBattle battle(61, 100);

    EXPECT_EQ(run("", true, battle.hooks(frames)), HostRunner::kExitDone);

    // Seeding again and drawing once gives the same number only if the host seeded with 77 and
    // nothing drew from the generator before the start hook did.
    srand48(77);
    EXPECT_EQ(battle.firstDraw, drand48());
    EXPECT_EQ(battle.calls, (std::vector<std::string>{"start 60 2 5", "release"}));
    EXPECT_EQ(battle.startedAtFrame, 61);
    // 61 frames of boot and 100 of match. The summary's 50 ticks are those 100 frames halved.
    EXPECT_EQ(frames, 161);
    EXPECT_EQ(out.str(), "battle stage=60 mode=tdm map=construction result=win ticks=50 score=12:9\n");
}

TEST_F(HostRunnerTest, ABattleScriptRunsFromTheStartAndTheRunEndsWithTheMatch) {
    options.battleStage = 60;
    options.scriptPath = "steps.txt";
    FakeBattle battle(61, 100);

    // The script outlasts the match, so the run ends right after it.
    EXPECT_EQ(run("wait 2\n", true, battle.hooks(frames)), HostRunner::kExitDone);

    EXPECT_EQ(battle.startedAtFrame, 61);
    // The script's 2 s are 120 frames counted from the start at 61, which gives 181 and 60 ticks.
    // The match was over at frame 161, but the script still plays to its end.
    EXPECT_EQ(frames, 181);
    EXPECT_EQ(out.str(), "battle stage=60 mode=tdm map=construction result=win ticks=60 score=12:9\n");
}

TEST_F(HostRunnerTest, AFailingBattleScriptStopsTheRunAfterTheSummary) {
    options.battleStage = 60;
    options.scriptPath = "steps.txt";
    FakeBattle battle(61, 100);

    EXPECT_EQ(run("wait 0.5\nexpect-node clock\n", true, battle.hooks(frames)), HostRunner::kExitFailed);

    // The failing step comes 30 frames after the start at 61. The match needs 100, so its result
    // is still open, and 30 frames make 15 ticks.
    EXPECT_EQ(frames, 91);
    EXPECT_EQ(out.str(), "battle stage=60 mode=tdm map=construction result=none ticks=15 score=12:9\n");
    EXPECT_EQ(err.str(), "game-host: script steps.txt, line 2: expect-node clock: no node named 'clock' on the "
                         "running scene\n");
    // Difficulty 1 and 60 open stages are the defaults, as the test sets neither. Release is
    // called after a failure too.
    EXPECT_EQ(battle.calls, (std::vector<std::string>{"start 60 1 60", "release"}));
}

TEST_F(HostRunnerTest, ABattleCutByTheFrameLimitHasNoResult) {
    options.battleStage = 3;
    options.frames = 100;
    FakeBattle battle(61, 0);

    EXPECT_EQ(run("", true, battle.hooks(frames)), HostRunner::kExitDone);

    EXPECT_EQ(frames, 100);
    // The match has run 39 of the 100 frames, which halve to 19 ticks.
    EXPECT_EQ(out.str(), "battle stage=3 mode=tdm map=construction result=none ticks=19 score=12:9\n");
}

TEST_F(HostRunnerTest, ABattleWhoseBootOutlastsTheLimitNeverStarts) {
    options.battleStage = 0;
    options.seconds = 0.5;
    FakeBattle battle(61, 10);

    EXPECT_EQ(run("", true, battle.hooks(frames)), HostRunner::kExitDone);

    // Half a second is 30 frames, fewer than the 61 of the boot. The game is still released
    // although no match was started.
    EXPECT_EQ(battle.calls, (std::vector<std::string>{"release"}));
    EXPECT_EQ(out.str(), "battle stage=0 mode=none map=none result=none ticks=0 score=0:0\n");
}

TEST_F(HostRunnerTest, ABattleLastsAtMostTheBattleSecondsWithoutALimit) {
    options.battleStage = 1;
    // Boots after one frame and never ends its match, so only the host's own limit can stop the
    // run.
    FakeBattle battle(1, 0);

    EXPECT_EQ(run("", true, battle.hooks(frames)), HostRunner::kExitDone);

    EXPECT_EQ(static_cast<std::uint64_t>(frames), HostFrameLoop::framesFor(HostOptions::kBattleSeconds));
}

} // namespace
