#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "content/Stats_Guns.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/EventObject.h"
#include "fighters/UnitMC.h"

class StatusNode;

// One of the player's heroes as a dressed menu figure: the hero's body-part
// pictures on the shared menu armature, the main gun in both hands and the
// secondary gun in its holster, and optionally the hero's condition as a
// pose with a badge. The guns are chosen and the figure built when the node
// first enters the stage; each later entry dresses it again, and leaving
// puts the armature's own displays back.
class HeroNode : public engine::Node {
public:
    // Menu slots that take a picture of the same name (two for the feet and
    // the lower legs).
    static constexpr std::array<const char*, 6> replace_direct_from_arc2{"head",    "foot1",   "foot2",
                                                                         "leglow1", "leglow2", "waist"};
    static constexpr std::array<const char*, 3> r2eplace_direct_from_arc_arm1{"armup1", "armlow1", "hand1"};
    static constexpr std::array<const char*, 3> r2eplace_direct_from_arc_arm2{"armup2", "armlow2", "hand2"};
    // Menu slots holding a body-part armature with a "gun" holster slot.
    static constexpr std::array<const char*, 3> replace_from_list2{"body", "legup1", "legup2"};
    static constexpr int kHolsters = 3;
    static constexpr int kHands = 2;
    // Star the preview gives the class guns of a hero the player does not own.
    static constexpr int kClassGunStar = 2;

    // A gun as the figure shows it: its name, its star, and a copy of its
    // table row carrying that star.
    struct ShownGun {
        std::string name;
        int star = 0;
        std::unique_ptr<Stats_Guns> row;
    };
    // A "Sprite/gun" armature with its attachment and magazine sprites.
    using GunView = UnitMC::GunView;

    // heroIndex 0..11; any other index gives an empty node.
    static HeroNode* Create(int heroIndex, bool showStatus, int badgePlacement);
    using engine::Node::init;
    bool init(int heroIndex, bool showStatus, int badgePlacement);

    // The gun in the hands instead of the hero's own; only before the node
    // first enters the stage.
    void setMainGun(const std::string& name, int star);
    // Plays on the menu armature, unless the condition is shown and the
    // hero needs rest. playTimes 0 loops. Asked before the figure is built,
    // the last request plays once it is.
    void gotoAndPlay(const std::string& animation, int fadeInTime, int duration, int playTimes);
    // The condition pose and badge.
    void showStatus();
    void displayCurGun();
    void Clothes();
    void AnimationHandler(engine::skeleton::EventObject* event);

    void onEnter() override;
    void onExit() override;

    // 1-based once the node has entered the stage.
    int getHeroNumber() const { return heroNumber_; }
    engine::skeleton::Armature* getArmature() const { return menu_.get(); }
    const ShownGun& mainGun() const { return main_; }
    const ShownGun& secondaryGun() const { return secondary_; }
    const GunView& handGun(int hand) const { return hands_[static_cast<std::size_t>(hand)]; }
    const GunView& holsterGun(int holster) const { return holsters_[static_cast<std::size_t>(holster)]; }
    // The pose of a condition.
    static std::string conditionPose(int condition);
    // Where the condition badge goes for a badge placement.
    static engine::Vec2 badgePosition(int placement);
    StatusNode* getBadge() const { return badge_; }

private:
    bool validHero() const;
    void chooseGuns();
    void buildView();
    void dress();
    void buildGunViews();
    void putBodyPictures();
    void readGunRows();
    void showHandGun(const GunView& view) const;
    void showHolsterGun();
    void restoreDisplays();
    bool heroNeedsRest() const;
    void playLooping(const std::string& animation);
    void removeBadge();
    void addBadge();

    int heroIndex_ = 0;
    int heroNumber_ = 0;
    bool showStatus_ = false;
    int badgePlacement_ = 0;
    StatusNode* badge_ = nullptr;
    bool presetMain_ = false;
    bool built_ = false;
    ShownGun main_;
    ShownGun secondary_;
    std::string folder_;
    engine::RefPtr<engine::skeleton::Armature> menu_;
    std::array<engine::RefPtr<engine::skeleton::Armature>, kHolsters> bodyParts_;
    std::array<GunView, kHolsters> holsters_;
    std::array<GunView, kHands> hands_;
    struct PlayRequest {
        std::string animation;
        int fadeInTime;
        int duration;
        int playTimes;
    };
    std::optional<PlayRequest> pendingPlay_;
};
