/*
 * Runs one battle from set-up to exit. Set-up goes in stages: init makes the world and the arena,
 * entering adds the arena, whose map reading calls InitGame, and InitGame builds fighters and HUD,
 * then starts the camera timer and the start animation. That animation's "disapear" event starts
 * the tick, EnterFrame, which walks the object lists in a fixed order and takes finished objects
 * out after their walk. The create and add methods feed those lists from battle code. The flags
 * paused and ended hold back camera and tick, while leaving marks a battle being torn down.
 */
#include "battle/Game.h"

#include <algorithm>
#include <utility>

#include "battle/Aimer.h"
#include "battle/Arena.h"
#include "battle/Effect.h"
#include "battle/FightLoading.h"
#include "battle/Hud.h"
#include "battle/NodePickup.h"
#include "battle/Particle.h"
#include "battle/PhysWorld.h"
#include "battle/Radar.h"
#include "battle/fightover.h"
#include "content/Stats_Maps.h"
#include "content/TMissionExtra.h"
#include "content/UnitInfo.h"
#include "core/Deposit.h"
#include "core/SH.h"
#include "core/UT.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "fighters/AI.h"
#include "fighters/Bullet.h"
#include "fighters/Killstreak.h"
#include "frontend/shell/GuideCheck.h"
#include "frontend/toolkit/DialogMaxLvl.h"
#include "frontend/toolkit/KeyLayer.h"

namespace {

constexpr engine::Vec2 kStartAimTarget{-150, 15};
// The arena's position doubles as the map-to-window offset in onScreen, so at this start the map
// point (500, 500) falls on the window's origin.
constexpr engine::Vec2 kArenaStart{-500, -500};
constexpr engine::Vec2 kAimerPosition{200, 200};
constexpr engine::Vec2 kStartAnimationPosition{0, 540};
constexpr float kModePictureRise = 100;
constexpr float kStartMaskScale = 20;
// Shared by two one-shot timers: testOverGame after entering, and destroyResource after the start
// animation's "disapear".
constexpr float kOneShotDelay = 1.0f;
// The shooting-mode choice is offered while this few stages are open.
constexpr int kShootModeChoiceStages = 5;
// Value of beamTicks, after its decrement, at which the sound plays. A countdown started at 46
// plays it on the next tick; one started at 45 or lower plays nothing.
constexpr int kBeamSoundAt = 45;
constexpr int kShuffleSwaps = 20;

// Compares the map row's key, while the HUD's onGuideMap compares its assetName. A match without a
// map row counts as not the guide map.
bool playsGuideMap() { return MatchSettings::useMap && MatchSettings::useMap->key == "guide"; }

// A fighter with no current gun gets reach 0, so setPlayer can focus the arena on it without a
// null check.
float aimReach(const AI& fighter) {
    const Stats_Guns* gun = fighter.guns->current();
    return gun ? gun->aimReach : 0;
}

// Takes every element the predicate picks out of the list in one walk,
// handing each to `leave` first; no element is skipped.
template <class List, class Picked, class Leave>
void removeWhere(List& list, Picked picked, Leave leave) {
    // The index moves on only when nothing was erased, because an erase slides the next element
    // into the same place. With a, X, Y, b and both capitals picked, X goes at index 1, Y is then
    // tested at index 1, and b follows there. The predicate runs once per element per call, which
    // removeBullets relies on for its countdown.
    for (std::size_t i = 0; i < list.size();) {
        if (picked(list[i])) {
            leave(list[i]);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

} // namespace

Game* Game::create() { return engine::createAutoreleased<Game>(); }

Game::Game() = default;

Game::~Game() = default;

bool Game::init() {
    if (!engine::Layer::init()) return false;
    speechAllowed = true;
    player = nullptr;
    aimTarget = kStartAimTarget;
    leaving = paused = started = ended = false;
    tick = beamTicks = opposingLevel = opposingCount = 0;
    hud = nullptr;
    hintLowHealthShown = hintNoAmmoShown = hintStreakShown = false;
    partnerDeaths = ownDeaths = enemyDeaths = 0;
    Deposit::respawnAdFlag = 0;
    matchRules = std::make_unique<MatchSettings>(this);
    mapAmbience = std::make_unique<Stats_MapParticles>(
        this, MatchSettings::useMap ? MatchSettings::useMap->ambience : std::string());
    auto* world = new PhysWorld(this);
    world->init();
    letShotsGoOfFreedCorpses(*world);
    // The hold takes its own reference before release gives back the one from new. In the other
    // order the world would be freed at once and physWorld would dangle.
    physWorldHold_ = world;
    world->release();
    physWorld = world;
    // No arena without a map row: there is no battle to run.
    arena = Arena::Create(this);
    if (!arena) return false;
    arenaHold_ = arena;
    talkDialog = nullptr;
    return true;
}

void Game::onEnter() {
    engine::Layer::onEnter();
    gVar::runningScene = "Game";
    guideStep = 0;
    arena->setAnchorPoint({0, 0});
    arena->setPosition(kArenaStart.x, kArenaStart.y);
    // The arena's entry reads the map, which calls InitGame.
    if (!arena->getParent()) addChild(arena);
    scheduleOnce(&Game::testOverGame, kOneShotDelay);
    if (KeyLayer* keys = KeyLayer::Create(this)) addChild(keys);
}

void Game::onExit() {
    engine::Layer::onExit();
    // The listener's callback captures this layer, so it is taken off on exit; clearing the
    // pointer keeps a second exit from removing it again.
    if (frameListener && startAnimation_) startAnimation_->removeEventListener(frameListener);
    frameListener = nullptr;
}

void Game::testOverGame(float) {
    // With 5 open stages the choice is offered, with 6 the tutorial check runs. If the dialog
    // can't be made, nothing else is tried.
    if (gVar::getStageSize() <= kShootModeChoiceStages) {
        if (DialogMaxLvl* choice = DialogMaxLvl::Create(this)) {
            choice->setAnchorPoint({0, 0});
            addChild(choice);
        }
    } else {
        GuideCheck::RunFight(this);
    }
}

// The order matters: the layers must exist before createUnit adds fighters to them, and the radar
// must be made before the HUD, whose onEnter places it and adopts it as a child.
void Game::InitGame() {
    aimer = Aimer::Create(this);
    aimer->setPosition(kAimerPosition.x, kAimerPosition.y);
    addChild(aimer);

    // Effects draw above the fighters, corpses above both.
    fighterLayer = engine::Node::create();
    effectLayer = engine::Node::create();
    arena->unitLayer->addChild(fighterLayer);
    arena->unitLayer->addChild(effectLayer);
    arena->unitLayer->addChild(physWorld);

    for (std::size_t i = 0; i < MatchSettings::useBots.size(); ++i)
        createUnit(i == 0, MatchSettings::useBots[i], 0, 0);
    // The first bot record is the player. The HUD doesn't exist yet, so setPlayer skips the
    // killstreak count here, and the ammo count is pushed separately once the HUD has been added.
    if (!units.empty()) setPlayer(units[0], true);

    radar = Radar::Create(this);
    hud = Hud::Create(this);
    hud->setAnchorPoint({0, 0});
    addChild(hud);
    if (player) hud->setAmmoCount(player->guns->current());

    measureOpposition();
    if (MatchSettings::useMode == "one" && !units.empty()) {
        const auto n = static_cast<float>(units.size());
        units[static_cast<std::size_t>(UT::rand(0, n))]->setJug();
    }
    matchRules->Init();
    mapAmbience->mapInit();

    // The camera starts here, before the start animation is over; the tick waits for the
    // animation's event.
    schedule(&Game::update2, tickSeconds);
    showStartAnimation();
}

// Averages the level of the fighters on teams 0 and 2, leaving the player out. Levels 4 and 5 give
// 9 / 2 = 4, as the division drops the fraction. With no opponents the count is raised to 1, which
// avoids dividing by zero and gives level 0.
void Game::measureOpposition() {
    int sum = 0;
    int count = 0;
    for (AI* fighter : units) {
        if (fighter == player || (fighter->team != 0 && fighter->team != 2)) continue;
        sum += fighter->info->level;
        ++count;
    }
    opposingCount = std::max(count, 1);
    opposingLevel = sum / opposingCount;
}

void Game::showStartAnimation() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    startAnimation_ = engine::skeleton::SkeletonFactory::getInstance()->buildArmature("Sprite/start_game");
    startAnimation_->setPosition(kStartAnimationPosition.x, kStartAnimationPosition.y);
    startAnimation_->getAnimation()->gotoAndPlay("start");
    addChild(startAnimation_);

    startMask = engine::Sprite::create("ui/public/public_mask.png");
    startMask->setPosition(win.width / 2, win.height / 2);
    startMask->setScale(kStartMaskScale);
    addChild(startMask);

    modePicture = engine::Sprite::create("fight/start_game/" + MatchSettings::useMode + ".png");
    modePicture->setPosition(win.width / 2, win.height / 2 + kModePictureRise);
    addChild(modePicture);

    // The tutorial map runs the animation unseen: its "disapear" still starts the tick.
    if (playsGuideMap()) {
        startAnimation_->setVisible(false);
        startMask->setVisible(false);
        modePicture->setVisible(false);
    }
    frameListener = startAnimation_->addEventListener(
        engine::skeleton::EventObject::FRAME_EVENT,
        [this](engine::skeleton::EventObject* event) { AnimationHandler(event); });
}

void Game::AnimationHandler(engine::skeleton::EventObject* event) {
    // The animation can raise other frame events, and those are ignored. Hiding the mask and
    // picture and starting the tick hang on this one name, so the armature must keep its spelling.
    if (!event || event->getName() != "disapear") return;
    modePicture->setVisible(false);
    startMask->setVisible(false);
    schedule(&Game::EnterFrame, tickSeconds);
    scheduleOnce(&Game::destroyResource, kOneShotDelay);
}

void Game::update2(float) {
    if (!ended && !paused) arena->EnterFrame();
}

void Game::EnterFrame(float) {
    if (ended) return;
    if (paused) {
        // While paused the HUD still runs, and with it its clock and respawn digit; the rest of
        // the tick stands still and tick doesn't advance.
        hud->EnterFrame();
        return;
    }
    ++tick;
    // Zero means no countdown is running, and testing it first keeps the counter from going
    // negative.
    if (beamTicks != 0 && --beamTicks == kBeamSoundAt) SH::playSound("S_Karthus");
    if (MatchSettings::useExtra && MatchSettings::useExtra->shuffleTeams) shuffleTeams();
    mapAmbience->EnterFrame();
    physWorld->EnterFrame();
    aimer->EnterFrame();
    runStreakObjects();
    // Removal follows the walk directly, so an object that ends in its own step leaves in the same
    // tick. One ended later in the tick stays listed until the next, where runStreakObjects skips
    // it.
    removeEndedStreakObjects();
    hud->EnterFrame();
    runFighters();
    runPickups();
    // Bullets run after the fighters, so a shot fired this tick already moves in it. Effects and
    // particles come later still, so those made by a hit also get their first step now.
    runBulletPasses();
    runEffects();
    removeFinishedEffects();
    runParticles();
    removeFinishedParticles();
    matchRules->EnterFrame();
    radar->EnterFrame();
}

void Game::shuffleTeams() {
    const int n = static_cast<int>(units.size());
    // With one fighter the range 1 to n - 1 would be empty.
    if (n < 2) return;
    for (int swap = 0; swap < kShuffleSwaps; ++swap) {
        // Both draws start at 1, so position 0 stays put. They may fall on the same position, and
        // that swap changes nothing. The swaps reorder units itself, which is also the order in
        // which runFighters walks.
        const int i = UT::irand(1, n - 1);
        const int j = UT::irand(1, n - 1);
        std::swap(units[static_cast<std::size_t>(i)], units[static_cast<std::size_t>(j)]);
    }
    // The player at position 0 keeps its team.
    const int k = n / 2;
    // With 7 fighters k is 3: positions 1 and 2 go to team 1, positions 3 to 6 to team 2.
    for (int position = 1; position < n; ++position)
        units[static_cast<std::size_t>(position)]->changeTeam(position < k ? 1 : 2);
    hud->setMsg(player, "Teams have been changed!");
}

// The walks index the lists and read their length at every step, so an
// object added during a walk runs in the same tick.

void Game::runStreakObjects() {
    for (std::size_t i = 0; i < streakObjects.size(); ++i) {
        // The local reference keeps the object alive for the whole call, and stays valid if the
        // call adds to the list and the vector moves its storage.
        engine::RefPtr<Killstreak> object = streakObjects[i];
        if (!object->hasEnded()) object->EnterFrame();
    }
}

void Game::runFighters() {
    for (std::size_t i = 0; i < units.size(); ++i) units[i]->EnterFrame();
}

void Game::runPickups() {
    for (std::size_t i = 0; i < FightLoading::pickups.size(); ++i) {
        engine::RefPtr<NodePickup> pickup = FightLoading::pickups[i];
        pickup->EnterFrame();
    }
}

void Game::letShotsGoOfFreedCorpses(PhysWorld& world) {
    world.corpseFreedListeners.push_back([this](PhysActor& corpse) {
        // The list is read when the corpse is freed, not when the listener is added, so bullets
        // fired later are told as well. So are removed bullets still waiting out their countdown.
        for (const auto& bullet : bullets) bullet->corpseFreed(corpse);
    });
}

void Game::runBulletPasses() {
    runBullets();
    removeBullets();
}

void Game::runBullets() {
    // If a bullet adds another, the vector may move its pointers but not the bullets they own, so
    // the running one is undisturbed.
    for (std::size_t i = 0; i < bullets.size(); ++i) bullets[i]->EnterFrame();
}

void Game::runEffects() {
    for (std::size_t i = 0; i < effects.size(); ++i) {
        engine::RefPtr<Effect> effect = effects[i];
        effect->EnterFrame();
    }
}

void Game::runParticles() {
    for (std::size_t i = 0; i < particles.size(); ++i) {
        engine::RefPtr<Particle> particle = particles[i];
        particle->EnterFrame();
    }
}

void Game::removeEndedStreakObjects() {
    removeWhere(
        streakObjects, [](const engine::RefPtr<Killstreak>& object) { return object->hasEnded(); },
        [this](const engine::RefPtr<Killstreak>& object) {
            object->removeFromParent();
            endedStreakObjects.push_back(object);
        });
}

// A removed bullet stays for two more passes, then its drawing nodes leave
// the tree and the bullet is freed.
void Game::removeBullets() {
    removeWhere(
        bullets,
        [](const std::unique_ptr<Bullet>& bullet) { return bullet->removed && bullet->removalCountdown-- == 0; },
        [](const std::unique_ptr<Bullet>& bullet) {
            for (engine::Node* node : bullet->drawingNodes())
                if (node) node->removeFromParent();
        });
}

void Game::removeFinishedEffects() {
    removeWhere(
        effects, [](const engine::RefPtr<Effect>& effect) { return effect->isFinished(); },
        [](const engine::RefPtr<Effect>& effect) { effect->removeFromParent(); });
}

void Game::removeFinishedParticles() {
    removeWhere(
        particles, [](const engine::RefPtr<Particle>& particle) { return particle->isFinished(); },
        [](const engine::RefPtr<Particle>& particle) { particle->removeFromParent(); });
}

void Game::createUnit(bool isPlayer, UnitInfo* record, float x, float y) {
    record->prepareForGame(isPlayer);
    AI* fighter = AI::Create(this, record);
    fighter->setAnchorPoint({0.5f, 0});
    if (x != 0) fighter->setPositionX(x);
    if (y != 0) fighter->setPositionY(y);
    fighterLayer->addChild(fighter);
    // A plain pointer, valid while fighterLayer holds the fighter as its child. Taking a fighter
    // out of the tree during the match would leave this entry dangling.
    units.push_back(fighter);
    fighter->setDiffStats();
}

void Game::setPlayer(AI* fighter, bool takesInput) {
    player = fighter;
    fighter->cameraFlag = true;
    fighter->status->setHudStuff();
    fighter->guns->setHudStuff();
    fighter->view->laserSight1->setVisible(true);
    fighter->view->laserSight2->setVisible(true);
    // Without takesInput the camera, sights and HUD move to the fighter, but its control is left
    // as it was.
    if (takesInput) {
        fighter->playerControlled = true;
        fighter->keyMask = 0;
    }
    if (hud) fighter->setKillstreakNum(fighter->score->streakPoints);
    arena->setFocus(fighter, aimReach(*fighter));
}

void Game::startGame() {
    started = true;
    paused = false;
}

void Game::togglePause() {
    if (!started || ended || leaving) return;
    paused = !paused;
    // The aimer is hidden both ways; it shows again when it next aims.
    if (aimer) aimer->setVisible(false);
    if (paused)
        for (AI* fighter : units) fighter->stopFrames();
}

void Game::endGame(bool won) {
    // The first result stands; later calls can't change the winner or add a second banner. The
    // banner goes on the scene, not on this layer.
    if (ended) return;
    ended = true;
    if (hud) hud->won = won;
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        if (fightover* banner = fightover::Create(this, won)) scene->addChild(banner, ZOrder::kDialog);
}

void Game::destroy() {
    // Set first, as it makes togglePause and the HUD's tick return early from here on. The arena
    // and the world are taken down before the scene is replaced.
    leaving = true;
    arena->destroy();
    physWorld->destroy();
    engine::Director::getInstance()->replaceScene(FightLoading::create(false));
}

void Game::destroyResource(float) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // The key must equal the path from which showStartAnimation built the picture, so useMode must
    // not change in between.
    cache->removeTextureForKey("fight/start_game/" + MatchSettings::useMode + ".png");
    cache->removeTextureForKey("fight/effect/start_game/texture.png");
}

void Game::createEffect(float x, float y, const std::string& prefix, const std::string& label, bool force) {
    createEffectAtFrame(x, y, prefix, label, 1, force);
}

void Game::createEffectAtFrame(float x, float y, const std::string& prefix, const std::string& label, int startFrame,
                               bool force) {
    if (!force && !onScreen(x, y, effectMargin)) return;
    Effect* effect = Effect::Create(this, x, y, prefix, label, startFrame);
    if (!effect) return;
    effects.emplace_back(effect);
    effectLayer->addChild(effect);
}

void Game::createParticle(float x, float y, const std::string& kind, int noHitTicks,
                          std::unique_ptr<TParticleObject> motion, const std::string& prefix,
                          const std::string& label, int startFrame, bool force) {
    // A dropped request still consumes motion: the caller has handed it over, and it is freed on
    // return.
    if (!force && !onScreen(x, y, particleMargin)) return;
    Particle* particle = Particle::Create(this, x, y, kind, noHitTicks, std::move(motion), prefix, label, startFrame);
    if (!particle) return;
    particles.emplace_back(particle);
    effectLayer->addChild(particle);
}

bool Game::onScreen(float x, float y, int margin) const {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Vec2& offset = arena->getPosition();
    const float m = static_cast<float>(margin);
    const float sx = x + offset.x;
    const float sy = y + offset.y;
    // The arena's offset turns a map point into a window point. With offset -500 and margin 80, x
    // = 450 lands at -50 and passes, while x = 420 lands at exactly -80 and fails.
    return -m < sx && sx < win.width + m && -m < sy && sy < win.height + m;
}

void Game::playScreenSound(const std::string& name, float x, float y, bool) {
    if (onScreen(x, y, soundMargin)) SH::playSound(name);
}

void Game::JumpDo(engine::Ref*) {
    if (player) player->movement->doJump(0);
}

void Game::addBullet(std::unique_ptr<Bullet> bullet) { bullets.push_back(std::move(bullet)); }

void Game::addStreakObject(Killstreak* object) { streakObjects.emplace_back(object); }
