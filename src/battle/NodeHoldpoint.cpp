/*
 * Moves a point between teams through a meter that capture calls shift by rate. Fighters of the
 * owning team push it down to meterFloor and others push it up; at meterTakes, changeHands
 * switches the owner and the pictures and hands out the rewards. The flag's height follows the
 * meter after each call.
 */
#include "battle/NodeHoldpoint.h"

#include <algorithm>
#include <string>

#include "battle/Game.h"
#include "battle/Hud.h"
#include "battle/ObjectiveExp.h"
#include "engine/Sprite.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "fighters/Unit.h"

NodeHoldpoint* NodeHoldpoint::Create(float x, float y) {
    auto* point = engine::createAutoreleased<NodeHoldpoint>(x, y);
    point->setPosition(x, y);
    return point;
}

bool NodeHoldpoint::init(float atX, float atY) {
    if (!engine::Node::init()) return false;
    x = atX;
    y = atY;
    auto* factory = engine::skeleton::SkeletonFactory::getInstance();
    for (std::size_t i = 0; i < rolls.size(); ++i) {
        auto* ring = factory->buildArmature("Sprite/roll" + std::to_string(roll_type[i]));
        ring->setScale(0.382021f, 0.0520202f);
        ring->setAnchorPoint({0.5f, 0.5f});
        ring->setPosition(-36, 8);
        ring->getAnimation()->play("pai", 0);
        addChild(ring);
        rolls[i] = ring;
    }
    flag = engine::Sprite::createWithSpriteFrameName("nodeFlag1.png");
    flag->setPosition(0, 36);
    flag->setAnchorPoint({0.5f, 0});
    addChild(flag);
    base = engine::Sprite::createWithSpriteFrameName("nodeFlagteam1.png");
    base->setAnchorPoint({0.5f, 0});
    base->setPosition(0, 5);
    addChild(base);
    // These calls need base, flag and the rings in place, so they come last; frame 1 is the
    // neutral look of owner 0.
    gotoAndStop(1);
    gotoAndStopFlag(1);
    flagSetPositionY(meterFloor);
    return true;
}

void NodeHoldpoint::onEnter() {
    engine::Node::onEnter();
    setPosition(x, y);
}

void NodeHoldpoint::capture(Unit* unit) {
    if (unit->team == owner) {
        meter = std::max(meter - rate, meterFloor);
    } else {
        // At rate 1 a single fighter needs 55 calls to go from -65 to -10. Two fighters halve the
        // time, and above the floor a defender's call cancels an attacker's.
        meter += rate;
        if (meter >= meterTakes) changeHands(*unit);
    }
    flagSetPositionY(meter);
}

void NodeHoldpoint::changeHands(Unit& unit) {
    owner = unit.team;
    gotoAndStop(owner + 1);
    gotoAndStopFlag(owner + 1);
    capturer = &unit;
    if (unit.game && unit.game->hud) unit.game->hud->addCustomFeed(&unit, "holdpoint");
    if (unit.playerControlled) {
        ++unit.score->holdpointCaptures;
        ObjectiveExp::award(unit, ObjectiveExp::holdpointShare);
    }
    // From -15 the new owner needs 50 calls to reach the floor, while the other side needs only 5
    // to take the point back.
    meter = meterAfterTaking;
}

void NodeHoldpoint::gotoAndStop(int n) {
    base->setSpriteFrame("nodeFlagteam" + std::to_string(n) + ".png");
    for (auto* ring : rolls) ring->setVisible(false);
    // Teams beyond the rings show none.
    const int ring = n - 1;
    if (ring >= 0 && ring < static_cast<int>(rolls.size())) rolls[static_cast<std::size_t>(ring)]->setVisible(true);
}

void NodeHoldpoint::gotoAndStopFlag(int n) { flag->setSpriteFrame("nodeFlag" + std::to_string(n) + ".png"); }

// The floor of -65 puts the flag at 35, and the -15 after a change of hands puts it at -15.
void NodeHoldpoint::flagSetPositionY(float m) { flag->setPositionY(-30 - m); }
