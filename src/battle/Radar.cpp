/*
 * Draws the minimap as a clipped window over a small map picture, and the markers are children of
 * that picture, so they scroll with it. Each EnterFrame moves the picture, then paints fighters,
 * then hold points in "dom" or flags in "ctf". Everything painted goes through paint(), which
 * builds a marker on first use and reuses it afterwards. Fighters are matched to markers by a
 * remembered slot, while hold points and flags use their place in the FightLoading lists.
 */
#include "battle/Radar.h"

#include <algorithm>

#include "battle/Arena.h"
#include "battle/FightLoading.h"
#include "battle/Game.h"
#include "battle/MatchSettings.h"
#include "battle/NodeCtfFlag.h"
#include "battle/NodeHoldpoint.h"
#include "content/Stats_Maps.h"
#include "engine/ClippingRectangleNode.h"
#include "engine/Sprite.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "fighters/AI.h"

namespace {

const std::string kMarkerArmature = "radar";

std::string mapPictureFile() {
    const std::string map = MatchSettings::useMap ? MatchSettings::useMap->assetName : std::string();
    return "arena/map/" + map + "/radar.png";
}

// The animation of a fighter's marker; null when the fighter gets no call
// this tick.
const char* fighterAnimation(const AI& fighter, const AI* player) {
    // A dead player fails this test and is treated like any other fighter: on team 1 he shows
    // "allyskull", on another team he gets null.
    if (&fighter == player && !fighter.isDead()) return "player";
    if (fighter.team == 1) return fighter.isDead() ? "allyskull" : "ally";
    return nullptr;
}

// Compares addresses only and never reads through the pointer, so it can be asked about a fighter
// that has left the battle.
bool isListed(const std::vector<AI*>& units, const AI* fighter) {
    return std::find(units.begin(), units.end(), fighter) != units.end();
}

} // namespace

Radar* Radar::Create(Game* game) { return engine::createAutoreleased<Radar>(game); }

bool Radar::init(Game* battle) {
    if (!engine::Node::init()) return false;
    game_ = battle;
    auto* frame = engine::Sprite::create("fight/radar.png");
    frame->setAnchorPoint({0, 0});
    addChild(frame);
    auto* window = engine::ClippingRectangleNode::create({0, 0, windowWidth, windowHeight});
    window->setAnchorPoint({0, 0});
    frame->addChild(window);
    mapPicture = engine::Sprite::create(mapPictureFile());
    mapPicture->setAnchorPoint({0, 0});
    // Added to the window rather than the frame, so the parts of the map outside 154 by 124 are
    // cut off.
    window->addChild(mapPicture);
    return true;
}

void Radar::EnterFrame() {
    followCamera();
    paintFighters();
    if (MatchSettings::useMode == "dom") paintHoldPoints();
    if (MatchSettings::useMode == "ctf") paintFlags();
}

void Radar::followCamera() {
    // An arena at (-500, -200) puts the picture at (-50, -20).
    if (game_->arena) mapPicture->setPosition(game_->arena->getPosition() * scale);
}

void Radar::paintFighters() {
    for (const AI* fighter : game_->units) {
        if (const char* anim = fighterAnimation(*fighter, game_->player))
            paint(fighterMarker, markerSlotOf(fighter), fighter->getPositionX(), fighter->getPositionY(), true,
                  kMarkerArmature, anim, 1);
    }
    // Runs after the painting, so it has the last word on markers of fighters that were skipped
    // above.
    hideMarkersOfLostFighters();
}

void Radar::paintHoldPoints() {
    const auto& points = FightLoading::holdpoints;
    for (std::size_t i = 0; i < points.size(); ++i)
        paint(holdPointMarker, static_cast<int>(i), points[i]->getPositionX(), points[i]->getPositionY(), true,
              kMarkerArmature, "flag" + std::to_string(points[i]->owner), 1);
}

void Radar::paintFlags() {
    const auto& flags = FightLoading::ctfflags;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (flags[i]->carrier) continue;
        paint(flagMarker, static_cast<int>(i), flags[i]->getPositionX(), flags[i]->getPositionY(), true,
              kMarkerArmature, "flag" + std::to_string(flags[i]->team), 1);
    }
}

int Radar::markerSlotOf(const AI* fighter) {
    auto slot = std::find(markedFighters_.begin(), markedFighters_.end(), fighter);
    // New fighters are appended and slots are never erased, because erasing one would shift later
    // fighters onto each other's markers.
    if (slot == markedFighters_.end()) slot = markedFighters_.insert(markedFighters_.end(), fighter);
    return static_cast<int>(slot - markedFighters_.begin());
}

void Radar::hideMarkersOfLostFighters() {
    auto& fighterMarkers = markers_[fighterMarker];
    for (std::size_t i = 0; i < markedFighters_.size() && i < fighterMarkers.size(); ++i) {
        // A reference to the slot itself, so that setting it to null below changes the list.
        const AI*& fighter = markedFighters_[i];
        if (!fighter || !fighterMarkers[i]) continue;
        const bool listed = isListed(game_->units, fighter);
        // The listed test must come first: only a fighter still in the list may have its team
        // read.
        if (listed && (fighter == game_->player || fighter->team == 1)) continue;
        fighterMarkers[i]->setVisible(false);
        // Forgetting the address keeps a later fighter created at the same address from taking
        // over this slot.
        if (!listed) fighter = nullptr;
    }
}

void Radar::paint(int kind, int index, float x, float y, bool, const std::string& name, const std::string& anim,
                  int) {
    if (kind < 0 || kind >= static_cast<int>(markers_.size()) || index < 0) return;
    auto& v = markers_[static_cast<std::size_t>(kind)];
    const auto at = static_cast<std::size_t>(index);
    // Indexes may arrive in any order: painting index 4 in an empty list makes five entries, the
    // first four null.
    if (at >= v.size()) v.resize(at + 1, nullptr);
    if (!v[at]) v[at] = buildMarker(name);
    // Started again every tick, as the markers always were.
    v[at]->getAnimation()->gotoAndPlay(anim);
    // Map point (300, 150) lands at (30, 20) on the picture, since the rise of 50 is added before
    // scaling.
    v[at]->setPosition(x * scale, (y + markerRise) * scale);
    v[at]->setVisible(true);
}

engine::skeleton::Armature* Radar::buildMarker(const std::string& name) {
    auto* marker = engine::skeleton::SkeletonFactory::getInstance()->buildArmature("Sprite/" + name);
    mapPicture->addChild(marker);
    return marker;
}

const std::vector<engine::skeleton::Armature*>& Radar::markers(int kind) const {
    // Static, so the reference returned for an unknown kind stays valid after the call.
    static const std::vector<engine::skeleton::Armature*> none;
    if (kind < 0 || kind >= static_cast<int>(markers_.size())) return none;
    return markers_[static_cast<std::size_t>(kind)];
}
