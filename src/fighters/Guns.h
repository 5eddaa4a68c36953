#pragma once

#include <memory>
#include <string>

#include "content/Stats_Guns.h"

class GunInfo;
class Unit;

// A fighter's weapon handling: the battle copies of its guns.
class Guns {
public:
    explicit Guns(Unit& unit);

    // The gun in hand; null while the fighter has none.
    Stats_Guns* current() const { return current_.get(); }
    // Writes the fighter's guns and ammunition into the HUD.
    void setHudStuff();
    // Pulls the trigger for this tick.
    void shoot(bool forced);
    // The player let go of the fire button.
    void releaseMouse();
    void manualReload(bool forced);
    // The reload animation ended: the clip is full.
    void reloaded();
    // Plays an arm animation by label.
    void setFrame(const std::string& label);
    // Replays the gun in hand's arm animation.
    void resetFrame();
    // 2 when the laser sight's ray touches an enemy.
    int checkLaserTouch();
    // Takes the fighter's two guns; the records stay their owner's.
    void setGuns(GunInfo* first, GunInfo* second);
    void swapGuns();
    // Adds that share of a full supply of ammunition.
    void addAmmo(float fraction, bool withEffect);
    // At every spawn.
    void reset();
    void EnterFrame();

    bool reloading = false;

    // 1 while the player's manual fire is requested.
    int fireRequest = 0;

private:
    Unit& unit_;
    std::unique_ptr<Stats_Guns> current_;
};
