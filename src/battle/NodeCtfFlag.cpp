/*
 * Runs one flag through taking, carrying and scoring. Create reads the slot name, setTeam adds the
 * pictures, and capture then picks takeBy or scoreBy from the toucher's team. While a flag is
 * away, its carrier and that fighter's carriedFlag point at each other; takeBy sets both links and
 * reset clears both, so they must change together.
 */
#include "battle/NodeCtfFlag.h"

#include <vector>

#include "battle/Arena.h"
#include "battle/Game.h"
#include "battle/Hud.h"
#include "battle/MatchSettings.h"
#include "battle/ObjectiveExp.h"
#include "core/UT.h"
#include "engine/Sprite.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "fighters/Guns.h"
#include "fighters/Status.h"
#include "fighters/Unit.h"

NodeCtfFlag* NodeCtfFlag::Create(Game* game, const std::string& slotName, float x, float y) {
    auto* flag = engine::createAutoreleased<NodeCtfFlag>();
    std::vector<std::string> parts;
    UT::split(slotName, "__", parts);
    flag->game = game;
    flag->name = parts[0];
    // Only the number is stored here; the pictures wait for setTeam, and until then showAtHome
    // finds display and roll null.
    if (parts.size() > 2) flag->team = UT::stringToInt(parts[2]);
    flag->setPosition(x, y);
    if (game && game->arena && game->arena->backLayer) game->arena->backLayer->addChild(flag, 2);
    return flag;
}

void NodeCtfFlag::onEnter() {
    engine::Node::onEnter();
    addChild(engine::Sprite::create("arena/Node/panel.png"));
}

void NodeCtfFlag::setTeam(int flagTeam) {
    team = flagTeam;
    auto* factory = engine::skeleton::SkeletonFactory::getInstance();
    roll = factory->buildArmature(team == 1 ? "Sprite/roll5" : "Sprite/roll4");
    roll->setScale(0.201064f, 0.0520202f);
    roll->setPosition(-18, 6);
    roll->getAnimation()->play("pai", 0);
    addChild(roll);
    auto* pole = engine::Sprite::create(std::string("arena/Node/NodeCtfFlag/") + (team == 1 ? "flag1" : "flag2") + ".png");
    pole->setAnchorPoint({0.5f, 0});
    addChild(pole);
    display = factory->buildArmature("Sprite/pickups");
    display->getAnimation()->play("flag" + std::to_string(team));
    display->setPosition(0, 30);
    addChild(display);
}

void NodeCtfFlag::capture(Unit* unit) {
    // With this flag on team 1, a fighter of team 2 takes it if carrier is null, and nothing
    // happens if it is already gone.
    if (unit->team != team && !carrier) {
        takeBy(*unit);
    } else if (unit->team == team && unit->carriedFlag) {
        // Scores whether or not this flag is at home.
        scoreBy(*unit);
    }
}

void NodeCtfFlag::takeBy(Unit& unit) {
    carrier = &unit;
    showAtHome(false);
    unit.status->stealthLevel = 0;
    // Set before swapGuns, so the swap runs with the flag already in hand; reset likewise clears
    // it before swapping back.
    unit.carriedFlag = this;
    unit.guns->resetFrame();
    unit.guns->swapGuns();
    if (game) game->playScreenSound("S_Equip", unit.getPositionX(), unit.getPositionY(), false);
}

void NodeCtfFlag::scoreBy(Unit& unit) {
    if (unit.playerControlled) {
        ++unit.score->flagCaptures;
        ObjectiveExp::award(unit, ObjectiveExp::flagShare);
    }
    if (game && game->hud) game->hud->addCustomFeed(&unit, "flag");
    ++unit.matchScore;
    unit.guns->resetFrame();
    // The carried flag was taken from another team, so the reset goes to that node and not to this
    // one. It also nulls unit.carriedFlag, which cannot be used after this line.
    unit.carriedFlag->reset();
    if (game && game->matchRules) game->matchRules->updateScores();
    if (game) game->playScreenSound("S_Skill", unit.getPositionX(), unit.getPositionY(), false);
}

void NodeCtfFlag::reset() {
    // With no carrier there is no fighter to unlink, and only the picture is restored.
    if (carrier) {
        carrier->carriedFlag = nullptr;
        carrier->guns->swapGuns();
    }
    carrier = nullptr;
    showAtHome(true);
}

void NodeCtfFlag::showAtHome(bool atHome) {
    if (display) display->setVisible(atHome);
    if (!roll) return;
    if (atHome) {
        roll->getAnimation()->play("pai", 0);
    } else {
        roll->getAnimation()->stop();
    }
}
