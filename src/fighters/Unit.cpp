/*
 * Ties the parts of one fighter together: initUnit() builds the picture, movement, guns, status
 * and score, unitSpawn() resets them for a new life, and UnitEnterFrame() drives them once a tick.
 * die() scores a death, hides the fighter and starts the respawn count. A plain kill goes on to
 * killedBy(), which pays the exp and may hand the juggernaut role on through setJug(). Spawn
 * points come from lists shared by the fighters, where a first spawn marks its point as taken.
 * initUnit() has to come before a spawn, a tick or a death, because those use the parts without
 * testing for them.
 */
#include "fighters/Unit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/Arena.h"
#include "battle/FightLoading.h"
#include "battle/Game.h"
#include "battle/Hud.h"
#include "battle/MatchSettings.h"
#include "battle/NodeCtfFlag.h"
#include "battle/NodeGuideAction.h"
#include "battle/NodeHoldpoint.h"
#include "battle/NodePickup.h"
#include "battle/NodeSpawn.h"
#include "battle/NodeWaypoint.h"
#include "battle/PhysWorld.h"
#include "content/GunInfo.h"
#include "content/Stats_Classes.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Maps.h"
#include "content/Stats_Misc.h"
#include "content/Stats_Perks.h"
#include "content/TMissionExtra.h"
#include "content/UnitInfo.h"
#include "battle/Aimer.h"
#include "core/Java.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "fighters/AI.h"
#include "fighters/TBulletExtra.h"

namespace {

constexpr int kRespawnTicks = 150;
constexpr float kTicksPerSecond = 30;
constexpr float kHiddenSpot = -4000;
constexpr float kAimerAway = -5000;
constexpr int kAdChancePercent = 19;
constexpr int kDeathAdCode = 3;
// Draws of a free first-spawn point or of a new juggernaut before taking
// the first entry that fits.
constexpr int kMaxDraws = 100;
constexpr float kSpawnScatter = 5;
constexpr engine::Color4B kOwnNameColour{8, 240, 188, 255};
constexpr engine::Color4B kOtherNameColour{255, 0, 0, 255};
constexpr int kMeleeButtonTag = 991;
constexpr int kPointingHandTag = 9991;
constexpr int kBladeType = 2;
constexpr int kTrailWhileMoving = 7;
constexpr int kTrailStanding = 20;
constexpr float kHealOnKillShare = 0.6f;
constexpr int kJugSparks = 20;
constexpr int kJugGlow = 99;
constexpr float kJugFullHeal = 999;
// Frame 1 shows the digit 0, so a digit's frame is its value plus one and the sign at 11 follows
// the digit 9 at 10.
constexpr int kDigitFrameBase = 1;
constexpr int kExpSignFrame = 11;
// A ladder name starting with this is a gun of rarity 3.
constexpr char kRareLadderMark = '$';
constexpr std::size_t kLadderNameLength = 20;
constexpr int kRareLadderRarity = 3;

// Without a record the value is 0, the same as for an absent skill, so callers test for 0 before
// they apply it.
float skill(const Unit& unit, const std::string& key) {
    return unit.info ? unit.info->activeSkills.getSkill(key) : 0;
}

// The static empty string gives a fighter without a record something that outlives the call, since
// a reference is returned.
const std::string& skin(const Unit& unit) {
    static const std::string none;
    return unit.info ? unit.info->look : none;
}

bool onMap(const char* key) { return MatchSettings::useMap && MatchSettings::useMap->key == key; }

int tutorialStep(const Unit& unit) { return unit.game ? unit.game->guideStep : 0; }

// The spawn list a fighter draws from.
FightLoading::Registry<NodeSpawn>& spawnList(const Unit& unit) {
    // Team 0 has no side, so even in "ctf" it draws from the common list.
    if (MatchSettings::useMode == "ctf" && unit.team != 0)
        return unit.team == 1 ? FightLoading::spawnsT1 : FightLoading::spawnsT2;
    return FightLoading::spawns;
}

NodeSpawn* entryAt(const FightLoading::Registry<NodeSpawn>& list, std::size_t index) {
    return index < list.size() ? list[index].get() : nullptr;
}

// count must be at least 1: with 0, count - 1 would wrap round to a huge index. Callers test for
// an empty list first. The min() keeps a draw that lands on count itself inside the list.
std::size_t drawIndex(std::size_t count) {
    const auto index = static_cast<std::size_t>(UT::rand(0, static_cast<float>(count)));
    return std::min(index, count - 1);
}

// A free, present entry by random draws; after kMaxDraws the first free
// entry, else any present one.
NodeSpawn* drawFreeSpawn(const FightLoading::Registry<NodeSpawn>& list) {
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        NodeSpawn* entry = entryAt(list, drawIndex(list.size()));
        if (entry && !entry->taken) return entry;
    }
    for (const auto& entry : list)
        if (entry && !entry->taken) return entry.get();
    for (const auto& entry : list)
        if (entry) return entry.get();
    return nullptr;
}

} // namespace

Unit::~Unit() {
    // Writes the saved right margin back into the map, which is not owned here and so must still
    // exist when the fighter goes.
    if (savedMargin_) savedMargin_->map->marginRight = savedMargin_->marginRight;
}

bool Unit::initUnit(Game* battle, UnitInfo* record) {
    if (!engine::Node::init()) return false;
    game = battle;
    info = record;
    aimTarget = std::make_unique<CTarget>();
    botTarget = std::make_unique<CTarget>();
    if (record) {
        streakRow = Stats_Perks::getItemOb(record->killstreak);
        hiddenAtStart = record->getExtra().hiddenAtStart;
        noSpawnEffect = record->getExtra().noSpawnEffect;
        eliminated = record->getExtra().eliminated;
    }
    for (const char* detect : {"detect1", "detect0"}) {
        const float factor = skill(*this, detect);
        // An absent skill gives 0 and must be skipped, or it would wipe out the visibility. The
        // result is cut to a whole number after each factor: 101 with a "detect1" of 0.5 becomes
        // 50, and a "detect0" of 1.5 then makes it 75.
        if (factor != 0) visibility = static_cast<int>(static_cast<float>(visibility) * factor);
    }
    view = UnitMC::Create(this, skin(*this));
    addChild(view);
    const Stats_Classes* classRow = record ? Stats_Classes::getItemOb(record->classKey) : nullptr;
    classScale = classRow ? classRow->scale : 1;
    bodyScale = classScale;
    view->setScaleY(classScale);
    view->setScaleXX(classScale);
    movement = std::make_unique<Movement>(*this);
    guns = std::make_unique<Guns>(*this);
    status = std::make_unique<Status>(*this);
    if (record) {
        // The team has to be known before the guns are set: in "tgg" setGunGameWeapon() adds up
        // the scores of this team to find the ladder step.
        team = record->team;
        name = record->name;
    }
    score = std::make_unique<Score>(this);
    if (MatchSettings::isGunGame()) setGunGameWeapon(true);
    else setGuns("", "", 0, false);
    changeTeam(team);
    placeFirstTime();
    // Comes after the record's team was applied and overrides it: in "one" the fighters stand on
    // team 1 against a juggernaut, which setJug() puts on team 2.
    if (MatchSettings::useMode == "one" && !isJug) changeTeam(1);
    if (onMap("guide") && skin(*this) == "hero1") guns->swapGuns();
    return true;
}

void Unit::placeFirstTime() {
    if (hiddenAtStart) {
        setVisible(false);
        setPosition(kHiddenSpot, kHiddenSpot);
        return;
    }
    spawn(0, 0, "", true);
}

void Unit::setAiSpawnNode(NodeSpawn*) {}
void Unit::spawn(int, int, const std::string&, bool) {}
void Unit::getNextWaypoint(NodeWaypoint*, bool) {}

void Unit::onEnter() {
    engine::Node::onEnter();
    aimX = getPositionX() + 200;
    aimY = getPositionY() - 50;
    // A node can enter the scene more than once, so the label doubles as the mark that the name
    // and bars are already there.
    if (!nameLabel) addHeadDisplay();
}

void Unit::addHeadDisplay() {
    const bool ownHero = info && info->isMyTeam();
    nameLabel = engine::Label::createWithSystemFont("00", "Arial", 12);
    nameLabel->setTextColor(ownHero ? kOwnNameColour : kOtherNameColour);
    nameLabel->setString(ownHero ? UT::getConfStr("heroname", name) : name);
    nameLabel->setPosition(2, 97);
    addChild(nameLabel);
    const auto bar = [this](const char* picture, float x) {
        engine::ProgressTimer* timer = engine::ProgressTimer::create(engine::Sprite::create(picture));
        timer->setType(engine::ProgressTimer::Type::Bar);
        // The midpoint at the left edge and a change rate along x only make the bar shrink toward
        // its left end at full height.
        timer->setMidpoint({0, 0.5f});
        timer->setBarChangeRate({1, 0});
        timer->setPosition(x, 90);
        timer->setPercentage(10);
        addChild(timer);
        return timer;
    };
    hpBar = bar("fight/hp.png", 0);
    armorBar = bar("fight/hp1.png", 20);
}

// ---- spawning ----

void Unit::unitSpawn(int x, int y, const std::string& waypointId, bool withEffect) {
    aimTarget->clear();
    hiddenAtStart = false;
    eliminated = false;
    // The flag holds for one spawn only: it is cleared here, so the next life shows the effect
    // again if the caller asks for it.
    if (noSpawnEffect) {
        noSpawnEffect = false;
        withEffect = false;
    }
    movement->reset();
    status->reset();
    guns->reset();
    view->prepareSpawn(withEffect);
    corpse = nullptr;
    dead_ = false;
    setVisible(true);
    // A given place counts only when both coordinates are non-zero and a waypoint is named. So x =
    // 0 with y = 300 falls through to the spawn lists, and if those yield nothing the fighter
    // stays where it was.
    if (x != 0 && y != 0 && !waypointId.empty()) {
        if (!playerControlled && game && game->arena) {
            for (const auto& waypoint : FightLoading::waypoints) {
                if (waypoint && waypoint->id == waypointId) {
                    getNextWaypoint(waypoint.get(), true);
                    break;
                }
            }
        }
        setPosition(static_cast<float>(x), static_cast<float>(y));
    } else if (NodeSpawn* spawnNode = getSpawnNode()) {
        const bool tutorialStart = skin(*this) == "hero1" && onMap("guide") && tutorialStep(*this) == 0;
        if (!tutorialStart) setAiSpawnNode(spawnNode);
        // Only x is scattered, by up to 5 either way, so fighters sharing a point don't stand
        // exactly on each other while their height stays that of the node. Both values are cut to
        // whole numbers.
        setPosition(static_cast<float>(static_cast<int>(spawnNode->getPositionX() +
                                                        UT::rand(-kSpawnScatter, kSpawnScatter))),
                    static_cast<float>(static_cast<int>(spawnNode->getPositionY())));
    }
    view->leanAngle = 0;
    useSpawnKillstreak();
}

// Tries the fixed tutorial places first, then the arena's own start, then the lists. The fixed
// places neither mark a point as taken nor clear firstSpawn, so the first draw from a list still
// looks for a free point.
NodeSpawn* Unit::getSpawnNode() {
    const std::string& look = skin(*this);
    if ((look == "hero1" || look == "hero2") && gVar::getStageSize() == 1 && tutorialStep(*this) <= 1) {
        if (NodeSpawn* start = entryAt(FightLoading::spawns, look == "hero1" ? 5 : 6)) return start;
    }
    if (look == "hero1" && tutorialStep(*this) == 0 && onMap("guide") && game && game->arena &&
        game->arena->startSpawn)
        return game->arena->startSpawn.get();
    const auto& list = spawnList(*this);
    if (list.empty()) return nullptr;
    // Later lives ignore the taken marks; these only spread the first spawns over different
    // points.
    if (!firstSpawn) return entryAt(list, drawIndex(list.size()));
    NodeSpawn* entry = drawFreeSpawn(list);
    if (entry) {
        entry->taken = true;
        firstSpawn = false;
    }
    return entry;
}

// ---- the tick ----

void Unit::UnitEnterFrame() {
    ++tick;
    // 0 means no streak is running. A timer of 1 drops to 0 on this tick and ends the streak at
    // once, and it is not counted below 0.
    if (streakTimer != 0 && --streakTimer == 0) endKillstreak();
    killOutOfMap();
    status->EnterFrame();
    guns->EnterFrame();
    view->EnterFrame();
    movement->resetMods();
    specialPlace();
    movement->EnterFrame();
    EnterArenaFactor();
    // The kind is tested first because unit is read only for a fighter target. A target that is
    // still spawning can't be hit, so the aim lets go of it.
    if (aimTarget->kind == CTarget::fighter && aimTarget->unit->status->spawnGuard > 0) aimTarget->clear();
    if (tutorialStep(*this) <= 17 && skin(*this) == "hero1") runTutorialTriggers();
    touchObjectives();
    leaveFlagTrail();
    view->gotoA(animLabel, false);
    showMeleeButton();
    faceAndAim();
}

// Each box has its corner (dx, dy) from the node, then runs w wide and h down.
void Unit::touchObjectives() {
    const float x = getPositionX();
    const float y = getPositionY();
    const auto inside = [x, y](const engine::Node& node, float dx, float dy, float w, float h) {
        return UT::inBox(x, y, node.getPositionX() + dx, node.getPositionY() + dy, w, h);
    };
    // For example, a pickup at (500, 200) has its box corner at (460, 280), and the box reaches 80
    // right and 150 down to (540, 130).
    for (const auto& pickup : FightLoading::pickups)
        if (pickup && pickup->available() && inside(*pickup, -40, 80, 80, 150)) pickup->getPickup(this);
    onEnemyPoint = false;
    if (game && game->started) {
        for (const auto& point : FightLoading::holdpoints) {
            if (!point || !inside(*point, -120, 100, 240, 200)) continue;
            // The owner is compared before capture() gets to run, so the flag tells whose point it
            // was when touched. Where boxes overlap, the last point in the list decides.
            onEnemyPoint = point->owner != team;
            point->capture(this);
        }
    }
    for (const auto& flag : FightLoading::ctfflags)
        if (flag && inside(*flag, -40, 70, 80, 95)) flag->capture(this);
}

void Unit::leaveFlagTrail() {
    if (!carriedFlag || !game) return;
    const bool moving = (keyMask & (keyLeft | keyRight)) != 0;
    // The tick count sets the spacing: at tick 21 a running fighter leaves a scrap, as 21 divides
    // by 7, while a standing one waits for a multiple of 20.
    if (tick % (moving ? kTrailWhileMoving : kTrailStanding) != 0) return;
    const std::string effect = UT::irand(1, 2) == 1 ? "paper_idle1" : "paper_idle2";
    game->createEffect(getPositionX() + UT::rand(-7, 7), getPositionY() + UT::rand(10, 20), effect, "idle", false);
}

void Unit::showMeleeButton() {
    if (!playerControlled || !game || !game->hud) return;
    engine::Node* button = game->hud->getChildByTag(kMeleeButtonTag);
    const Stats_Guns* gun = guns->current();
    if (button) button->setVisible(gun && gun->type == kBladeType);
}

// There is no upper limit, so a fighter may fly above the map. Standing exactly on 0 or on
// playWidth still counts as inside.
void Unit::killOutOfMap() {
    const TMap* map = MatchSettings::useMap;
    if (!map || map->key == "guide") return;
    const float x = getPositionX();
    if (x < 0 || getPositionY() < 0 || x > static_cast<float>(map->playWidth)) killByEnvironment();
}

void Unit::killByEnvironment() {
    // An empty record is needed because damage() ignores a hit without one. It lives only for this
    // call. The fighter is named as its own attacker, and force gets the hit past the spawn guard
    // and the armour.
    TBulletExtra shot;
    status->damage(static_cast<float>(Status::environmentKill), this, Stats_Guns::getItemOb("env"), &shot, true);
}

// ---- death ----

void Unit::die(Unit* killer, const Stats_Guns* gun, TBulletExtra* shot) {
    if (game && game->physWorld) corpse = game->physWorld->createCorpse(this, killer, gun, shot);
    if (game && game->hud && !(info && info->isMyTeam())) {
        if (engine::Node* hand = game->hud->getChildByTag(kPointingHandTag)) hand->setVisible(false);
    }
    dead_ = true;
    // Once the battle has ended a death changes no score. The order of the tests matters: killing
    // oneself is a suicide even if the shot is marked as a team hit, and only a killer left over
    // from both tests earns a kill and exp.
    if (game && !game->ended) {
        score->addDeath();
        if (killer == this) {
            score->addSuicide();
            // A suicide leaves no killer to take the role over, so a new juggernaut is drawn.
            if (isJug) drawNewJuggernaut();
        } else if (shot && shot->teamHit) {
            score->addBetrayal();
        } else if (killer) {
            killedBy(*killer, shot);
        }
    }
    // A dropped flag is at home at once.
    if (carriedFlag) carriedFlag->reset();
    carriedFlag = nullptr;
    setVisible(false);
    setSpawnTimer();
    if (playerControlled) {
        if (UT::irand(0, 100) <= kAdChancePercent) Java::showAdScreen(kDeathAdCode);
        Java::showBanner(1);
        endKillstreak();
        if (game && game->aimer) game->aimer->setPosition(kAimerAway, kAimerAway);
    }
}

// Starts at 150 ticks, which is 5 seconds, and adds the skills, given in seconds: a "spawn0" of
// 1.5 adds 45 ticks and makes 195, while a negative value shortens the wait.
void Unit::setSpawnTimer() {
    respawnTimer = kRespawnTicks;
    for (const char* key : {"spawn0", "spawn1"}) {
        const float value = skill(*this, key);
        if (value != 0) respawnTimer += static_cast<int>(value * kTicksPerSecond);
    }
}

void Unit::killedBy(Unit& killer, TBulletExtra* shot) {
    killer.score->addKill();
    if (shot && shot->headFactor != 0) ++killer.score->headshots;
    if (isJug) killer.setJug();
    const TMissionExtra* extra = MatchSettings::useExtra;
    if (extra && extra->healOnKill) killer.status->heal(kHealOnKillShare * killer.status->maxHealth, true, false);
    // Without a record on both sides the kill still stands in the score, but no exp is paid and
    // the victim's record gets no death.
    if (!info || !killer.info) return;
    const int victimExp = Stats_Classes::getUnitExp(info->level);
    const int cappedExp = Stats_Classes::getUnitExp(killer.info->level + 3);
    // The smaller value is paid, so a far stronger victim brings no more than one three levels
    // above the killer: a level 2 killer of a level 9 victim is capped at the exp for level 5.
    int exp = cappedExp <= victimExp ? cappedExp : victimExp;
    // A factor of 0 means none is set. Each factor cuts the result to a whole number before the
    // next one applies, so 15 exp at 0.5 leaves 7.
    if (extra && extra->killExpFactor != 0) exp = static_cast<int>(static_cast<float>(exp) * extra->killExpFactor);
    if (!MatchSettings::useMod.empty())
        exp = static_cast<int>(static_cast<float>(exp) * Stats_Misc::getModexpmod(MatchSettings::useMod));
    if (killer.playerControlled) displayExp(exp);
    killer.info->addExp(exp);
    info->addDeath();
}

void Unit::drawNewJuggernaut() {
    if (!game) return;
    const auto fits = [this](const Unit* other) {
        return other && other != this && !other->isDead() && other->status->spawnGuard == 0;
    };
    const auto& units = game->units;
    if (units.empty()) return;
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        Unit* other = units[drawIndex(units.size())];
        if (fits(other)) return other->setJug();
    }
    // When the random draws have all missed, the first fighter that fits takes the role. If nobody
    // fits, setJug() is not called and isJug stays with the dead fighter.
    for (Unit* other : units)
        if (fits(other)) return other->setJug();
}

// ---- guns and killstreaks ----

void Unit::setGuns(const std::string& primary, const std::string& secondary, int rarity, bool swap) {
    const int level = info ? info->level : 1;
    const auto pick = [&](const std::string& gunName, std::unique_ptr<GunInfo>& own,
                          const std::unique_ptr<GunInfo>& heroGun) -> GunInfo* {
        // An empty name means the gun of the fighter's record, which stays owned by the record. A
        // named gun is made here and owned by the unit; making it frees the one held in that place
        // before, so guns must be given the new pointers right after.
        if (gunName.empty()) return heroGun.get();
        own = std::make_unique<GunInfo>(gunName, level, rarity, true);
        return own.get();
    };
    // A static empty pointer lets pick() take its argument by reference even when there is no
    // record.
    static const std::unique_ptr<GunInfo> noGun;
    GunInfo* first = pick(primary, ownPrimary_, info ? info->primary : noGun);
    GunInfo* second = pick(secondary, ownSecondary_, info ? info->secondary : noGun);
    guns->setGuns(first, second);
    if (swap) guns->swapGuns();
}

void Unit::setGunGameWeapon(bool initial) {
    if (!MatchSettings::isGunGame()) return;
    const std::string& mode = MatchSettings::useMode;
    int step = matchScore;
    if (mode == "tgg" && game) {
        // A team shares one ladder step, the sum of its members' scores: mates with 2 and 3 points
        // put the whole team on step 5.
        step = 0;
        for (const Unit* mate : game->units)
            if (mate->team == team) step += mate->matchScore;
    }
    std::string gunName = Stats_Misc::getGunGameWeapon(step);
    int rarity = 0;
    if (!gunName.empty() && gunName.front() == kRareLadderMark) {
        // The mark is cut off and at most 20 characters after it are kept as the gun's name.
        gunName = gunName.substr(1, kLadderNameLength);
        rarity = kRareLadderRarity;
    }
    const auto arm = [&](Unit& fighter) {
        fighter.setGuns(gunName, "Empty", rarity, true);
        if (!initial && fighter.game)
            fighter.game->createEffect(fighter.getPositionX(), fighter.getPositionY() + 40, "ammoPickup", "idle",
                                       false);
    };
    // At the start a fighter arms only itself, as initUnit() makes this call for each one. Later a
    // team's step changes for all its members, so they are all armed again.
    if (mode == "gg" || initial || !game) return arm(*this);
    for (Unit* mate : game->units)
        if (mate->team == team) arm(*mate);
}

void Unit::startKillstreak() {
    streakTimer = 0;
    if (!game) return;
    game->createParticle(getPositionX(), getPositionY() + 70, "slowText", 0, nullptr, "bigText", "killstreak", 0,
                         false);
    game->createParticle(getPositionX(), getPositionY() + 60, "slowText", 0, nullptr, "bigText", "ready", 0, false);
}

void Unit::endKillstreak() {
    // The timer must be cleared first, because setKillstreakNum() does nothing while a streak is
    // running and the HUD would keep its old count.
    streakTimer = 0;
    score->streakPoints = 0;
    setKillstreakNum(0);
}

void Unit::displayExp(int exp) {
    if (!game) return;
    const int x0 = static_cast<int>(getPositionX() + UT::rand(-5, 5) - 8);
    const int y0 = static_cast<int>(getPositionY() - UT::rand(55, 60));
    const auto digit = [&](int dx, int frame) {
        game->createParticle(static_cast<float>(x0 + dx), static_cast<float>(y0), "slowText", 0, nullptr, "expText",
                             "idle", frame, false);
    };
    // The sign comes first and the digits follow 8 apart. For 27 the tens are 2 and show frame 3,
    // and the units are 7 and show frame 8. The layout has room for two digits.
    digit(0, kExpSignFrame);
    if (exp > 9) {
        digit(8, static_cast<int>(static_cast<float>(exp) * 0.1f) + kDigitFrameBase);
        digit(16, exp % 10 + kDigitFrameBase);
    } else {
        digit(8, exp + kDigitFrameBase);
    }
}

bool Unit::canShootOther(const Unit* other) const {
    // Team 0 is no side at all, so two fighters of team 0 may shoot each other.
    if (team != 0 && other->team == team) return false;
    if (other->isDead()) return false;
    return other->status->stealthLevel < 0.7f;
}

void Unit::setJug() {
    if (game) {
        // Puts everyone on team 1 and takes the role from its last holder. The loop covers this
        // fighter too, so its own team and isJug can be set only afterwards.
        for (Unit* fighter : game->units) {
            fighter->changeTeam(1);
            if (fighter->isJug) fighter->view->dressOriCloth();
            fighter->isJug = false;
            fighter->bodyScale = fighter->classScale;
        }
    }
    changeTeam(2);
    status->heal(kJugFullHeal, false, false);
    if (game) {
        for (int i = 0; i < kJugSparks; ++i)
            game->createParticle(getPositionX() + UT::rand(-10, 10), getPositionY() - UT::rand(-40, 0), "spark", 20,
                                 std::make_unique<TParticleObject>(UT::rand(-5, 5), UT::rand(-8, -3)), "ember",
                                 "idle", 0, false);
        game->createEffect(getPositionX(), getPositionY() + 100, "oneManArmy", "idle", true);
    }
    isJug = true;
    view->GlowFilter(kJugGlow);
}

// The arm animations are not built yet.
void Unit::stopFrames() {}

void Unit::setKillstreakNum(int points) {
    // Only the local player's count is shown, and not while a streak is running, so the display
    // holds still until endKillstreak() clears the timer.
    if (!game || !game->hud || game->player != this || !info || info->killstreak.empty() || streakTimer != 0) return;
    game->hud->showStreak(points, streakRow ? streakRow->value : 0);
}
