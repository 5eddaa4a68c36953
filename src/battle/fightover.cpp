/*
 * Shows the win or defeat banner and decides what follows it. onEnter builds the picture, title
 * and score board, then picks one of three exits: a timer to goPk after an arena match, a quit
 * button after another loss, or a progress report and a timer to dispear after another win. Both
 * exits add the next screen to the running scene and then remove the banner.
 */
#include "battle/fightover.h"

#include <array>
#include <string>

#include "battle/Game.h"
#include "battle/MatchSettings.h"
#include "core/SH.h"
#include "core/UT.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/ui/Button.h"
#include "frontend/shell/PK.h"
#include "frontend/shell/result.h"
#include "frontend/toolkit/DialogPKResult.h"

namespace {

constexpr const char* kBackground = "ui/result/failor/bg.png";
// The background is this wide and centred on any window.
constexpr float kBackgroundWidth = 854;
// Report steps for 1 to 4 open stages.
constexpr std::array<int, 4> kReportSteps{6, 12, 17, 22};

} // namespace

fightover* fightover::Create(Game* game, bool win) { return engine::createAutoreleased<fightover>(game, win); }

bool fightover::init(Game* battle, bool win) {
    if (!engine::Layer::init()) return false;
    game_ = battle;
    win_ = win;
    return true;
}

int fightover::reportStep(int openStages) {
    // The table starts at one open stage, hence the minus 1 below: 1 gives 6, 4 gives 22, while 0
    // or 5 gives 0.
    if (openStages < 1 || openStages > static_cast<int>(kReportSteps.size())) return 0;
    return kReportSteps[static_cast<std::size_t>(openStages - 1)];
}

void fightover::onEnter() {
    engine::Layer::onEnter();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    background = engine::Sprite::create(kBackground);
    background->setAnchorPoint({0, 0});
    // A window 800 wide shifts the picture to -27, so 27 are cut from either side.
    background->setPosition(-(kBackgroundWidth - win.width) / 2, 0);
    addChild(background);
    SH::playUISound(win_ ? "win" : "lost");
    engine::Sprite* title = engine::Sprite::create(win_ ? "ui/result/failor/title1.png" : "ui/result/failor/title.png");
    title->setPosition(win.width / 2, win.height - 33);
    addChild(title);
    if (game_ && game_->matchRules) game_->matchRules->showScores(background, 293, 336);

    // Tested before the result, so a lost arena match also moves on by timer and gets no quit
    // button.
    if (MatchSettings::matchType == MatchSettings::arenaMatch) {
        scheduleOnce(&fightover::goPk, pkDelay);
    } else if (!win_) {
        // No timer: the banner waits for the player.
        auto* quit = engine::ui::Button::create("ui/result/pause/quit1.png", "ui/result/pause/quit2.png");
        quit->setName("quit");
        quit->setPosition(win.width / 2, 45);
        quit->addClickEventListener([this](engine::Ref*) { dispear(0); });
        addChild(quit);
    } else {
        sendProgressReport();
        scheduleOnce(&fightover::dispear, resultDelay);
    }
}

void fightover::onExit() {
    engine::Layer::onExit();
    // Drops the cache's hold on the background, so it does not stay there between battles; the
    // next banner loads it again.
    engine::TextureCache::getInstance()->removeTextureForKey(kBackground);
}

void fightover::sendProgressReport() const {
    const int step = reportStep(gVar::getStageSize());
    // Nothing is sent for user id 0 or when the number of open stages has no step.
    if (gVar::user_id != 0 && step != 0) UT::visitUrl("type=15&step=" + std::to_string(step));
}

void fightover::goPk(float) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    DialogPKResult* dialog = DialogPKResult::Create(gVar::user_id, PK::rank_id, PK::dest_user_id, PK::dest_rank_id,
                                                    win_, PK::name, PK::dest_name);
    if (scene && dialog) {
        dialog->setAnchorPoint({0, 0});
        // Goes on the scene, not on the banner, because the banner and its children are removed
        // next.
        scene->addChild(dialog, ZOrder::kDialog);
    }
    removeFromParentAndCleanup(true);
}

void fightover::dispear(float) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (result* screen = scene ? result::Create(game_, win_) : nullptr) scene->addChild(screen, ZOrder::kStatusDialog);
    // Comes last because removal can destroy this object, and game_ and win_ are read above. It
    // also runs when no screen could be made.
    removeFromParentAndCleanup(true);
}
