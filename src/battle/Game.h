#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/MatchSettings.h"
#include "battle/TParticleObject.h"
#include "content/Stats_MapParticles.h"
#include "engine/EventListener.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Types.h"

namespace engine::skeleton {
class Armature;
class EventObject;
} // namespace engine::skeleton

class AI;
class Aimer;
class Arena;
class Bullet;
class Effect;
class Hud;
class Killstreak;
class Particle;
class PhysWorld;
class Radar;
class TalkDialog;
class UnitInfo;

// The battle layer: one match, run tick by tick. Battle objects reach each
// other through the Game they were made with, so its state is open to them.
//
// The camera (update2) and the tick (EnterFrame) are 0.02 s timers; the
// camera is scheduled first, so in a frame where both fire it runs first.
class Game : public engine::Layer {
public:
    static constexpr float tickSeconds = 0.02f;
    // Effects, particles and sounds farther off screen are dropped.
    static constexpr int effectMargin = 80;
    static constexpr int particleMargin = 300;
    static constexpr int soundMargin = 100;

    static Game* create();
    // Out of line: the lists hold types only declared here.
    Game();
    ~Game() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // 1.0 s after entering: the shooting-mode choice or the battle tutorial.
    void testOverGame(float dt);
    // Builds the match; the map description reader calls it once.
    void InitGame();
    // The start animation's frame events; "disapear" starts the tick.
    void AnimationHandler(engine::skeleton::EventObject* event);
    // The camera.
    void update2(float dt);
    // One tick.
    void EnterFrame(float dt);

    // Non-zero x or y places the fighter there.
    void createUnit(bool isPlayer, UnitInfo* record, float x, float y);
    void setPlayer(AI* fighter, bool takesInput);
    void startGame();
    void togglePause();
    void endGame(bool won);
    // Quits the battle through the unloading scene.
    void destroy();
    void destroyResource(float dt);

    // Both drop a request more than effectMargin off screen unless forced.
    void createEffect(float x, float y, const std::string& prefix, const std::string& label, bool force);
    void createEffectAtFrame(float x, float y, const std::string& prefix, const std::string& label, int startFrame,
                             bool force);
    // Drops a request more than particleMargin off screen unless forced.
    void createParticle(float x, float y, const std::string& kind, int noHitTicks,
                        std::unique_ptr<TParticleObject> motion, const std::string& prefix,
                        const std::string& label, int startFrame, bool force);
    // The map point lies strictly inside the window grown by margin.
    bool onScreen(float x, float y, int margin) const;
    void playScreenSound(const std::string& name, float x, float y, bool unused);
    // The HUD's jump button.
    void JumpDo(engine::Ref* sender);
    void paint(float, float, bool, const std::string&, const std::string&, int) {}

    // The battle takes the bullet; made during the bullet walk, it runs in
    // the same tick.
    void addBullet(std::unique_ptr<Bullet> bullet);
    // Shots holding a corpse let go of it when the world frees it.
    void letShotsGoOfFreedCorpses(PhysWorld& world);
    // Every bullet's tick, then the removal pass.
    void runBulletPasses();
    // The object is already a child of fighterLayer.
    void addStreakObject(Killstreak* object);

    engine::EventListener* frameListener = nullptr;
    std::unique_ptr<MatchSettings> matchRules;
    std::unique_ptr<Stats_MapParticles> mapAmbience;
    AI* player = nullptr;
    engine::Sprite* backdropSprite = nullptr;
    engine::Sprite* nearBgSprite = nullptr;
    engine::Sprite* farBgSprite = nullptr;
    Radar* radar = nullptr;
    Arena* arena = nullptr;
    Aimer* aimer = nullptr;
    PhysWorld* physWorld = nullptr;
    engine::Node* fighterLayer = nullptr;
    engine::Node* effectLayer = nullptr;
    // Run every tick until they end; the removal pass after their end moves
    // them to endedStreakObjects, which keeps them whole until the battle
    // unloads, for the targets and shots that still point at them.
    std::vector<engine::RefPtr<Killstreak>> streakObjects;
    std::vector<engine::RefPtr<Killstreak>> endedStreakObjects;
    std::vector<std::unique_ptr<Bullet>> bullets;
    // Owned by the node tree; a fighter keeps its place for the whole match.
    std::vector<AI*> units;
    std::vector<engine::RefPtr<Effect>> effects;
    std::vector<engine::RefPtr<Particle>> particles;
    Hud* hud = nullptr;
    engine::Vec2 aimTarget;
    bool started = false;
    bool ended = false;
    bool paused = false;
    bool leaving = false;
    int tick = 0;
    int beamTicks = 0;
    int opposingLevel = 0;
    int opposingCount = 0;
    engine::Sprite* startMask = nullptr;
    engine::Sprite* modePicture = nullptr;
    TalkDialog* talkDialog = nullptr;
    int guideStep = 0;
    bool hintLowHealthShown = false;
    bool hintNoAmmoShown = false;
    bool hintStreakShown = false;
    int partnerDeaths = 0;
    int ownDeaths = 0;
    int enemyDeaths = 0;
    bool speechAllowed = true;

private:
    void shuffleTeams();
    void measureOpposition();
    void showStartAnimation();
    void runStreakObjects();
    void runFighters();
    void runPickups();
    void runBullets();
    void runEffects();
    void runParticles();
    void removeEndedStreakObjects();
    void removeBullets();
    void removeFinishedEffects();
    void removeFinishedParticles();

    // Kept from init until the node tree holds them.
    engine::RefPtr<Arena> arenaHold_;
    engine::RefPtr<PhysWorld> physWorldHold_;
    engine::skeleton::Armature* startAnimation_ = nullptr;
};
