#pragma once

#include <array>
#include <string>

#include "engine/Label.h"
#include "engine/MenuItemImage.h"
#include "engine/Node.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"

enum JoystickEnum : int;

class Game;
class JoyFireLayer;
class Joystick;
class NumNode;
class Stats_Guns;
class Unit;

// One half of an aim code: "1" for a negative offset, "2" otherwise, then
// the magnitude in three digits (stopping at 999).
std::string getSpe00Str(int v);
// The fire layer's aim offset as the eight-digit code the fighter reads.
int aimCode(int dx, int dy);

// The battle's head-up display: the sticks and buttons, the player's health,
// armour and ammunition, the score bar, the match clock and the respawn
// digit. Its elements exist once it has entered the stage; the rest of the
// battle writes into them through the setters and the open fields.
class Hud : public engine::Node {
public:
    static constexpr int kMeleeButtonTag = 991;
    static constexpr int kFirstStageHandTag = 9991;
    static constexpr int matchSeconds = 300;
    // One clock second is this many ticks, not the 30 of a battle second.
    static constexpr int ticksPerClockSecond = 26;
    // Ticks a respawn digit stays up unless renewed.
    static constexpr int kRespawnDigitTicks = 90;
    static constexpr float kLowHealthShare = 0.3f;
    static constexpr std::uint8_t kBloodyScreenOpacity = 100;

    static Hud* Create(Game* game);
    using engine::Node::init;
    bool init(Game* battle);
    void onEnter() override;

    // The per-tick update; also runs while the battle is paused.
    void EnterFrame();
    void setAmmoCount(Stats_Guns* gun);
    // The guns display; an empty hook.
    void setGuns(Stats_Guns*, Stats_Guns*) {}
    // The two sides' scores; the first and third arguments are not used.
    void setScoreBar(int, int left, int, int right);
    // Shows the respawn countdown digit; reset() hides it.
    void setRespawnText(const std::string& digit);
    // The head panel shows the armour group while armour is left, else the
    // health group; both groups' labels and bars are written.
    void showHealth(float health, float maxHealth, float armour, float maxArmour);
    // The streak points gathered and the bar toward the killstreak's cost.
    void showStreak(int points, float cost);
    void reset();
    void setbloodyscreen();
    // 0x99CCFF the player's fighter, 0x6699FF team 1, 0xFF6600 anyone else.
    unsigned int getUnitColour(Unit* unit) const;
    // The feeds draw nothing.
    void addKillFeed(Unit* victim, Unit* killer, Stats_Guns* gun);
    void processFeed() {}
    void addCustomFeed(Unit*, const std::string&) {}
    void setMsg(Unit*, const std::string&) {}

    // The controls' handlers.
    void onDirection(JoystickEnum dir, bool touching);
    void onFire(float code);
    void onNewFire(float code);
    void switchShotMode(engine::Ref* sender);
    // 1 manual aim with the fire area, 0 automatic aim with the fire stick:
    // the layers, the aimer, the mode button and the saved mode.
    void setShotMode(int mode);
    void swapGun(engine::Ref* sender);
    void ReleaseSkill(const std::string& name);
    void JumpDo(engine::Ref* sender);
    void pauseAction();
    void onDoubleClick() {}
    // The buttons' listeners.
    void holdMeleeButton(engine::ui::Widget::TouchEventType type);
    void pressSwapButton(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void pressKillstreakButton(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void pressJumpButton(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // The tutorial's swap step: the door opens, the next talk follows.
    void openTutorialDoor(float dt);
    void onSwapTalkClosed();

    // The clock text of a count of clock seconds, "04:59" for 299.
    static std::string clockText(int seconds);
    // The battle music of a map for a difficulty.
    static std::string musicOf(const std::string& mapAsset, int difficulty);

    Joystick* moveStick = nullptr;
    engine::Label* clockLabel = nullptr;
    int clockTicks = 0;
    int clockSeconds = matchSeconds;
    engine::Label* healthShadowLabel = nullptr;
    engine::Label* healthLabel = nullptr;
    engine::ProgressTimer* healthBar = nullptr;
    engine::Label* armourShadowLabel = nullptr;
    engine::Label* armourLabel = nullptr;
    engine::ProgressTimer* armourBar = nullptr;
    engine::Label* clipShadowLabel = nullptr;
    engine::Label* reserveShadowLabel = nullptr;
    engine::Label* clipLabel = nullptr;
    engine::Label* reserveLabel = nullptr;
    engine::ProgressTimer* ammoBar = nullptr;
    engine::ProgressTimer* killstreakProgress = nullptr;
    NumNode* killstreakCost = nullptr;
    NumNode* streakPoints = nullptr;
    engine::Sprite* classIcon = nullptr;
    engine::ProgressTimer* leftScoreBar = nullptr;
    engine::ProgressTimer* rightScoreBar = nullptr;
    engine::Label* leftScoreShadowLabel = nullptr;
    engine::Label* rightScoreShadowLabel = nullptr;
    engine::Label* leftScoreLabel = nullptr;
    engine::Label* rightScoreLabel = nullptr;
    int lastMoveDirection = 0;
    engine::Sprite* armourFrame = nullptr;
    engine::Sprite* healthFrame = nullptr;
    engine::Sprite* lowHealthOverlay = nullptr;
    int respawnCountdown = 0;
    // The match result, written when the match ends.
    bool won = false;
    engine::MenuItemImage* shotModeItem = nullptr;
    JoyFireLayer* fireLayer = nullptr;
    Joystick* fireStick = nullptr;
    engine::ui::Button* swapButton = nullptr;
    engine::Sprite* swapHand = nullptr;
    engine::Sprite* jumpHand = nullptr;
    engine::Sprite* fireHand = nullptr;
    engine::Sprite* moveHand1 = nullptr;
    engine::Sprite* moveHand2 = nullptr;
    engine::Sprite* killstreakHand = nullptr;
    // The tutorial's first-shot cue has played.
    bool tutorialLatch1 = false;
    // The tutorial's swap step has run.
    bool tutorialLatch2 = false;
    engine::Sprite* respawnDigit = nullptr;
    // The respawn digit's sprite frame; empty while hidden.
    std::string respawnFrame;
    // The scores last shown and the bars' shares in percent of the score
    // limit, kept also before the bars exist.
    int leftScore = 0;
    int rightScore = 0;
    float leftScoreShare = 0;
    float rightScoreShare = 0;

private:
    void addHead();
    void addScoreBar();
    void addKillstreakGroup(float column);
    void addClock();
    // The player's fighter may use a button: alive, not paused, not frozen.
    bool playerMayAct() const;
    void startMusic() const;
    void runClock();
    void showLowHealth();

    Game* game_ = nullptr;
};
