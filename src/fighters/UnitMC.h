#pragma once

#include <array>
#include <string>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/EventObject.h"
#include "engine/skeleton/Slot.h"

class Unit;

// A fighter's skeletal view: the body armature with the two arms in its
// hold slots, the skin pictures, the guns in the hands and holsters, the
// status tint, the muzzle light and the laser sights. The body's and the
// first arm's frame events run the view's frame scripts.
class UnitMC : public engine::Node {
public:
    // A gun armature and the overlay sprites in its "part" and "clip" slots.
    struct GunView {
        engine::RefPtr<engine::skeleton::Armature> gun;
        engine::RefPtr<engine::Sprite> part;
        engine::RefPtr<engine::Sprite> clip;
    };
    // One arm: its armature, its own "partN"/"clipN" pictures, its gun.
    struct ArmView {
        engine::RefPtr<engine::skeleton::Armature> armature;
        engine::RefPtr<engine::Sprite> part;
        engine::RefPtr<engine::Sprite> clip;
        GunView gun;
    };
    // The holders in the body slots "body", "legup1", "legup2" and their holstered guns.
    static constexpr int kBodyHolder = 0;
    static constexpr int kLegup1Holder = 1;
    static constexpr int kLegup2Holder = 2;
    struct HolderView {
        engine::RefPtr<engine::skeleton::Armature> holder;
        GunView gun;
    };

    // Null when the node cannot be set up. `unit` may be null for a bare view.
    static UnitMC* Create(Unit* unit, const std::string& skin);
    bool init(Unit* unit, const std::string& skin);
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

    engine::skeleton::Armature* bodyArmature() const { return body_.get(); }
    // 0 the first arm, 1 the second.
    const ArmView& arm(int index) const { return arms_[static_cast<std::size_t>(index)]; }
    const HolderView& holder(int index) const { return holders_[static_cast<std::size_t>(index)]; }
    const std::string& skin() const { return skin_; }
    bool plainClothesShown() const { return plainClothes_; }
    bool isTinted() const { return tinted_; }

    // The body animation playing now.
    std::string label = "idle";
    // Degrees the body leans on a slope.
    float leanAngle = 0;
    // Under the arm guns; hidden until the fighter is the player's.
    engine::Node* laserSight1 = nullptr;
    engine::Node* laserSight2 = nullptr;

private:
    engine::skeleton::Slot* holderGunSlot(int index) const;

    Unit* unit_ = nullptr;
    std::string skin_;
    engine::RefPtr<engine::skeleton::Armature> body_;
    std::array<ArmView, 2> arms_;
    std::array<HolderView, 3> holders_;
    bool plainClothes_ = true;
    bool tinted_ = false;
    int tintCounter_ = 0;
};
