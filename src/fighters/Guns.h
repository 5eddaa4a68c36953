#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/Stats_Guns.h"

class GunInfo;
class Unit;

// A fighter's weapon handling: its two battle guns (and a killstreak gun
// while one is in hand), the trigger rules, ammunition and reloads, the
// spread, the shots and the arm and gun pictures of the fighter's view.
class Guns {
public:
    // What laser-sight probes and their hit tests answer.
    static constexpr int probeNothing = 0;
    static constexpr int probeWall = 1;
    static constexpr int probeEnemy = 2;
    // Ticks between the shots of a burst.
    static constexpr int burstGap = 3;
    // Bloom from firing stops growing at this multiple of the base spread.
    static constexpr float bloomCapFactor = 1.7f;
    static constexpr float bloomDecay = 0.05f;
    static constexpr int ammoLimit = 999;
    static constexpr int heavyRecoilTicks = 10;

    // The picture names a gun shows: the animations of its gun armature and
    // the sprite frames of its part and clip overlays.
    struct Pictures {
        std::string animation;
        std::string rarityAnimation;
        std::string part;
        std::string clip;
    };
    static Pictures picturesOf(const std::string& name, int rarity);

    explicit Guns(Unit& unit);
    Guns(const Guns&) = delete;
    Guns& operator=(const Guns&) = delete;

    bool init();
    // Arms the fighter at set-up; a missing gun is its class's default. The
    // records stay their owner's.
    void setGuns(GunInfo* primaryGun, GunInfo* secondaryGun);
    // The fighter's perks applied to one of its gun rows.
    void setGunMods(Stats_Guns& row, int isSecondary);
    static void setAmmoAmount(Stats_Guns& row);

    // One trigger pull; forced for burst shots and killstreak guns.
    void shoot(bool forced);
    // One shot of the row, appended to the battle's bullets.
    void makeBullet(const Stats_Guns& row);
    // One shot of a row made for it (the death bomb); the handler keeps the
    // row while the shot may point at it.
    void fireOwnRow(std::unique_ptr<Stats_Guns> row);
    void EnterFrame();
    bool checkCanShoot(bool unused) const;
    void releaseMouse();

    void checkReload(bool force);
    void manualReload(bool force);
    // The reload animation has ended.
    void reloaded();
    // Refills the holstered gun at once.
    void reloadOther();
    void swapGuns();
    // A killstreak gun in hand until it runs dry or the streak ends.
    void setTempGun(const std::string& name, int rarity);
    void addAmmo(float fraction, bool withEffect);
    // At every spawn.
    void reset();

    void setFrame(const std::string& frame);
    void resetFrame();
    void displayCurGun();
    void setHudStuff();

    int hitTestEnemy(float x, float y) const;
    // probeEnemy when the laser sight's ray touches an enemy.
    int checkLaserTouch();

    // The gun in hand and the holstered one; null while none is.
    Stats_Guns* current() const { return current_; }
    Stats_Guns* other() const { return other_; }
    Stats_Guns* primary() const { return primary_.get(); }
    Stats_Guns* secondary() const { return secondary_.get(); }

    int fireDelay = 0;
    bool semiLatch = false;
    int burstLeft = 0;
    int burstTimer = 0;
    bool reloading = false;
    bool altArm = false;
    std::string frameName;
    float bloom = 1;
    float spread = 1;
    int soundRepeat = 0;
    // 1 while the player's manual fire is requested.
    int fireRequest = 0;
    int probeEndX = 0;
    int probeEndY = 0;
    int tickCount = 0;
    std::string armAnim;
    // Ticks the laser sight shows not ready after a sniper or explosive shot.
    int heavyRecoil = 0;

private:
    bool selected() const;
    float perk(const std::string& name) const;
    void dryClick();
    void bloomFromShot();
    void applyFireDelay();
    void takeRound();
    void playShotSound();
    void throwShell();
    void decayBloom();
    void applyPosture();
    void fillClip(Stats_Guns& row) const;
    void refreshHudAmmo();
    void armsPlay(const std::string& name);
    void showGun(int arm, const Pictures& pictures);
    void showHolsteredGun();
    float firstArmY() const;
    // Keeps a row a shot in flight may still point at.
    void retire(std::unique_ptr<Stats_Guns> row);

    Unit& unit_;
    std::unique_ptr<Stats_Guns> primary_;
    std::unique_ptr<Stats_Guns> secondary_;
    std::unique_ptr<Stats_Guns> tempGun_;
    Stats_Guns* current_ = nullptr;
    Stats_Guns* other_ = nullptr;
    // A swap's own reload check never swaps again; a jam's new reload
    // never jams again (an instant reload would nest without end).
    bool swapping_ = false;
    bool jamming_ = false;
    // Replaced rows live until the fighter does: bullets, corpses and the
    // kill feed keep pointers to the row that fired.
    std::vector<std::unique_ptr<Stats_Guns>> retired_;
};
