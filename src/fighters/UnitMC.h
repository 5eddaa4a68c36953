#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/EventObject.h"
#include "engine/skeleton/Slot.h"
#include "fighters/LaserSight.h"

class Unit;

// A fighter's skeletal view: the body armature with the two arms in its
// hold slots, the skin pictures, the guns in the hands and holsters, the
// status tint, the muzzle light and the laser sights. The body's and the
// first arm's frame events run the view's frame scripts.
class UnitMC : public engine::Node {
public:
    static constexpr int kSkinParts = 15;
    static constexpr int kLitParts = 5;
    static constexpr int kSpawnGuardTicks = 45;
    static constexpr int kTintTicks = 5;
    // The tint counter runs on to this before the next tint may start.
    static constexpr int kTintCooldownEnd = -10;
    // The only tint the juggernaut takes.
    static constexpr int kJugTint = 99;

    // A gun armature and the overlay sprites in its "part" and "clip" slots.
    struct GunView {
        engine::RefPtr<engine::skeleton::Armature> gun;
        engine::RefPtr<engine::Sprite> part;
        engine::RefPtr<engine::Sprite> clip;
    };
    // One arm: its armature, its own "partN" and "clipN" pictures, its gun.
    struct ArmView {
        engine::RefPtr<engine::skeleton::Armature> armature;
        engine::RefPtr<engine::Sprite> part;
        engine::RefPtr<engine::Sprite> clip;
        GunView gun;
    };
    // A holster holder shown in a body slot and its holstered gun.
    struct HolderView {
        engine::RefPtr<engine::skeleton::Armature> holder;
        GunView gun;
    };
    // Holders by the body slot that shows them: "body", "legup1", "legup2".
    static constexpr int kBodyHolder = 0;
    static constexpr int kLegup1Holder = 1;
    static constexpr int kLegup2Holder = 2;
    // The holder a holstered gun hangs on by its leg pose: "body", "legup1",
    // anything else the second leg.
    static int holderFor(const std::string& legPose);

    // The skeletons and overlay frames every view is built from; loaded once
    // at start-up and kept.
    static void loadAssets();

    // Null when the node cannot be set up. `unit` may be null for a bare view.
    static UnitMC* Create(Unit* unit, const std::string& skin);
    bool init(Unit* unit, const std::string& skin);
    // Gives every replaced slot its own display back.
    void onExit() override;

    // Plays a body animation by label; unless forced, the running one may
    // keep playing or the label may be rewritten (duck, getup, slide).
    void gotoA(const std::string& newLabel, bool force);
    void arm1Play(const std::string& name);
    void arm2Play(const std::string& name);
    // With `start` the spawn animation plays under the spawn guard.
    void prepareSpawn(bool start);
    void EnterFrame();
    // A status tint of the clothes (5 ticks, then 10 ticks before the next).
    void GlowFilter(int index);

    void Clothes();
    void dressOriCloth();
    // The muzzle light: the lit pictures in the lit slots, or the plain ones.
    void doBevelFilterClothes(bool lit);

    // The frame scripts' actions.
    void setClipFrame(const std::string& which);
    void showGunPart(bool visible);
    void showGunClip(bool visible);
    void reloadSound();
    void doneShoot();
    void doneReload();
    void spawned();
    void allowRotation();
    // The frame scripts by event name; names without a script do nothing.
    void runBodyScript(const std::string& event);
    void runArm1Script(const std::string& event);
    void runArm2Script(const std::string& event);

    // Mirrors (negative) and scales the body across.
    void setScaleXX(float scale) { setScaleX(scale); }
    // The rotation override (radians) of a slot of the body armature.
    void setSlotRotation(const std::string& slot, float rotationX, float rotationY);

    // The holders' "gun" slots; null without a holder.
    engine::skeleton::Slot* getBodyGun() const { return holderGunSlot(kBodyHolder); }
    engine::skeleton::Slot* getLegup1Gun() const { return holderGunSlot(kLegup1Holder); }
    engine::skeleton::Slot* getLegup2Gun() const { return holderGunSlot(kLegup2Holder); }

    // The body armature's and the first arm's frame events.
    void AnimationHandler(engine::skeleton::EventObject* event);
    void AnimationArm1Handler(engine::skeleton::EventObject* event);

    Unit* unit() const { return unit_; }
    engine::skeleton::Armature* bodyArmature() const { return body_.get(); }
    // 0 the first arm, 1 the second.
    const ArmView& arm(int index) const { return arms_.at(static_cast<std::size_t>(index)); }
    const HolderView& holder(int index) const { return holders_.at(static_cast<std::size_t>(index)); }
    const std::string& skin() const { return skin_; }
    bool plainClothesShown() const { return plainClothes_; }
    bool isTinted() const { return tinted_; }
    int tintCounter() const { return tintCounter_; }
    // In the order head, feet, lower legs, upper legs, lower arms, upper arms, hands, waist, body.
    engine::Sprite* skinSprite(int part) const { return skinSprites_.at(static_cast<std::size_t>(part)).get(); }

    // The body animation playing now.
    std::string label = "idle";
    // Degrees the body leans on a slope.
    float leanAngle = 0;
    // Under the arm guns; hidden until the fighter is the player's.
    LaserSight* laserSight1 = nullptr;
    LaserSight* laserSight2 = nullptr;

private:
    engine::skeleton::Slot* holderGunSlot(int index) const;
    engine::skeleton::Armature* armatureOf(int where) const;
    void buildArmatures();
    void buildHolders();
    void buildArmGuns();
    // A new gun armature shown in `slot` of `owner`, with fresh overlay sprites.
    GunView showGun(engine::skeleton::Armature* owner, const std::string& slot);
    engine::Sprite* newSkinSprite(int part, bool lit) const;
    void putSkin(int part, engine::Sprite* sprite);
    std::string pictureFolder() const;
    bool opponentInArena() const;
    bool isJug() const;
    // The run number the movement puts into its run labels.
    std::string runNumber() const;
    void showLaserSights();
    void playArm(int index, const std::string& name);

    Unit* unit_ = nullptr;
    std::string skin_;
    std::array<HolderView, 3> holders_;
    std::array<ArmView, 2> arms_;
    engine::RefPtr<engine::skeleton::Armature> body_;
    bool plainClothes_ = true;
    std::array<engine::RefPtr<engine::Sprite>, kSkinParts> skinSprites_;
    std::array<engine::RefPtr<engine::Sprite>, kLitParts> litSprites_;
    bool tinted_ = false;
    int tintCounter_ = 0;
};
