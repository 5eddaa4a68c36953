#pragma once

#include <string>

#include "engine/Layer.h"

class Game;
class Stats_Guns;
class Unit;

// The battle's HUD: clock, scores, feeds and controls.
class Hud : public engine::Layer {
public:
    static Hud* Create(Game* game);
    using engine::Layer::init;
    bool init(Game* battle);
    // Places the battle's radar.
    void onEnter() override;

    // One clock second is this many ticks, so the 300 s clock runs out
    // after 7,800 ticks.
    static constexpr int ticksPerClockSecond = 26;
    static constexpr int matchSeconds = 300;

    // The per-tick update; also runs while the battle is paused.
    void EnterFrame();
    void setAmmoCount(Stats_Guns* gun);
    // The guns display; an empty hook.
    void setGuns(Stats_Guns*, Stats_Guns*) {}
    // The two sides' scores; the first and third arguments are not used.
    void setScoreBar(int, int left, int, int right);
    void setMsg(Unit* unit, const std::string& text);
    // The feed line of an objective or a juggernaut; draws nothing.
    void addCustomFeed(Unit* unit, const std::string& word);
    // Shows the respawn countdown digit; reset() hides it.
    void setRespawnText(const std::string& digit);
    void reset();

    // The match result, written when the match ends.
    bool won = false;
    // The match clock: ticks since the last clock second, and the clock
    // seconds left, below 0 in modes the time out does not end.
    int clockTicks = 0;
    int clockSeconds = matchSeconds;
    // The score bar is not drawn yet: the scores it shows and the bars'
    // shares in percent of the score limit.
    int leftScore = 0;
    int rightScore = 0;
    float leftScoreShare = 0;
    float rightScoreShare = 0;
    // The battle tutorial's two waits for the player's action.
    bool tutorialLatch1 = false;
    bool tutorialLatch2 = false;
    // The respawn countdown's sprite frame; empty while hidden.
    std::string respawnFrame;

private:
    void runClock();

    Game* game_ = nullptr;
};
