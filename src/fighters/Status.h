#pragma once

#include <string>

class Stats_Guns;
class Unit;
struct TBulletExtra;

// A fighter's health, armour and status effects: every hit ends in damage(),
// and EnterFrame() runs the effects' timers once a tick. Timers count battle
// ticks; 0 means the effect is off.
class Status {
public:
    static constexpr int hitRegenDelay = 90;
    static constexpr int shotStealthDelay = 10;
    static constexpr int dodgeFlashTicks = 20;
    static constexpr int taggedTicks = 150;
    static constexpr int statusTicks = 60; // fire, chill, marked and freeze
    static constexpr int acidTicks = 300;
    static constexpr int zapTicks = 90;
    static constexpr int inspiredTicks = 15;
    // Chilled ticks in a row that end in a freeze.
    static constexpr int chillToFreeze = 60;
    // The out-of-map and hazard kill; such a death starts no story talk.
    static constexpr int environmentKill = 9999;
    // A timer a mission record makes permanent.
    static constexpr int permanent = 0x7fffffff;

    explicit Status(Unit& unit);

    // Starts a life: full health, no armour, every effect off.
    void reset();
    // The damage pipeline. force skips the spawn guard, the armour and the
    // "adren" rescue. A hit without a shot record does nothing.
    void damage(float amount, Unit* attacker, const Stats_Guns* gun, TBulletExtra* shot, bool force);
    // The dead are healed and repaired only when forced.
    void heal(float amount, bool showEffect, bool force);
    void repair(float amount, bool showEffect, bool force);
    // A shorter burn never cuts a longer one; the source is taken either way.
    void setFire(Unit* source, int ticks);
    void setAcid(Unit* source, int ticks);
    // On every shot and hit: stealth falls for a while and smoke ends.
    void setStealthDelay(bool unused);
    void setBars();
    void drawHpBars();
    // Shows the fighter's health or armour on the HUD.
    void setHudStuff();
    // The story talk on a death.
    void heroDeadEvent(int finalDamage, Unit* killer);
    // One battle tick of the effects, regeneration and support skills.
    void EnterFrame();

    // A story talk, only while the battle's talk-free flag is set; the
    // flag is clear until the talk closes.
    void openTalk(const std::string& speaker, const std::string& textKey, const std::string& voiceKey) const;
    // The fighter's skill value; 0 when absent.
    float skill(const std::string& name) const;
    bool visible() const { return stealthLevel < 0.7f; }

    float health = 0;
    float maxHealth = 0;
    float armour = 0;
    float maxArmour = 0;
    int regenDelay = 0;
    int stealthDelay = 0;
    Unit* fireSource = nullptr;
    Unit* acidSource = nullptr;
    // Non-zero while the spawn animation runs: no hits, shots or jumps.
    int spawnGuard = 0;
    int fireTimer = 0;
    int chillTimer = 0;
    int frozenTimer = 0;
    int chillCount = 0;
    int markedTimer = 0;
    int acidTimer = 0;
    int zapTimer = 0;
    int ticksSinceShot = 0;
    int mirrorTimer = 0;
    int taggedTimer = 0;
    int elementTimer = 0;
    int dodgeFlash = 0;
    // 0 visible .. 1 hidden.
    float stealthLevel = 0;
    int regenBoostTimer = 0;
    int critBoostTimer = 0;
    int inspiredTimer = 0;
    int rateBoostTimer = 0;
    int wallhackTimer = 0;
    int aimbotTimer = 0;
    int smokeTimer = 0;
    int speedBuffTimer = 0;
    int akimboTimer = 0;
    int fireBeamTimer = 0;
    int iceBeamTimer = 0;
    Unit* beamSource = nullptr;
    int tick = 0;
    // The HUD's fire button is held.
    bool fireTouch = false;

private:
    // Steps of the damage pipeline, in their order.
    bool dodged();
    float scaleByDifficulty(float amount, const Unit& attacker) const;
    float scaleBySkills(float amount, Unit& attacker);
    void rollStatusEffects(Unit& attacker, const Stats_Guns& gun);
    float scaleByHeadOrCritical(float amount, Unit& attacker, const Stats_Guns& gun, TBulletExtra& shot);
    float absorbByArmour(float amount);
    void takeHealth(float amount, bool force);
    void checkBloodTalk();
    void kill(float calledAmount, Unit& attacker, const Stats_Guns* gun, TBulletExtra* shot);
    void dropDeathBomb(const Stats_Guns* killingGun);

    // Steps of the tick.
    void runElementAura();
    void runBeam(int& timer, const std::string& row, const std::string& effect, bool freezes);
    void runBurn(int& timer, Unit* source, int tint, const std::string& effect, const std::string& row);
    void runChill();
    void runTimedTints();
    void handAlphaToView();
    void runStealth();
    void runBoosts();
    void runRegeneration();
    void runSupportSkills();

    void countDown(int& timer) const;
    // Proof halves the time of fire, acid, freeze, marked and zap.
    void countDownProofed(int& timer) const;
    void tint(int index) const;
    void blinkingTint(int timer, int index) const;
    void floatText(const std::string& label, float minUp, float maxUp) const;
    void effect(const std::string& name, float dx, float dy) const;
    void effectIfVisible(const std::string& name, float spreadX, float minUp, float maxUp) const;
    bool isEnemy(const Unit& other) const;

    Unit& unit_;
    // Set while the fighter dies: its own death bomb, or any hit during the
    // death, must not kill it a second time.
    bool dying_ = false;
};
