#pragma once

#include <memory>

#include "content/Stats_Guns.h"

class Unit;

// A fighter's weapon handling: the battle copies of its guns.
class Guns {
public:
    explicit Guns(Unit& unit);

    // The gun in hand; null while the fighter has none.
    Stats_Guns* current() const { return current_.get(); }
    // Writes the fighter's guns and ammunition into the HUD.
    void setHudStuff();

private:
    Unit& unit_;
    std::unique_ptr<Stats_Guns> current_;
};
