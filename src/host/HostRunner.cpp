/*
 * Carries one game run from the folder checks to the engine's teardown and turns the outcome into
 * an exit status. run() prepares the paths, then play() launches the delegate, steps one frame and
 * hands the loop to the battle or to the script runner. Script failures travel as text, where an
 * empty text means success. Once the folders are accepted, shutDown() follows whatever status
 * play() returned, because the engine's state lives in shared instances and not in this object.
 */
#include "host/HostRunner.h"

#include <filesystem>
#include <string>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/InputInjector.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "host/HostBattleLog.h"
#include "host/HostClassName.h"
#include "host/HostFrameLoop.h"
#include "host/HostScriptRunner.h"

namespace {

constexpr const char* kSettingsFile = "UserDefault.xml";

// The error_code overload makes a path that cannot be examined count as no folder instead of
// throwing.
bool isFolder(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

} // namespace

HostRunner::HostRunner(HostOptions options, std::vector<HostStep> steps, std::ostream& out, std::ostream& err,
                       HostBattleHooks battle)
    : options_(std::move(options)), steps_(std::move(steps)), out_(out), err_(err), battle_(std::move(battle)) {}

int HostRunner::run(std::unique_ptr<engine::Application> app) {
    if (!app) {
        err_ << "game-host: the game library made no application\n";
        return kExitFailed;
    }
    // Nothing has been launched at this point, so a bad folder returns without shutDown().
    if (!prepareFolders()) return kExitUsage;
    const int status = play(*app);
    shutDown();
    app.reset();
    // Drained after the delegate is gone, so objects autoreleased during the teardown are let go
    // too.
    engine::AutoreleasePool::shared().drain();
    return status;
}

// The first setting present wins: with both a frame count and seconds given, the seconds are
// ignored.
std::optional<std::uint64_t> HostRunner::frameLimit() const {
    if (options_.frames) return options_.frames;
    if (options_.seconds) return HostFrameLoop::framesFor(*options_.seconds);
    if (options_.battleStage) return HostFrameLoop::framesFor(HostOptions::kBattleSeconds);
    // Without a limit a script runs to its end.
    if (!options_.scriptPath.empty()) return std::nullopt;
    return HostFrameLoop::framesFor(kDefaultSeconds);
}

bool HostRunner::prepareFolders() {
    std::vector<std::string> searchPath;
    // A folder the user named must exist, and it enters the list ahead of the defaults.
    if (!options_.assetsDir.empty()) {
        if (!isFolder(options_.assetsDir)) {
            err_ << "game-host: the asset folder " << options_.assetsDir << " does not exist\n";
            return false;
        }
        searchPath.push_back(options_.assetsDir);
    }
    // Default folders come from the build; one it did not make is left out.
    for (const std::string& dir : options_.defaultAssetDirs)
        if (isFolder(dir)) searchPath.push_back(dir);
    auto* files = engine::FileUtils::getInstance();
    files->setSearchPaths(searchPath);
    if (!files->setWritablePath(options_.dataDir)) {
        err_ << "game-host: the data folder " << options_.dataDir << " cannot be used\n";
        return false;
    }
    // The settings path is built from the writable path, so setWritablePath() has to succeed
    // first.
    engine::UserDefault::getInstance()->setFilePath(files->getWritablePath() + kSettingsFile);
    return true;
}

void HostRunner::logScenesFrom(const HostFrameLoop& loop) {
    engine::Director::getInstance()->setSceneChangeListener([this, &loop](engine::Scene*, engine::Scene* next) {
        out_ << "frame " << loop.currentFrame() << ": scene " << HostClassName::describeScene(next) << std::endl;
    });
}

int HostRunner::play(engine::Application& app) {
    if (!options_.serverUrl.empty())
        engine::Log::info("game server: " + options_.serverUrl + " (from " + options_.serverSource + ")");
    HostFrameLoop loop(frameLimit(), options_.realtime);
    // Installed before the launch, so scene changes during it and in the first frame are reported
    // too.
    if (options_.logScenes) logScenesFrom(loop);
    app.initGLContextAttrs();
    if (!app.applicationDidFinishLaunching()) {
        err_ << "game-host: the game did not finish launching\n";
        return kExitFailed;
    }
    // The first frame puts the launch scene on stage before the script looks for it.
    loop.step();
    if (options_.battleStage) {
        if (!battle_.start) {
            err_ << "game-host: this game has no battle to start\n";
            return kExitFailed;
        }
        std::string problem;
        // The summary is printed before the script's problem is judged, so a failing script still
        // leaves the battle's result in the output.
        out_ << HostBattle(options_, battle_).run(loop, steps_, problem) << std::endl;
        return scriptDone(problem) ? kExitDone : kExitFailed;
    }
    HostBattleLog battleLog(battle_.status, out_);
    if (battle_.status) loop.setFrameObserver([&battleLog] { battleLog.afterFrame(); });
    if (!scriptDone(HostScriptRunner(loop).run(steps_))) return kExitFailed;
    // With a limit set, a script that ends early does not end the run: the remaining frames are
    // still played.
    loop.runToLimit();
    return kExitDone;
}

bool HostRunner::scriptDone(const std::string& problem) {
    if (problem.empty()) return true;
    err_ << "game-host: script " << options_.scriptPath << ", " << problem << "\n";
    return false;
}

void HostRunner::shutDown() {
    // Requests in flight hold callbacks into the game; they go before the scenes do.
    engine::HttpClient::getInstance()->shutdown();
    engine::InputInjector::shared().reset();
    engine::Director::getInstance()->reset();
}
