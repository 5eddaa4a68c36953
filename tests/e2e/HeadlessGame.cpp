/*
 * Runs the game inside a test process, advancing it one frame at a time. The constructor sets up
 * the random source, the asset paths and a temporary data folder, then launches the application.
 * Starting, stepping and leaving a battle run frames until a condition holds or a frame budget is
 * spent, so a stuck game gives a failed result and not an endless wait. The engine's singletons
 * outlive the object, so the destructor has to reset them before another game can boot.
 */
#include "HeadlessGame.h"

#include <cstdlib>
#include <string>

#include "PlayerStateReset.h"
#include "battle/FightLoading.h"
#include "battle/Game.h"
#include "content/Stats_Missions.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/InputInjector.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "frontend/shell/HomeScene.h"

namespace e2e {

namespace {

// Goes with frameSeconds: 10 * 60 is 600 frames, ten seconds of game time however long they really
// take.
constexpr int kFramesPerSecond = 60;
// The entry scene loads after a second; the loading scene starts after two
// and the start banner plays for a few more.
constexpr int kBootFrames = 10 * kFramesPerSecond;
constexpr int kStartFrames = 20 * kFramesPerSecond;
constexpr int kLeaveFrames = 10 * kFramesPerSecond;

// glibc starts lrand48 from an all-zero state.
void drawsAsAtProcessStart() {
    // srand48 can't produce this state, as it sets the low 16 bits to a fixed nonzero value.
    // seed48 sets all 48 bits.
    unsigned short state[3] = {0, 0, 0};
    seed48(state);
}

std::filesystem::path makeDataDir() {
    // mkdtemp writes the final name over the X's, so it needs a writable string. An empty path
    // reports failure, and the constructor then stops before booting.
    std::string pattern = (std::filesystem::temp_directory_path() / "headless-game-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

bool frontEndRuns() {
    return dynamic_cast<HomeScene*>(engine::Director::getInstance()->getRunningScene()) != nullptr;
}

bool battleTicks() {
    const Game* running = HeadlessGame::battle();
    return running && running->tick > 0;
}

} // namespace

HeadlessGame::HeadlessGame() : dataDir_(makeDataDir()) {
    drawsAsAtProcessStart();
    auto* files = engine::FileUtils::getInstance();
    files->setSearchPaths({GAME_ASSETS_DIR, GAME_GENERATED_ASSETS_DIR});
    if (dataDir_.empty() || !files->setWritablePath(dataDir_.string())) return;
    // Set before the launch, so that the application finds its settings in this game's own folder.
    engine::UserDefault::getInstance()->setFilePath((dataDir_ / "UserDefault.xml").string());
    app_.reset(game_createApplication());
    app_->initGLContextAttrs();
    if (!app_->applicationDidFinishLaunching()) return;
    booted_ = runUntil(kBootFrames, game_bootFinished);
}

HeadlessGame::~HeadlessGame() {
    // The battle goes first, while the director and the caches it may still use are in place.
    game_releaseBattle();
    engine::HttpClient::getInstance()->shutdown();
    engine::InputInjector::shared().reset();
    engine::Director::getInstance()->reset();
    app_.reset();
    engine::AutoreleasePool::shared().drain();
    engine::SpriteFrameCache::getInstance()->reset();
    engine::TextureCache::getInstance()->reset();
    engine::skeleton::SkeletonFactory::getInstance()->reset();
    engine::UserDefault::getInstance()->reset();
    engine::Log::forgetWarnedKeys();
    // The next game's boot is seen to finish by the mission table it builds.
    Stats_Missions::clear();
    testsupport::clearPlayerState();
    // The overload with an error code does not throw on a file error, which in a destructor would
    // end the program.
    std::error_code ignored;
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ignored);
}

Game* HeadlessGame::startBattle(const GameBattleSetup& setup, long seed) {
    if (!booted_) return nullptr;
    // Seeding after the boot keeps the number of draws made while booting from affecting the
    // battle.
    srand48(seed);
    game_startBattle(setup);
    return runUntil(kStartFrames, battleTicks) ? battle() : nullptr;
}

Game* HeadlessGame::battle() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* found = dynamic_cast<Game*>(child)) return found;
    return nullptr;
}

bool HeadlessGame::stepTick(const Game& battle) {
    // A tick may take several frames, so this waits for the counter to change, for at most 60
    // frames.
    const int before = battle.tick;
    for (int frame = 0; frame < kFramesPerSecond; ++frame) {
        stepFrame();
        if (battle.tick != before) return true;
    }
    return false;
}

bool HeadlessGame::leaveBattle(Game& battle) {
    // The battle may be freed while the frames run, so it is not touched after this call.
    battle.destroy();
    return runUntil(kLeaveFrames, frontEndRuns);
}

void HeadlessGame::stepFrame() { engine::Director::getInstance()->mainLoop(frameSeconds); }

bool HeadlessGame::runUntil(int frames, bool (*done)()) {
    for (int frame = 0; frame < frames; ++frame) {
        // Testing first means a condition already met costs no frame. The test after the loop
        // counts the last frame's effect.
        if (done()) return true;
        stepFrame();
    }
    return done();
}

} // namespace e2e
