/*
 * Builds and drives a fighter's visible figure out of nested skeletons: a body, two arms shown in
 * its slots, guns in the arms and in three body parts, and skin pictures laid over the slots.
 * Setup runs from init through buildArmatures to Clothes, and loadAssets has to come before it.
 * After that EnterFrame handles the glow, the tint and the player's laser sights tick by tick,
 * while gotoA decides which body animation may replace the current one. Glow and tint swap the
 * same skin sprites, so their flags and counters depend on each other.
 */
#include "fighters/UnitMC.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "battle/MatchSettings.h"
#include "content/UnitInfo.h"
#include "core/ArmatureSlot.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "engine/SpriteFrameCache.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "fighters/LaserSight.h"
#include "fighters/Unit.h"

using engine::skeleton::Armature;
using engine::skeleton::EventObject;
using engine::skeleton::Slot;

namespace {

constexpr float kBodyScale = 0.5f;
constexpr engine::Color3B kOpponentColour{168, 255, 0};
const engine::Vec2 kHeadAnchor{1, 0};
const engine::Vec2 kLaserSightSpot{0, 20};
constexpr int kBehindGun = -1;
// Gun types whose laser sight differs: a launcher aims with the second
// sight, a beam gun's sights sit higher, a blade's is always dim.
constexpr int kBladeType = 2;
constexpr int kLauncherType = 8;
constexpr int kBeamType = 9;
constexpr float kBeamSightY = -13;

// Where a skin picture is shown.
enum Owner { kOnBody, kOnBodyHolder, kOnLegup1Holder, kOnLegup2Holder, kOnArm1, kOnArm2 };

// A row's position in the table is the part number used for skinSprites_ and kHeadPart, so the
// head has to stay first. The lit indices 0 to 4 appear once each, giving every lit picture its
// own place in litSprites_.
struct SkinPart {
    const char* picture;
    Owner owner;
    const char* slot;
    // Index among the lit pictures; -1 without one.
    int lit;
};

// The fifteen skin pictures and their slots; five have a lit ("_b") picture.
constexpr std::array<SkinPart, UnitMC::kSkinParts> kSkinTable{{
    {"head", kOnBody, "headhold", 0},
    {"foot", kOnBody, "foot1", -1},
    {"foot", kOnBody, "foot2", 1},
    {"leglow", kOnBody, "leglow1", -1},
    {"leglow", kOnBody, "leglow2", 2},
    {"legup", kOnLegup1Holder, "legup", -1},
    {"legup", kOnLegup2Holder, "legup", 4},
    {"armlow", kOnArm1, "armlow1", -1},
    {"armlow", kOnArm2, "armlow2", -1},
    {"armup", kOnArm1, "armup1", -1},
    {"armup", kOnArm2, "armup2", -1},
    {"hand", kOnArm1, "hand1", -1},
    {"hand", kOnArm2, "hand2", -1},
    {"waist", kOnBody, "waist", -1},
    {"body", kOnBodyHolder, "body", 3},
}};
constexpr int kHeadPart = 0;

// The body slots that show the holders, in holder order, and the holders' skin slots.
constexpr std::array<const char*, 3> kHolderSlots{"body", "legup1", "legup2"};
constexpr std::array<const char*, 3> kHolderSkinSlots{"body", "legup", "legup"};

struct Tint {
    int index;
    engine::Color3B colour;
};

constexpr std::array<Tint, 13> kTints{{
    {0, {172, 204, 0}},
    {1, {204, 255, 255}},
    {2, {102, 102, 255}},
    {3, {153, 102, 0}},
    {4, {255, 255, 255}},
    {5, {0, 255, 0}},
    {6, {255, 0, 0}},
    {7, {255, 0, 0}},
    {8, {255, 255, 0}},
    {9, {255, 255, 0}},
    {10, {255, 255, 0}},
    {11, {255, 255, 0}},
    {UnitMC::kJugTint, {255, 0, 0}},
}};

// An arm animation name and the script that first resets that arm's pictures.
struct ArmReset {
    const char* animation;
    const char* script;
};
constexpr std::array<ArmReset, 4> kArm1Resets{{
    {"pistol", "frame1"}, {"pistol2", "frame37"}, {"magnum", "frame149"}, {"shotgun", "frame475"}}};
constexpr std::array<ArmReset, 3> kArm2Resets{{{"pistol", "frame1"}, {"pistol2", "frame37"}, {"smg2", "frame95"}}};

template <std::size_t N>
const char* resetScriptOf(const std::array<ArmReset, N>& resets, const std::string& animation) {
    for (const ArmReset& reset : resets)
        if (animation == reset.animation) return reset.script;
    return nullptr;
}

// The body slots the view fills, besides the holders' own.
constexpr std::array<const char*, 8> kBodySlots{"headhold", "foot1", "foot2",    "leglow1",
                                                 "leglow2",  "waist", "armhold1", "armhold2"};
constexpr std::array<const char*, 3> kGunSlots{"gun", "part", "clip"};

// Like show below, this skips a missing armature or slot silently, which lets callers walk fixed
// lists of slot names without checks.
void restore(Armature* armature, const char* slotName) {
    if (!armature) return;
    if (Slot* slot = armature->getSlot(slotName)) slot->restoreDisplay();
}

void show(Armature* owner, const std::string& slotName, engine::Node* display) {
    if (!owner) return;
    if (Slot* slot = owner->getSlot(slotName)) slot->setDisplay(display);
}

Armature* build(const std::string& armatureName) {
    return engine::skeleton::SkeletonFactory::getInstance()->buildArmature(armatureName);
}

// Skeleton folders and the names their data is loaded under.
struct DataSet {
    const char* folder;
    const char* name;
};
constexpr std::array<DataSet, 5> kDataSets{{{"playerBone/UnitMC", "UnitMC"},
                                            {"playerBone/arm2", "arm2"},
                                            {"playerBone/arm1", "arm1"},
                                            {"playerBone/gun1", "gun1"},
                                            {"playerBone/gun/gun", "gun"}}};
constexpr std::array<const char*, 2> kOverlaySheets{"playerBone/gun/part/part", "playerBone/gun/clip/clip"};

} // namespace

void UnitMC::loadAssets() {
    auto* factory = engine::skeleton::SkeletonFactory::getInstance();
    for (const DataSet& data : kDataSets) {
        const std::string folder = data.folder;
        factory->loadSkeletonData(folder + "/skeleton.xml", data.name);
        factory->loadTextureAtlas(folder + "/texture.xml", data.name);
    }
    for (const std::string sheet : kOverlaySheets)
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet + ".plist", sheet + ".png");
}

// A pose other than body or legup1 ends up at the second leg, an unknown one included.
int UnitMC::holderFor(const std::string& legPose) {
    if (legPose == "body") return kBodyHolder;
    if (legPose == "legup1") return kLegup1Holder;
    return kLegup2Holder;
}

UnitMC* UnitMC::Create(Unit* unit, const std::string& skin) {
    return engine::createAutoreleased<UnitMC>(unit, skin);
}

bool UnitMC::init(Unit* unit, const std::string& skin) {
    if (!engine::Node::init()) return false;
    unit_ = unit;
    skin_ = skin;
    const UnitInfo* record = unit ? unit->info : nullptr;
    // The skin is settled before anything is dressed, as pictureFolder builds its paths from
    // skin_. Outside my team, hero5 becomes a random hero numbered from 3 to 12 once the stage
    // size is above 2.
    if (record && !record->isMyTeam() && gVar::getStageSize() > 2 && skin_ == "hero5")
        skin_ = "hero" + std::to_string(UT::irand(3, 12));
    buildArmatures();
    Clothes();
    doBevelFilterClothes(false);
    tinted_ = false;
    return true;
}

void UnitMC::buildArmatures() {
    label = "idle";
    arms_[0].armature = build("Sprite/arm1");
    arms_[1].armature = build("arm2");
    body_ = build("UnitMC");
    addChild(body_.get());
    body_->getAnimation()->gotoAndPlay("idle");
    // These calls come before Clothes, so a reset script started here meets arms that have no gun
    // views or skin sprites yet.
    arm1Play("pistol");
    arm2Play("pistol");
    show(body_.get(), "armhold1", arms_[0].armature.get());
    show(body_.get(), "armhold2", arms_[1].armature.get());
    body_->setScale(kBodyScale);
    plainClothes_ = true;
    // The second arm's events are not listened to.
    body_->addEventListener(EventObject::FRAME_EVENT, [this](EventObject* event) { AnimationHandler(event); });
    arms_[0].armature->addEventListener(EventObject::FRAME_EVENT,
                                        [this](EventObject* event) { AnimationArm1Handler(event); });
}

// Gives the slots back their own displays before the base class handles the exit, going through
// body, holders and arms. The body slots showing the holders are left out, because dressing puts
// nothing into them.
void UnitMC::onExit() {
    for (const char* slotName : kBodySlots) restore(body_.get(), slotName);
    for (std::size_t i = 0; i < holders_.size(); ++i) {
        restore(holders_[i].holder.get(), kHolderSkinSlots[i]);
        restore(holders_[i].holder.get(), "gun");
        for (const char* slotName : kGunSlots) restore(holders_[i].gun.gun.get(), slotName);
    }
    for (std::size_t n = 0; n < arms_.size(); ++n) {
        const std::string suffix = std::to_string(n + 1);
        for (const char* slotName : {"armup", "armlow", "hand", "gun", "part", "clip"})
            restore(arms_[n].armature.get(), (slotName + suffix).c_str());
        for (const char* slotName : kGunSlots) restore(arms_[n].gun.gun.get(), slotName);
    }
    engine::Node::onExit();
}

// ---- dressing ----

Armature* UnitMC::armatureOf(int where) const {
    switch (where) {
    case kOnBody: return body_.get();
    case kOnBodyHolder: return holders_[kBodyHolder].holder.get();
    case kOnLegup1Holder: return holders_[kLegup1Holder].holder.get();
    case kOnLegup2Holder: return holders_[kLegup2Holder].holder.get();
    case kOnArm1: return arms_[0].armature.get();
    default: return arms_[1].armature.get();
    }
}

// Gives a new gun skeleton two overlay sprites, part and clip, which start on empty pictures. The
// returned view keeps the gun, so onExit can later restore its slots.
UnitMC::GunView UnitMC::showGun(Armature* owner, const std::string& slot) {
    GunView view{build("Sprite/gun"), engine::Sprite::createWithSpriteFrameName("part_empty.png"),
                 engine::Sprite::createWithSpriteFrameName("clip_empty.png")};
    show(view.gun.get(), "part", view.part.get());
    show(view.gun.get(), "clip", view.clip.get());
    show(owner, slot, view.gun.get());
    return view;
}

// Holders are fetched before dressing because putSkin reaches the body and upper leg pictures
// through them; with no holder, show would skip those three parts. The lit pictures are made here
// but not yet shown.
void UnitMC::Clothes() {
    for (int part = 0; part < kSkinParts; ++part) {
        const int litIndex = kSkinTable[static_cast<std::size_t>(part)].lit;
        if (litIndex >= 0) litSprites_[static_cast<std::size_t>(litIndex)] = newSkinSprite(part, true);
    }
    buildHolders();
    dressOriCloth();
    buildArmGuns();
}

void UnitMC::buildHolders() {
    for (std::size_t i = 0; i < holders_.size(); ++i) {
        Slot* slot = body_->getSlot(kHolderSlots[i]);
        holders_[i].holder = slot ? slot->getChildArmature() : nullptr;
        holders_[i].gun = holders_[i].holder ? showGun(holders_[i].holder.get(), "gun") : GunView{};
    }
}

void UnitMC::buildArmGuns() {
    LaserSight** sights[] = {&laserSight1, &laserSight2};
    for (std::size_t n = 0; n < arms_.size(); ++n) {
        ArmView& arm = arms_[n];
        const std::string suffix = std::to_string(n + 1);
        arm.gun = showGun(arm.armature.get(), "gun" + suffix);
        arm.part = engine::Sprite::createWithSpriteFrameName("part_empty.png");
        arm.clip = engine::Sprite::createWithSpriteFrameName("part_empty.png");
        show(arm.armature.get(), "part" + suffix, arm.part.get());
        show(arm.armature.get(), "clip" + suffix, arm.clip.get());
        // The sight hangs on the gun skeleton and so moves with it, and the negative order draws
        // it behind. It starts hidden; EnterFrame has sights shown just for a player-controlled
        // fighter.
        LaserSight* sight = LaserSight::create();
        sight->attached = true;
        sight->setPosition(kLaserSightSpot);
        sight->setVisible(false);
        arm.gun.gun->addChild(sight, kBehindGun);
        *sights[n] = sight;
    }
}

// A fighter without a record counts as an enemy here. Skin hero5 gives playerBone/enemy/hero5/ for
// an enemy and playerBone/hero5/ for a team mate, or for both when useMode is "one".
std::string UnitMC::pictureFolder() const {
    const UnitInfo* record = unit_ ? unit_->info : nullptr;
    const bool enemyLook = !(record && record->isMyTeam()) && MatchSettings::useMode != "one";
    return std::string("playerBone/") + (enemyLook ? "enemy/" : "") + skin_ + "/";
}

bool UnitMC::opponentInArena() const {
    const UnitInfo* record = unit_ ? unit_->info : nullptr;
    return MatchSettings::matchType != MatchSettings::campaignMatch && !(record && record->team == 1);
}

// Loads one picture, for example head_b.png for the lit head. Lit pictures are not coloured, so an
// opponent's team colour gives way to the glow and returns with the next plain picture.
engine::Sprite* UnitMC::newSkinSprite(int part, bool lit) const {
    const SkinPart& skinPart = kSkinTable[static_cast<std::size_t>(part)];
    engine::Sprite* sprite = engine::Sprite::create(pictureFolder() + skinPart.picture + (lit ? "_b" : "") + ".png");
    if (part == kHeadPart) sprite->setAnchorPoint(kHeadAnchor);
    // An arena opponent keeps its team colour through every re-dressing.
    if (!lit && opponentInArena()) sprite->setColor(kOpponentColour);
    return sprite;
}

void UnitMC::putSkin(int part, engine::Sprite* sprite) {
    const SkinPart& skinPart = kSkinTable[static_cast<std::size_t>(part)];
    show(armatureOf(skinPart.owner), skinPart.slot, sprite);
}

// Makes fresh sprites instead of recolouring the old ones, and this is what removes a tint: the
// new ones carry no colour except the one newSkinSprite gives an opponent.
void UnitMC::dressOriCloth() {
    for (int part = 0; part < kSkinParts; ++part) {
        skinSprites_[static_cast<std::size_t>(part)] = newSkinSprite(part, false);
        putSkin(part, skinSprites_[static_cast<std::size_t>(part)].get());
    }
}

// Swaps the five parts that have a lit picture; the other ten keep their sprites and any tint on
// them. Both variants are made anew on each call, so a plain pass leaves those five untinted. A
// jug returns before plainClothes_ changes, which protects its lasting tint.
void UnitMC::doBevelFilterClothes(bool lit) {
    if (isJug()) return;
    plainClothes_ = !lit;
    for (int part = 0; part < kSkinParts; ++part) {
        const int litIndex = kSkinTable[static_cast<std::size_t>(part)].lit;
        if (litIndex < 0) continue;
        auto& litSprite = litSprites_[static_cast<std::size_t>(litIndex)];
        auto& plainSprite = skinSprites_[static_cast<std::size_t>(part)];
        litSprite = newSkinSprite(part, true);
        plainSprite = newSkinSprite(part, false);
        putSkin(part, lit ? litSprite.get() : plainSprite.get());
    }
}

// ---- tint and the tick ----

bool UnitMC::isJug() const { return unit_ && unit_->isJug; }

// Starts a tint unless an earlier one still holds tinted_. Outside the campaign a unit off team 1
// is turned away, and a jug takes kJugTint alone. An index without a row still re-dresses the
// fighter and starts the counter, but colours nothing.
void UnitMC::GlowFilter(int index) {
    if (MatchSettings::matchType != MatchSettings::campaignMatch && unit_ && unit_->team != 1) return;
    if (isJug() && index != kJugTint) return;
    // The glow has to end before tinting: were plainClothes_ left false, the next EnterFrame would
    // put plain pictures over five of the tinted ones.
    if (unit_ && unit_->glowTimer > 0) {
        unit_->glowTimer = 0;
        doBevelFilterClothes(false);
    }
    if (tinted_) return;
    dressOriCloth();
    tinted_ = true;
    tintCounter_ = kTintTicks;
    const auto tint = std::find_if(kTints.begin(), kTints.end(), [index](const Tint& t) { return t.index == index; });
    if (tint == kTints.end()) return;
    for (const auto& sprite : skinSprites_) sprite->setColor(tint->colour);
}

void UnitMC::EnterFrame() {
    // A glowTimer of 2 gives two lit ticks; on the third it is 0 while plainClothes_ is still
    // false, so the plain pictures come back once.
    if (unit_ && unit_->glowTimer > 0) {
        doBevelFilterClothes(true);
        --unit_->glowTimer;
    } else if (!plainClothes_) {
        doBevelFilterClothes(false);
    }
    // The counter has two marks: at 0 the plain pictures return, and at kTintCooldownEnd tinted_
    // clears and GlowFilter accepts a new tint. A jug's counter stands still, so its tint stays on
    // and further ones are ignored.
    if (tinted_ && !isJug()) {
        --tintCounter_;
        if (tintCounter_ == 0) dressOriCloth();
        if (tintCounter_ == kTintCooldownEnd) tinted_ = false;
    }
    if (unit_ && unit_->playerControlled) showLaserSights();
}

void UnitMC::showLaserSights() {
    const Stats_Guns* gun = unit_->guns ? unit_->guns->current() : nullptr;
    const int type = gun ? gun->type : -1;
    laserSight1->setVisible(type != kLauncherType);
    laserSight2->setVisible(type == kLauncherType);
    if (type == kBeamType)
        for (LaserSight* sight : {laserSight1, laserSight2}) sight->setPositionY(kBeamSightY);
    if (!unit_->guns) return;
    Guns& guns = *unit_->guns;
    bool dim = guns.reloading || !guns.checkCanShoot(false);
    // The recoil is counted down here, one per call, so a value of 3 keeps the sights dim for
    // three ticks. Calling this twice in a tick would halve that time.
    if (guns.heavyRecoil > 0) {
        --guns.heavyRecoil;
        dim = true;
    }
    if (type == kBladeType) dim = true;
    for (LaserSight* sight : {laserSight1, laserSight2})
        sight->EnterFrame(dim, 0, guns.fireRequest, static_cast<int>(unit_->laserX), static_cast<int>(unit_->laserY),
                          guns.probeEndX, guns.probeEndY);
}

// ---- animations ----

void UnitMC::playArm(int index, const std::string& name) {
    arms_[static_cast<std::size_t>(index)].armature->getAnimation()->gotoAndPlay(name);
}

// The reset script runs before the animation starts: magnum runs frame149 first, while a name
// without a row plays over the pictures as they are. Unlike arm2Play, this stops the old animation
// in between.
void UnitMC::arm1Play(const std::string& name) {
    if (const char* reset = resetScriptOf(kArm1Resets, name)) runArm1Script(reset);
    arms_[0].armature->getAnimation()->stop();
    playArm(0, name);
}

void UnitMC::arm2Play(const std::string& name) {
    if (const char* reset = resetScriptOf(kArm2Resets, name)) runArm2Script(reset);
    playArm(1, name);
}

// Used as a pair: true starts the spawn animation with spawnReady off and a guard on the status,
// false just marks the fighter ready. Forcing makes the animation start whatever is playing;
// afterwards the spawn label holds against unforced requests.
void UnitMC::prepareSpawn(bool start) {
    if (!start) {
        if (unit_) unit_->spawnReady = true;
        return;
    }
    if (unit_ && unit_->status) unit_->status->spawnGuard = kSpawnGuardTicks;
    gotoA("spawn", true);
    if (unit_) unit_->spawnReady = false;
}

void UnitMC::setSlotRotation(const std::string& slot, float rotationX, float rotationY) {
    // The cast gives null for a missing slot as well as for one of another kind, and both are left
    // alone.
    if (auto* aimed = dynamic_cast<ArmatureSlot*>(body_->getSlot(slot))) aimed->setRotation(rotationX, rotationY);
}

Slot* UnitMC::holderGunSlot(int index) const {
    const auto& holder = holders_.at(static_cast<std::size_t>(index)).holder;
    return holder ? holder->getSlot("gun") : nullptr;
}

std::string UnitMC::runNumber() const {
    return unit_ && unit_->movement ? unit_->movement->runNumber() : "1";
}

// ---- body animations ----

namespace {

// One label pair: the current animation and the request.
struct LabelPair {
    std::vector<std::string> current;
    std::vector<std::string> requested;
};

// A rewrite of the request while that current animation plays.
struct Rewrite {
    LabelPair when;
    std::string becomes;
};

bool among(const std::vector<std::string>& labels, const std::string& label) {
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

// An empty request list matches whatever is asked, which is how spawn and slide hold off unforced
// changes.
bool matches(const LabelPair& pair, const std::string& current, const std::string& requested) {
    return among(pair.current, current) && (pair.requested.empty() || among(pair.requested, requested));
}

bool anyMatches(const std::vector<LabelPair>& pairs, const std::string& current, const std::string& requested) {
    return std::any_of(pairs.begin(), pairs.end(),
                       [&](const LabelPair& pair) { return matches(pair, current, requested); });
}

// Keep lists drop a request and rewrite lists change it. gotoA applies them from top to bottom, so
// the list a rule sits in decides whether it sees the request before or after rewriting.
struct Transitions {
    // Before any rewrite; an empty request list keeps the current one whatever is asked.
    std::vector<LabelPair> keepFirst;
    std::vector<Rewrite> rewrites;
    std::vector<LabelPair> keepAfterRewrite;
    std::vector<Rewrite> lateRewrites;
    std::vector<LabelPair> keepLast;
};

// The rules for run number v.
Transitions makeTransitions(const std::string& v) {
    const std::string run = "run" + v;
    const std::string runback = "runback" + v;
    // With run number 1, asking for duckrun during run1 becomes slide. Asking for run1 during
    // duckrun becomes getup, and repeating that request during getup changes nothing. The landing
    // rules follow the given number, while jump holds against both.
    return {
        {{{"spawn", "climbsmall", "climbbig", "landhard"}, {}},
         {{"jump"}, {"fall", "idle", "run1", "run2", "runback1", "runback2"}},
         {{"tuck"}, {"fall"}},
         {{"land"}, {"idle"}},
         {{"landrun" + v}, {run}},
         {{"landrunback" + v}, {runback}},
         {{"duckloop"}, {"duck"}}},
        {{{{"duckrun", "duckrunback", "slide"}, {"duck"}}, "duckloop"},
         {{{"duck"}, {"idle"}}, "getup"},
         {{{run, "landrun" + v}, {"duckrun"}}, "slide"},
         {{{runback}, {"duckrunback"}}, "duck"},
         {{{"duckrun"}, {run}}, "getup"},
         {{{"duckrunback"}, {runback}}, "getup"}},
        {{{"slide"}, {}}, {{"duck"}, {"duckrun", "duckrunback"}}, {{"getup"}, {run, runback}}},
        {{{{"duckloop"}, {"idle"}}, "getup"}},
        {{{"getup"}, {"idle"}}},
    };
}

// Rules are built once per run number and shared between views. A std::map keeps references to its
// elements valid when more are added, so the returned reference may be held.
const Transitions& transitionsFor(const std::string& v) {
    static std::map<std::string, Transitions> made;
    auto found = made.find(v);
    if (found == made.end()) found = made.emplace(v, makeTransitions(v)).first;
    return found->second;
}

// Each rule tests the request as the rule before it left it, so the order of the list counts.
void rewrite(const std::vector<Rewrite>& rewrites, const std::string& current, std::string& requested) {
    for (const Rewrite& rule : rewrites)
        if (matches(rule.when, current, requested)) requested = rule.becomes;
}

} // namespace

// Force skips the rules and the same-label check, so it can restart a running animation. Without
// force, idle asked during duckloop passes the first lists, becomes getup in lateRewrites and
// plays; a second idle is then stopped by keepLast.
void UnitMC::gotoA(const std::string& newLabel, bool force) {
    std::string next = newLabel.empty() ? "idle" : newLabel;
    if (!force) {
        const Transitions& rules = transitionsFor(runNumber());
        if (label == next || anyMatches(rules.keepFirst, label, next)) return;
        rewrite(rules.rewrites, label, next);
        if (anyMatches(rules.keepAfterRewrite, label, next)) return;
        rewrite(rules.lateRewrites, label, next);
        if (anyMatches(rules.keepLast, label, next)) return;
    }
    // The next call's rules compare against label, so it has to change together with the
    // animation.
    label = next;
    body_->getAnimation()->stop();
    body_->getAnimation()->gotoAndPlay(label);
}
