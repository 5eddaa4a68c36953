/*
 * Runs a map item through a cycle of offering, taking and returning, governed by respawnTicks. At
 * 0, EnterFrame bobs the item and paint builds its armature when needed; getPickup applies the
 * effect and sets the countdown, after which EnterFrame hides the item and counts back to 0.
 * getPickup does not test available(), so its caller has to.
 */
#include "battle/NodePickup.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "battle/Arena.h"
#include "battle/Game.h"
#include "core/SH.h"
#include "core/UT.h"
#include "engine/Sprite.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "fighters/Guns.h"
#include "fighters/Status.h"
#include "fighters/Unit.h"

using engine::skeleton::Armature;

namespace {

// The base under an item: colour names the sprite file and rollNumber the turning armature.
struct PickupLook {
    const char* kind;
    const char* colour;
    int rollNumber;
};

constexpr PickupLook kLooks[] = {
    {"health", "green", 5}, {"healthbig", "green", 5}, {"armor", "white", 6},
    {"armorbig", "white", 6}, {"ammo", "yellow", 5},   {"ammobig", "yellow", 5},
};

// Null for a kind outside the table; onEnter then leaves just the panel, with roll null.
const PickupLook* lookOf(const std::string& kind) {
    for (const PickupLook& look : kLooks) {
        if (kind == look.kind) return &look;
    }
    return nullptr;
}

Armature* buildArmature(const std::string& name) {
    return engine::skeleton::SkeletonFactory::getInstance()->buildArmature(name);
}

void loopRoll(Armature* roll) { roll->getAnimation()->play("pai", 0); }

// A skill value of 0 leaves the amount as it is.
float timesSkill(float amount, float skillValue) { return skillValue != 0 ? amount * skillValue : amount; }

// The map's number may be anything: a negative time reads as 0, like a
// slot without a number, and a huge one stops at the int range.
int ticksFor(int seconds) {
    // Widened before multiplying: 71,582,789 seconds make 2,147,483,670 ticks, just past the int
    // limit, so the clamp needs the larger type.
    const long long ticks = static_cast<long long>(seconds) * NodePickup::ticksPerSecond;
    return static_cast<int>(std::clamp<long long>(ticks, 0, INT_MAX));
}

} // namespace

NodePickup* NodePickup::Create(Game* game, const std::string& slotName, float x, float y) {
    auto* pickup = engine::createAutoreleased<NodePickup>();
    std::vector<std::string> parts;
    UT::split(slotName, "_", parts);
    pickup->game = game;
    pickup->kind = parts[0];
    if (parts.size() > 1) pickup->respawnSeconds = UT::stringToInt(parts[1]);
    pickup->setPosition(x, y);
    // onEnter reads kind, so the fields are filled before the node joins the layer.
    if (game && game->arena && game->arena->backLayer) game->arena->backLayer->addChild(pickup, 2);
    return pickup;
}

void NodePickup::onEnter() {
    engine::Node::onEnter();
    addChild(engine::Sprite::create("arena/Node/panel.png"));
    const PickupLook* look = lookOf(kind);
    if (!look) return;
    roll = buildArmature("Sprite/roll" + std::to_string(look->rollNumber));
    roll->setScale(0.201064f, 0.0520202f);
    roll->setPosition(-18, 6);
    loopRoll(roll);
    addChild(roll);
    auto* base = engine::Sprite::create(std::string("arena/Node/NodePickup/") + look->colour + ".png");
    base->setAnchorPoint({0.5f, 0});
    addChild(base);
}

void NodePickup::EnterFrame() {
    if (game && game->leaving) return;
    if (available()) {
        // Five degrees a tick make one full bob in 72 ticks, 2.4 seconds at 30 ticks a second.
        bobPhase += bobStep;
        const float height = std::trunc(30 + UT::yMoveToRot(static_cast<float>(bobPhase), 4));
        paint(0, height, "pickups", kind);
        return;
    }
    // Repeated on each tick away, though the item is removed just once because display is null
    // afterwards.
    takeAway();
    --respawnTicks;
}

void NodePickup::takeAway() {
    if (display) {
        display->removeFromParent();
        display = nullptr;
    }
    if (roll) roll->getAnimation()->stop();
}

void NodePickup::paint(float x, float y, const std::string& prefix, const std::string& animation) {
    // prefix and animation count only when the armature is built, on the first tick or after
    // takeAway; later calls just move it.
    if (!display) {
        display = buildArmature("Sprite/" + prefix);
        display->getAnimation()->play(animation);
        addChild(display);
        if (roll) loopRoll(roll);
    }
    display->setPosition(x, y);
}

void NodePickup::getPickup(Unit* unit) {
    Status& status = *unit->status;
    const float m1 = status.skill("pickup1");
    const float m0 = status.skill("pickup0");
    // Both skills multiply: a small health item at a maximum of 200 is worth 100, and with pickup1
    // at 1.5 and pickup0 at 0 it becomes 150.
    const auto scaled = [&](float amount) { return timesSkill(timesSkill(amount, m1), m0); };
    const auto playForPlayer = [&](const char* sound) {
        if (unit->playerControlled) SH::playSound(sound);
    };
    if (kind == "health" || kind == "healthbig") {
        playForPlayer("S_Heal");
        status.heal(scaled(status.maxHealth * (kind == "health" ? 0.5f : 1.0f)), true, false);
    } else if (kind == "armor" || kind == "armorbig") {
        playForPlayer("S_Equip");
        status.repair(scaled(status.maxArmour * (kind == "armor" ? 0.5f : 1.0f)), true, false);
    } else if (kind == "ammo" || kind == "ammobig") {
        // Energy weapons refill themselves; the pickup stays for others.
        if (status.skill("energy") != 0) return;
        playForPlayer("S_Ammo");
        unit->guns->addAmmo(scaled(kind == "ammo" ? 0.5f : 1.0f), true);
    }
    // A respawn time of 20 gives 600 ticks; a time of 0 keeps the item available, so it does not
    // hide at all.
    respawnTicks = ticksFor(respawnSeconds);
}
