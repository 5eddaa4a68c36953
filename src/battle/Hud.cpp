#include "battle/Hud.h"

#include "battle/Game.h"
#include "battle/MatchSettings.h"
#include "battle/Radar.h"

Hud* Hud::Create(Game* game) { return engine::createAutoreleased<Hud>(game); }

bool Hud::init(Game* battle) {
    if (!engine::Layer::init()) return false;
    game_ = battle;
    return true;
}

void Hud::onEnter() {
    engine::Layer::onEnter();
    if (game_->radar && !game_->radar->getParent()) addChild(game_->radar);
}

// The clock runs while paused too; the feeds are not built yet.
void Hud::EnterFrame() {
    if (game_->leaving) return;
    runClock();
}

// From 0 on, every clock second asks the match rules whether time is up.
void Hud::runClock() {
    if (clockTicks < ticksPerClockSecond - 1) {
        ++clockTicks;
        return;
    }
    clockTicks = 0;
    --clockSeconds;
    if (clockSeconds <= 0 && game_->matchRules) game_->matchRules->checkEndGame();
}

void Hud::setAmmoCount(Stats_Guns* gun) { static_cast<void>(gun); }

namespace {

// A limit of 0 shows an empty bar.
float shareOfLimit(int score) {
    if (MatchSettings::useScore == 0) return 0;
    return static_cast<float>(score) / static_cast<float>(MatchSettings::useScore) * 100;
}

} // namespace

void Hud::setScoreBar(int, int left, int, int right) {
    leftScore = left;
    rightScore = right;
    leftScoreShare = shareOfLimit(left);
    rightScoreShare = shareOfLimit(right);
}

// A hook that shows nothing.
void Hud::setMsg(Unit* unit, const std::string& text) {
    static_cast<void>(unit);
    static_cast<void>(text);
}

void Hud::addCustomFeed(Unit* unit, const std::string& word) {
    static_cast<void>(unit);
    static_cast<void>(word);
}

// The frame is not drawn yet.
void Hud::setRespawnText(const std::string& digit) { respawnFrame = "respawn" + digit + ".png"; }

void Hud::reset() { respawnFrame.clear(); }
