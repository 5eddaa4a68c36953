#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "UnitFixture.h"
#include "battle/MatchSettings.h"
#include "content/GunInfo.h"
#include "content/Stats_Guns.h"
#include "fighters/AI.h"
#include "fighters/Guns.h"

namespace testsupport {

// One fighter on an open map, armed with rows the test shapes: a 30-round
// rifle with two spare clips and a pistol with an endless reserve. The
// fighter is the battle's selected one and may fire at once.
class GunsFixture : public UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        savedMod_ = MatchSettings::useMod;
        MatchSettings::useMod = "none";
        battleOn(ground());
        fighter = addFighter(100, 50);
        fighter->status->spawnGuard = 0;
        game->player = fighter;
    }

    void TearDown() override {
        MatchSettings::useMod = savedMod_;
        UnitFixture::TearDown();
    }

    // The one colour of the whole map.
    virtual engine::Color4B ground() const { return {255, 255, 255, 255}; }

    static Stats_Guns rifle() {
        Stats_Guns row;
        row.name = "AK12";
        row.type = 3;
        row.clipSize = 30;
        row.spareClips = 2;
        row.range = 20;
        row.spread = 1;
        row.spreadGrowth = 0.3f;
        row.ammoPerShot = 1;
        row.burstLength = 3;
        row.fireMode = 1;
        row.fireDelay = 4;
        row.armIdle = row.armFire = row.armReload = "rifle";
        row.legPose = "body";
        return row;
    }

    static Stats_Guns pistol() {
        Stats_Guns row = rifle();
        row.name = "TAC 45";
        row.type = 0;
        row.clipSize = 12;
        row.endlessReserve = true;
        row.legPose = "legup1";
        return row;
    }

    // Arms the fighter with battle copies of the two rows.
    void arm(const Stats_Guns& first, const Stats_Guns& second) {
        const auto gunOf = [](const Stats_Guns& row) {
            auto gun = std::make_unique<GunInfo>(row.name, 1, 0, false);
            gun->stats = std::make_unique<Stats_Guns>(row);
            return gun;
        };
        const auto a = gunOf(first);
        const auto b = gunOf(second);
        guns().setGuns(a.get(), b.get());
    }

    void aimRightWithoutSpread() {
        fighter->aimHeading = 90;
        guns().bloom = guns().spread = 0;
    }

    void setPerk(const std::string& name, float value) { fighter->info->activeSkills.setSkill(name, value); }

    Guns& guns() const { return *fighter->guns; }
    Stats_Guns& inHand() const { return *fighter->guns->current(); }

    // Pulls the trigger, lets go, and runs ticks until the gun may fire
    // again.
    void fireOnce() {
        guns().shoot(false);
        guns().releaseMouse();
        while (guns().fireDelay != 0) guns().EnterFrame();
    }

    AI* fighter = nullptr;

private:
    std::string savedMod_;
};

} // namespace testsupport
