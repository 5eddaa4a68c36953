#include <gtest/gtest.h>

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
#include "host/HostRunner.h"
#include "host/HostScript.h"

namespace {

// Records the hooks the host calls, and starts a scene as a game would.
class RecordingDelegate : public engine::Application {
public:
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
        scene->schedule([this](float) { ++frames_; }, 0, "count frames");
        director->runWithScene(scene);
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
        options.assetsDir = temp.path().string();
        options.dataDir = temp / "data";
    }
    void TearDown() override {
        engine::FileUtils::getInstance()->reset();
        engine::UserDefault::getInstance()->reset();
    }

    int run(const std::string& scriptText = "", bool launches = true) {
        const HostScript script = HostScript::parse(scriptText);
        EXPECT_TRUE(script.ok()) << script.error();
        HostRunner runner(options, script.steps(), out, err);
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
    EXPECT_EQ(frames, 300);
    EXPECT_EQ(out.str(), "frame 1: scene engine::Scene [engine::Layer]\n");
    EXPECT_EQ(err.str(), "");
    // Shut down on the way out.
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
}

TEST_F(HostRunnerTest, RunsTheRequestedFrames) {
    options.frames = 7;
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
    options.assetsDir = temp / "nowhere";
    options.defaultAssetDirs = {temp.path().string()};
    EXPECT_EQ(run(), HostRunner::kExitUsage);
    EXPECT_NE(err.str().find("the asset folder " + temp / "nowhere" + " does not exist"), std::string::npos);
    EXPECT_TRUE(calls.empty());
}

TEST_F(HostRunnerTest, AnUnusableDataFolderIsAUsageError) {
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

} // namespace
