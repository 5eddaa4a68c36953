// The fighter view's frame scripts: what the body's and the first arm's
// frame events do, and the actions they are built from.
#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/Game.h"
#include "engine/skeleton/Animation.h"
#include "fighters/Unit.h"
#include "fighters/UnitMC.h"

using engine::skeleton::EventObject;

namespace {

// Builds the key that both event tables are matched by: 64 gives "frame64". The number is written
// without leading zeros, so an event named "frame064" would match no script.
std::string frameName(int number) { return "frame" + std::to_string(number); }

// ---- body scripts ----

using BodyScript = void (*)(UnitMC&);

// One body script and the event numbers that start it. The script is a plain function pointer, so
// the lambdas in the table must capture nothing and work on the view they are handed.
struct BodyEvents {
    std::vector<int> events;
    BodyScript script;
};

// An unforced gotoA may keep the running animation or rewrite the label; the scripts that go
// through here need exactly the label they name.
void forced(UnitMC& view, const char* label) { view.gotoA(label, true); }

// climbDir lives in the movement, not in the view, so it is reset separately from the animation. A
// view without a unit or movement skips that step and still goes back to idle.
void endClimb(UnitMC& view) {
    if (view.unit() && view.unit()->movement) view.unit()->movement->climbDir = 0;
    forced(view, "idle");
}

// The table is built on the first call and shared by all views, so the scripts keep no state here.
// Each number stands in one row, and runBodyScript stops at the first match, so a number repeated
// further down would never run. Event 58 has an empty script and acts like an unlisted number.
const std::vector<BodyEvents>& bodyEvents() {
    static const std::vector<BodyEvents> list{
        {{30, 340, 441}, [](UnitMC& v) { forced(v, "idle"); }},
        {{52}, [](UnitMC& v) { v.allowRotation(); }},
        {{58}, [](UnitMC&) {}},
        {{64},
         [](UnitMC& v) {
             // The spawn guard is zeroed first, then idle is forced over the spawn animation. The
             // earlier event 52 only sets spawnReady and leaves both the guard and the animation
             // alone.
             v.spawned();
             forced(v, "idle");
         }},
        {{86, 104}, [](UnitMC& v) { forced(v, "run1"); }},
        {{126, 144}, [](UnitMC& v) { forced(v, "runback1"); }},
        {{172, 193}, [](UnitMC& v) { forced(v, "run2"); }},
        {{221, 242}, [](UnitMC& v) { forced(v, "runback2"); }},
        {{269}, [](UnitMC& v) { v.gotoA("fall", false); }},
        // The loop follows without the view's label changing.
        {{325}, [](UnitMC& v) { v.bodyArmature()->getAnimation()->gotoAndPlay("fallloop"); }},
        {{351, 371}, [](UnitMC& v) { forced(v, "duckloop"); }},
        {{355}, [](UnitMC& v) { v.gotoA("duckloop", false); }},
        {{404}, [](UnitMC& v) { forced(v, "duckrun"); }},
        {{437}, [](UnitMC& v) { forced(v, "duckrunback"); }},
        {{446, 458}, endClimb},
        {{499},
         [](UnitMC& v) {
             if (v.unit() && v.unit()->movement) v.unit()->movement->hardLanding = false;
             forced(v, "idle");
         }},
    };
    return list;
}

// ---- first-arm scripts ----

enum class Step { DoneShoot, DoneReload, ReloadSound, ShowClip, ShowPart, HideClip, HidePart, Clip1, Part1, StopArm };

// The steps run in the order written, and one list serves all the numbers beside it. An empty list
// is allowed: the event is then known but does nothing.
struct ArmEvents {
    std::vector<Step> steps;
    std::vector<int> events;
};

// Many numbers come in pairs: 99 puts the guns back to idle and 100 plays the reload sound, and
// 499 and 500 do the same with one more step. A number may stand in one row only, because
// arm1Steps keeps the first row it meets. Combined actions therefore need a row of their own, as
// 1343 has for the sound followed by DoneReload.
const std::vector<ArmEvents>& arm1Events() {
    using enum Step;
    static const std::vector<ArmEvents> list{
        {{DoneShoot}, {7,   41,  45,  99,  160, 224, 233, 314, 360, 406, 442, 499,  589,  681,  682,  685,
                       712, 785, 847, 861, 879, 897, 911, 925, 944, 997, 1080, 1156, 1218, 1222, 1267}},
        {{DoneReload}, {36,  94,  148, 215, 288, 310, 340,  356,  390,  402,  438,  474, 555,
                        585, 678, 771, 833, 991, 1058, 1117, 1144, 1194, 1206, 1253, 1263}},
        {{ReloadSound}, {100, 161, 234, 315, 361, 407, 443, 590, 713, 786, 945, 998, 1081, 1157, 1223, 1268}},
        {{ReloadSound, DoneReload}, {1343}},
        {{}, {242, 316, 363, 513, 1094, 1177, 1227}},
        {{ShowClip}, {26, 66, 120, 337, 383, 417, 465, 626, 749}},
        {{ShowPart}, {652}},
        {{ReloadSound, ShowPart}, {500}},
        {{Clip1, HideClip}, {13, 59, 113, 323, 369, 409, 451, 605, 734}},
        {{Clip1}, {331, 377, 459, 618, 743}},
        {{Part1, HidePart}, {37, 149, 475, 563, 597}},
        {{ReloadSound, Part1, HidePart}, {8, 46}},
        {{StopArm, Part1, HidePart}, {1}},
    };
    return list;
}

// The map is filled once, on the first call, and points into the static table of arm1Events. The
// pointers hold because that table is never changed after it is built. "frame500" finds
// ReloadSound, ShowPart; an unlisted name gives null, which the caller treats as no script.
const std::vector<Step>* arm1Steps(const std::string& event) {
    static const auto byName = [] {
        std::unordered_map<std::string, const std::vector<Step>*> map;
        for (const ArmEvents& script : arm1Events())
            for (int number : script.events) map.emplace(frameName(number), &script.steps);
        return map;
    }();
    const auto found = byName.find(event);
    return found == byName.end() ? nullptr : found->second;
}

// StopArm uses the first arm's armature without a test, so that armature must exist before the
// arm's events are run. The other steps check for a missing unit or gun themselves.
void run(UnitMC& view, Step step) {
    switch (step) {
    case Step::DoneShoot: return view.doneShoot();
    case Step::DoneReload: return view.doneReload();
    case Step::ReloadSound: return view.reloadSound();
    case Step::ShowClip: return view.showGunClip(true);
    case Step::ShowPart: return view.showGunPart(true);
    case Step::HideClip: return view.showGunClip(false);
    case Step::HidePart: return view.showGunPart(false);
    case Step::Clip1: return view.setClipFrame("clip1");
    case Step::Part1: return view.setClipFrame("part1");
    case Step::StopArm: view.arm(0).armature->getAnimation()->stop(); return;
    }
}

// ---- overlay pictures ----

const std::vector<std::string> kPartGuns{"TAC 12", "R870",       "MK48",         "HMG50", "BM9",
                                         "TAC 45", "Five Seven", "Desert Eagle", "P99"};
const std::vector<std::string> kPartRareGuns{"MK48", "HMG50", "BM9", "TAC 45", "Five Seven", "Desert Eagle", "P99"};
// The hyphenated names are the scripts' own.
const std::vector<std::string> kClipGuns{
    "AK12", "ARX-160", "Bizon", "BM9",  "Crossbow", "Desert-Eagle", "FAL-OSW", "FMG9",   "G36R",
    "HMG50", "Honey-Badger", "IA2", "Intervention", "L115", "Lynx", "MK14", "MK48", "MTAR",
    "P90", "P99", "TAC-45", "UMP-45", "USAS12", "Uzi", "Vector", "XM8A1"};
const std::vector<std::string> kClipRareGuns{"ARX 160", "MK14",   "G36R",   "IA2", "MK48",
                                             "HMG50",   "Bizon", "Vector", "Lynx"};
constexpr int kRareRarity = 5;
constexpr float kOverlayScale = 2.0f;

bool listed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A gun not in the list gets the shared empty picture, whichever prefix was asked for. The "_1"
// picture needs both the top rarity and a place in the rare list: with "part_", MK48 of rarity 5
// gives "part_MK48_1.png", while R870 gives "part_R870.png" at any rarity.
std::string overlayPicture(const std::string& prefix, const Stats_Guns& gun, const std::vector<std::string>& guns,
                           const std::vector<std::string>& rareGuns) {
    if (!listed(guns, gun.name)) return "part_empty.png";
    const bool rare = gun.rarity == kRareRarity && listed(rareGuns, gun.name);
    return prefix + gun.name + (rare ? "_1.png" : ".png");
}

struct ReloadSound {
    std::vector<std::string> animations;
    const char* sound;
};

// The first row that lists the gun's armReload name wins, so a name should stand in one row. Names
// may share a sound: "smg", "top" and "bottom" all play S_SMGReload.
const std::vector<ReloadSound> kReloadSounds{
    {{"pistol", "magnum"}, "S_PistolReload"},    {{"magnum2"}, "S_Magnum2Reload"},
    {{"pistol2", "smg2"}, "S_MpistolBReload"},   {{"rifle"}, "S_RifleReload"},
    {{"smg", "top", "bottom"}, "S_SMGReload"},   {{"shotgun", "judgement"}, "S_ShotgunReload"},
    {{"sbullpup"}, "S_ShotgunBReload"},          {{"heavy"}, "S_HeavyReload"},
    {{"sniper"}, "S_SniperReload"},              {{"rocket", "launcher"}, "S_RocketReload"},
    {{"bullpup"}, "S_BulpupReload"},             {{"hbullpup"}, "S_BulpupBReload"},
};

} // namespace

// Only frame events carry script names; a null event or one of another type is dropped.
void UnitMC::AnimationHandler(EventObject* event) {
    if (event && event->getType() == EventObject::FRAME_EVENT) runBodyScript(event->getName());
}

void UnitMC::AnimationArm1Handler(EventObject* event) {
    if (event && event->getType() == EventObject::FRAME_EVENT) runArm1Script(event->getName());
}

// Compares the name with each number in turn and returns after the one script that matches:
// "frame193" finds the row with 172 and forces run2.
void UnitMC::runBodyScript(const std::string& event) {
    for (const BodyEvents& script : bodyEvents()) {
        for (int number : script.events) {
            if (event != frameName(number)) continue;
            script.script(*this);
            return;
        }
    }
}

void UnitMC::runArm1Script(const std::string& event) {
    if (const std::vector<Step>* steps = arm1Steps(event))
        for (Step step : *steps) run(*this, step);
}

// Three events are few enough for plain comparisons instead of a table. "frame1" needs the second
// arm's armature to exist.
void UnitMC::runArm2Script(const std::string& event) {
    if (event == "frame1") arm(1).armature->getAnimation()->stop();
    if (event == "frame37" || event == "frame95") setClipFrame("part2");
}

void UnitMC::doneShoot() {
    if (unit_ && unit_->guns) unit_->guns->setFrame("idle");
}

// The frame is set to idle before reloaded() is called, so a frame chosen by reloaded() would not
// be overwritten here.
void UnitMC::doneReload() {
    if (!unit_ || !unit_->guns) return;
    unit_->guns->setFrame("idle");
    unit_->guns->reloaded();
}

void UnitMC::spawned() {
    if (unit_ && unit_->status) unit_->status->spawnGuard = 0;
}

void UnitMC::allowRotation() {
    if (unit_) unit_->spawnReady = true;
}

// Acts on the guns of both arms, although the events that call it come from the first arm. An arm
// without a gun, or a gun without this slot, is passed over.
void UnitMC::showGunPart(bool visible) {
    for (const ArmView& view : arms_)
        if (auto* slot = view.gun.gun ? view.gun.gun->getSlot("part") : nullptr) slot->setVisible(visible);
}

void UnitMC::showGunClip(bool visible) {
    for (const ArmView& view : arms_)
        if (auto* slot = view.gun.gun ? view.gun.gun->getSlot("clip") : nullptr) slot->setVisible(visible);
}

void UnitMC::setClipFrame(const std::string& which) {
    const Stats_Guns* gun = unit_ && unit_->guns ? unit_->guns->current() : nullptr;
    // The length is tested first, so back() is never called on an empty name. The last character
    // picks the arm: "clip2" gives index 1.
    if (!gun || which.size() != 5 || (which.back() != '1' && which.back() != '2')) return;
    const std::size_t armIndex = which.back() == '1' ? 0 : 1;
    const GunView& armGun = arms_[armIndex].gun;
    engine::Sprite* overlay = nullptr;
    std::string picture;
    if (which.starts_with("part")) {
        overlay = armGun.part.get();
        picture = overlayPicture("part_", *gun, kPartGuns, kPartRareGuns);
    } else if (which.starts_with("clip")) {
        overlay = armGun.clip.get();
        picture = overlayPicture("clip_", *gun, kClipGuns, kClipRareGuns);
    }
    // Still null when the name starts with neither "part" nor "clip", or when the arm has no such
    // sprite.
    if (!overlay) return;
    overlay->setSpriteFrame(picture);
    overlay->setScale(kOverlayScale);
}

// A gun can only have come from a unit, so the test on gun also covers unit_ in the lines below.
// An armReload name found in no row stays silent.
void UnitMC::reloadSound() {
    const Stats_Guns* gun = unit_ && unit_->guns ? unit_->guns->current() : nullptr;
    if (!gun || !unit_->game) return;
    for (const ReloadSound& row : kReloadSounds) {
        if (!listed(row.animations, gun->armReload)) continue;
        unit_->game->playScreenSound(row.sound, unit_->getPositionX(), unit_->getPositionY(), false);
        return;
    }
}
