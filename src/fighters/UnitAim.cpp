// The fighter's reactions to its surroundings: the ground colour under its
// feet, the camera that follows it, the story map's tutorial triggers and
// the facing of the body and the aim of the arm.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "battle/Aimer.h"
#include "battle/Arena.h"
#include "battle/FightLoading.h"
#include "battle/Game.h"
#include "battle/Hud.h"
#include "battle/MatchSettings.h"
#include "battle/NodeGuideAction.h"
#include "battle/PhysActor.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Maps.h"
#include "content/UnitInfo.h"
#include "core/SH.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/SpriteFrameCache.h"
#include "fighters/AI.h"
#include "fighters/TBulletExtra.h"
#include "fighters/Unit.h"
#include "frontend/shell/TalkDialog.h"

bool checkColor(engine::Color4B c, int r, int g, int b) { return c.r == r && c.g == g && c.b == b; }

namespace {

// ---- ground colours ----

struct Rgb {
    int r;
    int g;
    int b;
};

// The effect of a ground row; `which` is the position of the colour that
// matched within the row.
using GroundEffect = void (*)(Unit& unit, std::size_t which);

// The colours of a row are alternatives. Their order matters for the effects that read `which`,
// playBouncePad and hazard; the others ignore it.
struct GroundRow {
    std::vector<Rgb> colours;
    GroundEffect apply;
};

constexpr int kBounceFrames = 25;
constexpr float kBounceFrameSeconds = 0.2f;
// Counted in the fighter's own ticks: the laser floor can burn on every fifth one, not on each
// tick of contact.
constexpr int kLaserFloorEvery = 5;
constexpr int kSnowSplashEvery = 3;

// A pad that launches a fighter at rest and pushes a rising one higher.
void launchPad(Unit& unit, float push) {
    Movement& m = *unit.movement;
    m.jumpMod = 0.3f;
    m.doJump2(0);
    m.airTicks = 0;
    // Negative vy is upward here. The limit is tested before the push, so the result may pass it:
    // with a push of 1.1, -2.3 becomes -3.4, while -2.4 stays as it is.
    if (m.vy > -2.4f) m.vy -= push;
}

void jumpFloor(Unit& unit, float jump) {
    unit.movement->jumpMod = jump;
    unit.movement->doJump2(0);
}

// Unlike jumpFloor this starts no jump; it only clears the air ticks and changes the jump and
// gravity modifiers.
void floatyFloor(Unit& unit, float jump, float gravity) {
    unit.movement->airTicks = 0;
    unit.movement->jumpMod = jump;
    unit.movement->gravityMod = gravity;
}

void conveyor(Unit& unit, float speed) {
    unit.movement->conveyorX = speed;
    unit.movement->onConveyor = true;
}

// A jump floor that throws sparks over a part of the map while the fighter
// is not climbing.
void sparkingJumpFloor(Unit& unit, float left, float right, float bottom, float top) {
    // The jump comes before the test below, so a climbing fighter still gets it and only the
    // sparks are left out.
    jumpFloor(unit, 1.0f);
    if (unit.movement->climbDir != 0 || !unit.game) return;
    for (int i = 0; i < UT::irand(10, 25); ++i)
        unit.game->createParticle(UT::rand(left, right), UT::rand(bottom, top), "spark", UT::irand(0, 15), nullptr,
                                  "ember", "idle", 0, false);
}

void playBouncePad(Unit& unit, std::size_t which) {
    jumpFloor(unit, 1.5f);
    if (!unit.game || !unit.game->arena) return;
    // The position of the colour in its ground row is the pad's index: (52, 82, 116) plays pad 0
    // and (145, 169, 197) pad 3. Reordering that row would animate the wrong pads. The jump above
    // happens even when the pad is missing.
    engine::Sprite* pad = unit.game->arena->bouncePads[which];
    if (!pad) return;
    auto* cache = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> frames;
    for (int n = 1; n <= kBounceFrames; ++n) {
        char frameName[32];
        std::snprintf(frameName, sizeof frameName, "%s%02d.png", "bounce", n);
        // Frames run from bounce01.png to bounce25.png. One that is not in the cache is skipped,
        // which shortens the animation instead of stopping it.
        if (engine::SpriteFrame* frame = cache->getSpriteFrameByName(frameName)) frames.push_back(frame);
    }
    if (frames.empty()) return;
    pad->runAction(engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, kBounceFrameSeconds)));
}

void water(Unit& unit, std::size_t) {
    Movement& m = *unit.movement;
    m.speedMod = 0.8f;
    m.frictionMod = 1.8f;
    m.jumpMod = 0.8f;
    Status& s = *unit.status;
    s.fireTimer = 0;
    s.acidTimer = 0;
    // Water ends fire and acid at once but adds a tick to a running chill or mark. The tests keep
    // it from starting either effect on a fighter whose timer is 0.
    if (s.chillTimer > 0) ++s.chillTimer;
    if (s.markedTimer > 0) ++s.markedTimer;
}

void snow(Unit& unit, std::size_t) {
    unit.movement->frictionMod = 2.0f;
    // The friction above holds for any fighter on snow; the splash also needs a speed above 1
    // either way and comes on every third tick.
    if (std::fabs(unit.movement->vx) > 1 && unit.tick % kSnowSplashEvery == 0 && unit.game)
        unit.game->createEffect(unit.getPositionX(), unit.getPositionY() + 4, "snowSplash", "idle", false);
}

// The colour (50, 0, 0) is the only one that acts on "junkyard" and
// "frigate"; "guide" and "temple" have no hazards.
void hazard(Unit& unit, std::size_t which) {
    const std::string key = MatchSettings::useMap ? MatchSettings::useMap->key : "";
    if (key == "guide" || key == "temple") return;
    // Index 1 is the second colour of the hazard row in groundRows(). A colour inserted before it
    // there would change what hurts on these two maps.
    if ((key == "junkyard" || key == "frigate") && which != 1) return;
    TBulletExtra shot;
    // No other fighter causes this damage, so the victim itself is passed where laserFloor passes
    // the mech.
    unit.status->damage(static_cast<float>(Status::environmentKill), &unit, Stats_Guns::getItemOb("env"), &shot,
                        true);
}

// The mech's laser floor burns the player in the name of the battle's
// second fighter.
void laserFloor(Unit& unit, std::size_t) {
    if (unit.tick % kLaserFloorEvery != 0 || !unit.playerControlled || !unit.game) return;
    if (unit.game->units.size() < 2) return;
    Unit* mech = unit.game->units[1];
    // The damage follows the mech's level, not the player's; a mech without a record counts as
    // level 1.
    const int level = mech->info ? mech->info->level : 1;
    TBulletExtra shot;
    unit.status->damage(Stats_Guns::getDamageAtLevel("mechlaser", level), mech, Stats_Guns::getItemOb("mechlaser"),
                        &shot, true);
}

// Lists colours that are known but do nothing. A pixel that matches no row ends the same way.
void nothing(Unit&, std::size_t) {}

// Built once, at the first call. Colours must match exactly, which is why near shades such as (51,
// 204, 153) and (50, 203, 153) are both listed. No colour stands in two rows; if one did,
// specialPlace would use the earlier row.
const std::vector<GroundRow>& groundRows() {
    static const std::vector<GroundRow> rows = {
        {{{51, 204, 153}, {50, 203, 153}}, [](Unit& u, std::size_t) { u.movement->airTicks = 0; }},
        {{{255, 102, 153}}, [](Unit& u, std::size_t) { launchPad(u, 1.1f); }},
        {{{255, 102, 102}}, [](Unit& u, std::size_t) { launchPad(u, 0.7f); }},
        {{{153, 153, 102}}, [](Unit& u, std::size_t) { conveyor(u, 2); }},
        {{{0, 102, 255}}, [](Unit& u, std::size_t) { sparkingJumpFloor(u, 848, 911, 778, 934); }},
        {{{0, 105, 255}}, [](Unit& u, std::size_t) { sparkingJumpFloor(u, 1963, 2015, 777, 939); }},
        {{{52, 82, 116}, {0, 120, 255}, {34, 78, 128}, {145, 169, 197}}, playBouncePad},
        {{{0, 119, 255}, {0, 121, 255}}, [](Unit& u, std::size_t) { jumpFloor(u, 1.4f); }},
        {{{0, 150, 255}, {0, 153, 255}}, [](Unit& u, std::size_t) { jumpFloor(u, 2.0f); }},
        {{{51, 96, 255}}, [](Unit& u, std::size_t) { u.movement->jumpMod = 1.15f; }},
        {{{51, 99, 255}, {50, 98, 255}}, [](Unit& u, std::size_t) { u.movement->gravityMod = 0.5f; }},
        {{{50, 102, 255}, {51, 105, 255}}, [](Unit& u, std::size_t) { u.movement->jumpMod = 1.4f; }},
        {{{96, 0, 96}}, [](Unit& u, std::size_t) { floatyFloor(u, 0.8f, 0.5f); }},
        {{{102, 0, 255}}, [](Unit& u, std::size_t) { floatyFloor(u, 1.4f, 0.3f); }},
        {{{98, 0, 96}}, [](Unit& u, std::size_t) { floatyFloor(u, 0.75f, 0.45f); }},
        {{{98, 0, 255}}, [](Unit& u, std::size_t) { floatyFloor(u, 1.1f, 0.3f); }},
        {{{102, 153, 255}}, water},
        {{{255, 255, 255}}, snow},
        {{{102, 102, 102}}, [](Unit& u, std::size_t) { conveyor(u, 5); }},
        {{{0, 255, 255}}, [](Unit& u, std::size_t) { u.movement->jumpMod = 1.8f; }},
        {{{51, 0, 0}, {50, 0, 0}, {44, 0, 0}, {42, 0, 0}, {46, 0, 0}, {43, 0, 0}, {47, 0, 0}, {45, 0, 0}}, hazard},
        {{{102, 0, 0}, {98, 0, 0}, {99, 0, 0}, {100, 0, 0}}, nothing},
        {{{153, 0, 0}}, laserFloor},
    };
    return rows;
}

// ---- camera ----

constexpr float kHalfCameraWidth = 427;
// Half of the 854 by 480 view, so the camera's goal puts the fighter at its centre.
constexpr float kHalfCameraHeight = 240;
// The share of the remaining distance covered per tick: a gap of 100 shrinks to 30, then to 9.
constexpr float kCameraFollow = 7.0f / 10.0f;
constexpr float kCameraWidth = 854;
constexpr float kCameraHeight = 480;
constexpr float kShakeFade = 0.2f;
constexpr int kLookStep = 8;
constexpr int kLookEdge = 500;
constexpr float kLookUpShare = 0.6f;
constexpr float kCorpseLift = 50;

// The jolt is drawn from the strength before it fades, between minus and plus that value. A
// strength of 1 loses 0.2 per tick and is used up after about five ticks.
float joltAndFade(float& strength) {
    if (strength <= 0) return 0;
    const float jolt = UT::rand(-strength, strength);
    strength = std::max(0.0f, strength - kShakeFade);
    return jolt;
}

// Moves only when a whole step fits, so the value never swings around its goal but may rest up to
// 7 short of it: from 0 toward 20 it goes 8, 16 and stays.
void stepToward(int& value, int goal) {
    if (goal - value >= kLookStep) value += kLookStep;
    else if (value - goal >= kLookStep) value -= kLookStep;
}

// ---- tutorial ----

constexpr int kTutorialLastStep = 17;
constexpr int kDoorMarginRight = 1210;
constexpr float kDoorDelay = 1.0f;
// Must equal the key runTutorialTriggers builds for step 18, since openTutorialTalk compares with
// it to give that panel its timed closing.
constexpr const char* kDoorTalk = "guide_18";
constexpr float kDoorTalkSeconds = 3;

const char* speakerOf(const std::string& code) {
    static const std::vector<std::pair<std::string, const char*>> speakers = {
        {"c", "cammander"}, {"h1", "hero1"}, {"h2", "hero2"}, {"h3", "hero3"}, {"e1", "terr1"}, {"e2", "terr2"}};
    for (const auto& [key, speaker] : speakers)
        if (key == code) return speaker;
    return "";
}

// ---- arm ----

constexpr float kPi = 3.1415927f;
// Cancels out in armTilt, where both components carry it and only their ratio counts.
constexpr float kArmReach = 80;
constexpr float kReloadLift = 30;
constexpr float kArmLiftShare = 0.2f;
constexpr float kLeanShift = 1.2f;
constexpr float kHeadShare = 0.6f;
constexpr float kAimClampWidth = 800;
constexpr float kAimClampHeight = 480;

float radians(float degrees) { return degrees * kPi / 180; }

} // namespace

void Unit::specialPlace() {
    if (!game || !game->arena) return;
    // A single pixel decides, one unit below the fighter's position because y points up.
    const engine::Color4B under = game->arena->pixelAt(getPositionX(), getPositionY() - 1);
    for (const GroundRow& row : groundRows()) {
        for (std::size_t which = 0; which < row.colours.size(); ++which) {
            const Rgb& c = row.colours[which];
            if (!checkColor(under, c.r, c.g, c.b)) continue;
            row.apply(*this, which);
            // Only the first match acts, so a tick applies at most one ground effect.
            return;
        }
    }
}

void Unit::EnterArenaFactor() {
    const TMap* map = MatchSettings::useMap;
    if (!map) return;
    // A fighter killed earlier in this tick is followed at its corpse, or
    // where it fell when no corpse slot was free.
    const engine::Vec2 fallen = corpse ? engine::Vec2{corpse->x, corpse->y} : getPosition();
    // A living fighter's position is cut to whole units; a fallen one's is used as it is, with the
    // view's goal raised by kCorpseLift.
    const float px = isDead() ? fallen.x : static_cast<float>(static_cast<int>(getPositionX()));
    const float py = isDead() ? fallen.y + kCorpseLift : static_cast<float>(static_cast<int>(getPositionY()));
    // camX is the map's position, so it falls as the fighter moves right. For px 1000 the goal is
    // 427 - 1000 = -573; from camX -500 this tick reaches -500 - 73 * 0.7 = -551.1.
    const float tx = camX + (kHalfCameraWidth - px - camX) * kCameraFollow;
    const float ty = camY + (kHalfCameraHeight - py - camY) * kCameraFollow;
    shakeOffX = joltAndFade(shakeX);
    shakeOffY = joltAndFade(shakeY);

    int goalX = 0;
    int goalY = 0;
    const Stats_Guns* gun = guns->current();
    const bool manual = game && game->aimer && game->aimer->mode == 1;
    // In all other cases the goals stay 0, and the look-ahead returns there in steps of 8 rather
    // than at once.
    if (gun && gun->aimReach > 0 && manual) {
        goalX = static_cast<int>(game->aimTarget.x);
        goalY = static_cast<int>(static_cast<float>(static_cast<int>(-game->aimTarget.y)) * kLookUpShare);
        const int x = static_cast<int>(getPositionX());
        const int left = map->marginLeft;
        const int right = map->mapWidth - map->marginRight;
        if (x <= left + kLookEdge) {
            // Near the left margin a look to the left is dropped and one to the right is held to
            // the distance from the margin: 100 units away, a goal of 300 becomes 100. The right
            // side below mirrors this.
            goalX = goalX < 0 ? 0 : std::min(goalX, std::abs(x - left));
        } else if (x >= right - kLookEdge) {
            goalX = goalX > 0 ? 0 : std::max(goalX, -std::abs(right - x));
        }
    }
    stepToward(lookX, goalX);
    stepToward(lookY, goalY);

    // The stored camera already contains the last tick's look-ahead, so a held one builds up: with
    // lookX at 70 and no limit reached, the camera settles 70 / 0.7 = 100 beyond the fighter.
    camX = tx - static_cast<float>(lookX) + shakeOffX;
    camY = ty - static_cast<float>(lookY) + shakeOffY;
    // The limits come last so that neither shake nor look-ahead can show what lies outside them.
    camY = std::min(camY, static_cast<float>(-map->marginBottom));
    camX = std::min(camX, static_cast<float>(-map->marginLeft));
    // For a map 2000 wide with a right margin of 100 the lowest camX is 100 - 2000 + 854 = -1046.
    // Being applied after the left limit, this one wins where both cannot hold.
    camX = std::max(camX, static_cast<float>(map->marginRight - map->mapWidth) + kCameraWidth);
    camY = std::max(camY, kCameraHeight - static_cast<float>(map->mapHeight));
}

// ---- tutorial triggers ----

void Unit::runTutorialTriggers() {
    if (!game) return;
    const float x = getPositionX();
    const float y = getPositionY();
    for (const auto& point : FightLoading::guideActions) {
        if (!point || point->active == 0) continue;
        const int n = point->step;
        // The box normally starts 40 left of the point and 80 above it, which centres its width of
        // 80. Step 14 starts at the point itself and 250 above it.
        const float left = n == 14 ? point->getPositionX() : point->getPositionX() - 40;
        const float top = n == 14 ? point->getPositionY() + 250 : point->getPositionY() + 80;
        if (!UT::inBox(x, y, left, top, 80, 150)) continue;
        Hud* hud = game->hud;
        bool talks = true;
        if (n == 2) talks = false;
        if (n == 13 && hud && !hud->tutorialLatch1) talks = false;
        if (n == 18) {
            if (hud && !hud->tutorialLatch2) {
                talks = false;
            } else {
                SH::playMusic("M_HuoXian");
                closeTutorialDoor();
            }
        }
        // A point held back by its latch stays active and is tested again on the next tick.
        // Clearing `active` only after this test makes each talk open once, and keeps the door
        // from being closed again by the same point.
        if (!talks) continue;
        point->active = 0;
        game->guideStep = n;
        openTutorialTalk(speakerOf(point->speaker), "guide_" + std::to_string(n));
    }
}

void Unit::openTutorialTalk(const std::string& speaker, const std::string& textKey) {
    Game* battle = game;
    // Captures copies of the strings because it may run later, from the old panel's close
    // callback, when the caller's temporaries are gone.
    const auto open = [battle, speaker, textKey]() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) return;
        TalkDialog* talk = TalkDialog::Create(speaker, textKey, textKey);
        talk->setAnchorPoint({0, 0});
        scene->addChild(talk);
        // A panel outside a campaign stage leaves at once: keep no pointer to it.
        battle->talkDialog = talk->getParent() ? talk : nullptr;
        if (textKey == kDoorTalk) talk->dispearDelay(kDoorTalkSeconds, [](engine::Node*) {});
    };
    // With a panel open, the new one waits until the old has closed and left its parent, so the
    // two never overlap.
    if (!battle->talkDialog) return open();
    battle->talkDialog->close([open](engine::Node* old) {
        // The panel is inside its own callback: the pool lets it go later.
        old->retain();
        old->autorelease();
        old->removeFromParent();
        open();
    });
}

void Unit::closeTutorialDoor() {
    TMap* map = MatchSettings::useMap;
    if (!map || !game || !game->arena) return;
    Arena* arena = game->arena;
    // Only the sound and the animation wait; the camera margin below changes at once. The timer is
    // set on the arena, the same object its callback uses.
    arena->scheduleOnce(
        [arena](float) {
            SH::playUISound("door2");
            if (arena->door) arena->door->getAnimation()->play("close", 1);
        },
        kDoorDelay, "door_scheduleOnce");
    // Saved before the change and only once: a second call would otherwise store the moved margin
    // as the original.
    if (!savedMargin_) savedMargin_ = SavedMargin{map, map->marginRight};
    map->marginRight = kDoorMarginRight;
    if (engine::Image* image = FightLoading::pGuideImage1.get())
        arena->pixelMap = engine::Texture2D::createWithImage(image);
}

// ---- facing and arm aim ----

void Unit::faceAndAim() {
    // Only the player in aimer mode 0 is aimed automatically. Bots take the aimByHand path too, as
    // does the player in any other mode.
    if (playerControlled && game && game->aimer && game->aimer->mode == 0) aimAutomatically();
    else aimByHand();
}

void Unit::aimByHand() {
    const float lean = view->leanAngle;
    const float x = getPositionX();
    const float y = getPositionY();
    // In the air the side of the aim point decides. On the ground it is the heading, still the
    // last tick's value because it is recomputed further down; a negative one means left.
    facingLeft = movement->airborne ? aimX < x : UT::fixRotation(aimHeading + lean) < 0;
    view->setScaleXX(facingLeft ? -1.0f : 1.0f);
    view->setScaleXX(view->getScaleX() * getScaleX());
    const float px = x + kLeanShift * lean;
    const float py = y;
    armAngle = UT::getRotation(px, py, aimX, aimY) - 90;
    aimHeading = UT::fixRotation(armAngle + 90);
    // Mirrors the angle so that both sides share one scale, with 0 as level. Heading 90 gives 0;
    // facing left, heading -90 gives -180, mirrored to 360, a full turn.
    if (facingLeft) armAngle = 180 - armAngle;
    armAngle = UT::fixRotation(armAngle) + (facingLeft ? -lean : lean);
    // Tests the angle without the lift, so the lift cannot switch itself off. While reloading with
    // a low arm it eases toward 30 as 0, 6, 10.8, and afterwards sinks back the same way.
    const float target = guns->reloading && armAngle < kReloadLift ? kReloadLift : 0;
    armRaise += (target - armRaise) * kArmLiftShare;
    rotationArm(armRaise + armAngle, facingLeft);
}

void Unit::aimAutomatically() {
    const float lean = view->leanAngle;
    const float x = getPositionX();
    const float y = getPositionY();
    const engine::Vec2 world = getPosition();
    const engine::Vec2 offset = game->aimTarget;
    const float sx = world.x + static_cast<float>(static_cast<int>(offset.x - world.x));
    const float sy = world.y - static_cast<float>(static_cast<int>(-(offset.y - world.y)));
    const float clampedX = std::clamp(sx, 0.0f, kAimClampWidth);
    const float clampedY = std::clamp(sy, 0.0f, kAimClampHeight);
    if (game->arena) {
        // This point is only stored on the arena; the arm below is aimed at aimX and aimY.
        game->arena->aimPointX = static_cast<int>(x + clampedX);
        game->arena->aimPointY = static_cast<int>(y + clampedY);
    }
    facingLeft = movement->airborne ? 0 > offset.x : UT::fixRotation(aimHeading + lean) < 0;
    view->setScaleXX((facingLeft ? -1.0f : 1.0f) * bodyScale);
    armAngle = UT::getRotation(x - kLeanShift * lean, y, aimX, aimY) - 90;
    // Measured from the fighter's position without the lean shift, while aimByHand derives the
    // heading from the shifted arm angle.
    aimHeading = UT::fixRotation(UT::getRotation(x, y, aimX, aimY));
    if (facingLeft) armAngle = 180 - armAngle;
    armAngle = UT::fixRotation(armAngle) + (facingLeft ? -lean : lean);
    // No easing here: the lift is 6 degrees at once while reloading with the arm below 30, and 0
    // otherwise.
    armRaise = kArmLiftShare * (guns->reloading && armAngle < kReloadLift ? kReloadLift : 0);
    rotationArm(armRaise + armAngle, facingLeft);
}

// Splits the direction into a sideways and an upward part and takes the tilt from those. An angle
// of 30 gives 69.3 across and -40 up, a tilt of about -0.52 rad; -30 gives +0.52.
float Unit::armTilt(float a, bool faceLeft) {
    float turned = a;
    if (faceLeft) turned = 180 - a;
    else if (a < 0) turned = a + 360;
    float across = 0;
    float up = 0;
    if (turned > 0 && turned < 90) {
        across = kArmReach * std::cos(radians(turned));
        up = -kArmReach * std::sin(radians(turned));
    } else if (turned > 90 && turned < 180) {
        across = -kArmReach * std::cos(radians(180 - turned));
        up = -kArmReach * std::sin(radians(180 - turned));
    } else if (turned > 180 && turned < 270) {
        across = -kArmReach * std::sin(radians(270 - turned));
        up = kArmReach * std::cos(radians(270 - turned));
    } else if (turned > 270 && turned < 360) {
        across = kArmReach * std::cos(radians(360 - turned));
        up = kArmReach * std::sin(radians(360 - turned));
    } else if (turned == 90) {
        up = kArmReach;
    } else if (turned == 180) {
        across = -kArmReach;
    } else if (turned == 270) {
        up = -kArmReach;
    } else {
        across = kArmReach;
    }
    // Dropping the sign of the sideways part gives the same tilt for either facing: 30 facing left
    // becomes 150 and still ends at -0.52. The view's negative x scale does the mirroring.
    return std::atan2(up, std::fabs(across));
}

void Unit::rotationArm(float a, bool faceLeft) {
    const float theta = armTilt(a, faceLeft);
    view->setSlotRotation("armhold1", theta, theta);
    view->setSlotRotation("armhold2", theta, theta);
    // The head follows with 60 percent of the arm's tilt: an arm tilted by 30 degrees turns it by
    // 18.
    view->setSlotRotation("headhold", kHeadShare * theta, kHeadShare * theta);
}
