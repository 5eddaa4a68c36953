/*
 * Checks the dressed hero figure: which guns its hands and holsters show, which pictures it wears,
 * and how the hero's condition sets pose and badge. The node reads ownership, equipment and
 * condition from gVar and builds its armature on entering the scene, so tests set those globals
 * before show(). Requests made earlier, such as a preset gun or an animation, are kept until that
 * build. Leaving the scene restores the armature's own displays, and entering again dresses the
 * same armature.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerStateFixture.h"
#include "ToolkitImages.h"
#include "content/GunInfo.h"
#include "content/Stats_Classes.h"
#include "content/Stats_Guns.h"
#include "core/gVar.h"
#include "engine/SpriteFrameCache.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/skeleton/Slot.h"
#include "fighters/UnitMC.h"
#include "frontend/toolkit/HeroNode.h"
#include "frontend/toolkit/StatusNode.h"

namespace {

using engine::skeleton::Armature;

// A zero-based index; the hero number and the picture folder count from one, so this hero appears
// there as 3.
constexpr int kHero = 2;

class HeroNodeTest : public testsupport::PlayerStateFixture {
protected:
    void SetUp() override {
        PlayerStateFixture::SetUp();
        useGeneratedAssets();
        UnitMC::loadAssets();
        auto* factory = engine::skeleton::SkeletonFactory::getInstance();
        // The skeleton and its atlas are loaded under the same key, which ties the two together,
        // so both strings must stay identical.
        factory->loadSkeletonData("playerBone/UnitMCMenu/skeleton.xml", "UnitMCMeu");
        factory->loadTextureAtlas("playerBone/UnitMCMenu/texture.xml", "UnitMCMeu");
        // Puts every hero in a neutral state: owned, condition 400 and nothing equipped. A test
        // then changes only what it is about.
        for (int h = 0; h < gVar::heroCount; ++h) {
            gVar::hero_unlock[static_cast<std::size_t>(h)] = gVar::heroOwned;
            gVar::hero_status[static_cast<std::size_t>(h)] = 400;
            gVar::hero_wp[static_cast<std::size_t>(h)].fill(-1);
        }
    }

    // Puts the gun in inventory slot `slot` and equips it in `place`.
    static void equip(int hero, int place, int slot, const std::string& gun, int star) {
        const auto s = static_cast<std::size_t>(slot);
        gVar::guns_id[s] = gunId(gun);
        // A level of -1 marks an inventory slot as free, so a real level is needed for the gun to
        // count as present.
        gVar::guns_lvl[s] = 1;
        gVar::guns_star[s] = star;
        // The hero stores the inventory slot number, not the gun's id.
        gVar::hero_wp[static_cast<std::size_t>(hero)][static_cast<std::size_t>(place)] = slot;
    }

    HeroNode* show(int hero, bool status = false, int placement = 1) {
        // Adding the node to the scene triggers the build, so changes to gVar after this call do
        // not reach the guns already shown.
        HeroNode* node = HeroNode::Create(hero, status, placement);
        scene->addChild(node);
        return node;
    }

    // Looks the fallback gun up in the class table, so the tests do not depend on which gun a
    // class starts with.
    static std::string classGun(int hero, const char* slot) {
        return Stats_Classes::getDefaultWeapon(gVar::def_hero_cls[static_cast<std::size_t>(hero)], slot)->name;
    }

    static std::string playing(const Armature* armature) {
        return armature->getAnimation()->getLastAnimationName();
    }

    static bool showsFrame(const engine::Sprite* sprite, const std::string& frame) {
        // A missing sprite counts as not showing the frame instead of crashing the test.
        return sprite && sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame));
    }

    static engine::skeleton::Slot* holsterSlot(const HeroNode& node, const char* holder) {
        // A holster lies two levels deep: the holder slot on the figure contains a child armature,
        // and the gun hangs in that one's "gun" slot.
        return node.getArmature()->getSlot(holder)->getChildArmature()->getSlot("gun");
    }
};

TEST_F(HeroNodeTest, AHeroNotOwnedShowsItsClassGunsAtStarTwoWhateverItHolds) {
    // A hero on trial is treated like a locked one; only the owned state shows real equipment.
    for (const int state : {gVar::heroLocked, gVar::heroOnTrial}) {
        gVar::hero_unlock[kHero] = state;
        // Stars 5 and 4 differ from the expected 2, so equipment leaking through would be noticed
        // in the star as well as in the name.
        equip(kHero, gVar::wpPrimary, 0, "MK48", 5);
        equip(kHero, gVar::wpSecondary, 1, "Desert Eagle", 4);
        HeroNode* node = show(kHero);
        EXPECT_EQ(node->mainGun().name, classGun(kHero, "primary")) << state;
        EXPECT_EQ(node->mainGun().star, 2) << state;
        EXPECT_EQ(node->secondaryGun().name, classGun(kHero, "secondary")) << state;
        EXPECT_EQ(node->secondaryGun().star, 2) << state;
    }
}

TEST_F(HeroNodeTest, AnOwnedHeroShowsItsEquippedGunsAndAnEmptySlotTheClassGun) {
    equip(kHero, gVar::wpPrimary, 7, "AK12", 3);
    HeroNode* node = show(kHero);
    EXPECT_EQ(node->mainGun().name, "AK12");
    EXPECT_EQ(node->mainGun().star, 3);
    EXPECT_EQ(node->secondaryGun().name, classGun(kHero, "secondary"));
    // An owned hero's fallback gun has star 0, unlike the star 2 given to a hero not owned.
    EXPECT_EQ(node->secondaryGun().star, 0);

    // A slot that is free, or beyond the inventory, reads as empty.
    for (const int slot : {7, gVar::gunSlotCount, -5}) {
        // Slot 7 still holds the AK12's id but is now free by its level. The other two values are
        // one past the last slot and a negative other than -1, so the whole range has to be
        // checked before the arrays are indexed.
        gVar::guns_lvl[7] = -1;
        gVar::hero_wp[kHero][gVar::wpPrimary] = slot;
        HeroNode* other = show(kHero);
        EXPECT_EQ(other->mainGun().name, classGun(kHero, "primary")) << slot;
        EXPECT_EQ(other->mainGun().star, 0) << slot;
    }
}

TEST_F(HeroNodeTest, APresetMainGunTakesTheHandsOnlyBeforeTheNodeEnters) {
    // Locked, so the class gun would take the hands if the preset were ignored.
    gVar::hero_unlock[kHero] = gVar::heroLocked;
    HeroNode* node = HeroNode::Create(kHero, false, 1);
    node->setMainGun("Vector", 5);
    scene->addChild(node);
    EXPECT_EQ(node->mainGun().name, "Vector");
    EXPECT_EQ(node->mainGun().star, 5);
    EXPECT_EQ(node->secondaryGun().name, classGun(kHero, "secondary"));
    // The hands are already dressed, so this late request changes nothing and Vector stays.
    node->setMainGun("AK12", 1);
    EXPECT_EQ(node->mainGun().name, "Vector");
}

TEST_F(HeroNodeTest, TheShownStarLivesOnACopyOfTheGunRow) {
    equip(kHero, gVar::wpPrimary, 0, "MK48", 5);
    HeroNode* node = show(kHero);
    ASSERT_NE(node->mainGun().row, nullptr);
    EXPECT_EQ(node->mainGun().row->name, "MK48");
    EXPECT_EQ(node->mainGun().row->rarity, 5);
    // Writing the star into the shared table row would change that gun everywhere it is used, so
    // the node must hold its own copy.
    EXPECT_NE(node->mainGun().row.get(), Stats_Guns::getItemOb("MK48"));
    // The shared row keeps rarity 0 while the copy carries the equipped star 5.
    EXPECT_EQ(Stats_Guns::getItemOb("MK48")->rarity, 0);
}

TEST_F(HeroNodeTest, HandGunsPlayTheStarPoseAndShowTheAttachmentAndMagazineFrames) {
    struct Case {
        const char* gun;
        int star;
        const char* animation;
        const char* part;
        const char* clip;
    };
    // Star and frames follow separate rules. MK48 at star 5 plays _4 and has its own _1 part and
    // clip, but at star 4 plays _2 with the plain frames. AK12 at star 5 keeps its plain clip. A
    // gun lacking a part or a clip shows part_empty.png in that place, as AK12 does for the part
    // and TAC 12 for the clip.
    const std::vector<Case> cases = {
        {"MK48", 5, "MK48_4", "part_MK48_1.png", "clip_MK48_1.png"},
        {"MK48", 4, "MK48_2", "part_MK48.png", "clip_MK48.png"},
        {"AK12", 5, "AK12_4", "part_empty.png", "clip_AK12.png"},
        {"TAC 12", 5, "TAC 12_4", "part_TAC 12.png", "part_empty.png"},
        {"Desert Eagle", 2, "Desert Eagle_1", "part_Desert Eagle.png", "clip_Desert Eagle.png"},
        {"Vector", 0, "Vector", "part_empty.png", "clip_Vector.png"},
    };
    for (const Case& c : cases) {
        equip(kHero, gVar::wpPrimary, 0, c.gun, c.star);
        HeroNode* node = show(kHero);
        for (int hand = 0; hand < HeroNode::kHands; ++hand) {
            const HeroNode::GunView& view = node->handGun(hand);
            // Hands count from zero and slots from one, so hand 0 is dressed in "gun1".
            const std::string slot = "gun" + std::to_string(hand + 1);
            // Both hands must display the node's own armature for the primary gun, not merely one
            // that looks the same.
            EXPECT_EQ(node->getArmature()->getSlot(slot)->getDisplay(), view.gun.get()) << c.gun << " " << slot;
            EXPECT_EQ(playing(view.gun.get()), c.animation) << c.gun << " " << c.star;
            EXPECT_TRUE(showsFrame(view.part.get(), c.part)) << c.gun << " " << c.star;
            EXPECT_TRUE(showsFrame(view.clip.get(), c.clip)) << c.gun << " " << c.star;
            EXPECT_EQ(view.gun->getSlot("part")->getDisplay(), view.part.get()) << c.gun;
            EXPECT_EQ(view.gun->getSlot("clip")->getDisplay(), view.clip.get()) << c.gun;
        }
    }
}

TEST_F(HeroNodeTest, TheSecondaryGunShowsInTheHolsterOfItsLegPoseAndTheOthersHide) {
    struct Case {
        const char* legPose;
        const char* holder;
    };
    const std::vector<Case> cases = {{"body", "body"}, {"legup1", "legup1"}, {"legup2", "legup2"}};
    int found = 0;
    for (const Case& c : cases) {
        const Stats_Guns* row = nullptr;
        // There is no break, so the last matching row is used. Rows without an armIdle pose are
        // passed over.
        for (const auto& candidate : Stats_Guns::itemAr)
            if (candidate->legPose == c.legPose && !candidate->armIdle.empty()) row = candidate.get();
        if (!row) continue;
        ++found;
        equip(kHero, gVar::wpSecondary, 1, row->name, 3);
        HeroNode* node = show(kHero);
        // Exactly one of the holders may be visible; the others must be hidden, or a gun would
        // show in more than one place.
        for (const char* holder : HeroNode::replace_from_list2)
            EXPECT_EQ(holsterSlot(*node, holder)->isVisible(), std::string(holder) == c.holder)
                << c.legPose << " " << holder;
        // Turns the holder name into the index holsterGun() takes: body is 0, legup1 is 1 and
        // legup2 is 2.
        const std::size_t index = std::string(c.holder) == "body" ? 0 : std::string(c.holder) == "legup1" ? 1 : 2;
        const Armature* gun = node->holsterGun(static_cast<int>(index)).gun.get();
        EXPECT_EQ(holsterSlot(*node, c.holder)->getDisplay(), gun) << c.legPose;
        const std::string rarityPose = row->name + "_2";
        // Star 3 asks for the _2 animation, but not every gun has one, and then the plain name is
        // played.
        EXPECT_EQ(playing(gun), gun->getAnimation()->hasAnimation(rarityPose) ? rarityPose : row->name) << c.legPose;
    }
    // A leg pose without a suitable gun is skipped, so this keeps the test from passing with
    // almost nothing checked.
    EXPECT_GE(found, 2);
}

TEST_F(HeroNodeTest, TheFigureWearsTheHerosOwnPicturesFromItsOneBasedFolder) {
    HeroNode* node = HeroNode::Create(kHero, false, 1);
    // Before entering there is no armature, and the hero number is still 0.
    EXPECT_EQ(node->getArmature(), nullptr);
    EXPECT_EQ(node->getHeroNumber(), 0);
    scene->addChild(node);
    EXPECT_EQ(node->getHeroNumber(), kHero + 1);
    const Armature* menu = node->getArmature();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getArmatureName(), "Sprite/UnitMCMenu");
    const std::string folder = "playerBone/hero" + std::to_string(kHero + 1) + "/";
    const auto wears = [&](const Armature* armature, const char* slot, const char* picture) {
        // The cast gives null for anything that is not a sprite, which then counts as not wearing
        // the picture.
        const auto* sprite = dynamic_cast<const engine::Sprite*>(armature->getSlot(slot)->getDisplay());
        return sprite && testsupport::ToolkitImages::shows(*sprite, folder + picture + ".png");
    };
    // Left and right limbs share one picture: foot1 and foot2 both show foot.png, for example.
    const std::pair<const char*, const char*> menuSlots[] = {
        {"head", "head"},     {"foot1", "foot"},     {"foot2", "foot"},     {"leglow1", "leglow"},
        {"leglow2", "leglow"}, {"waist", "waist"},    {"armup1", "armup"},   {"armup2", "armup"},
        {"armlow1", "armlow"}, {"armlow2", "armlow"}, {"hand1", "hand"},     {"hand2", "hand"}};
    for (const auto& [slot, picture] : menuSlots) EXPECT_TRUE(wears(menu, slot, picture)) << slot;
    // The body and upper legs are child armatures that also carry the holsters, so their picture
    // sits in an inner slot. For both legs that inner slot is named "legup", without a number.
    EXPECT_TRUE(wears(menu->getSlot("body")->getChildArmature(), "body", "body"));
    EXPECT_TRUE(wears(menu->getSlot("legup1")->getChildArmature(), "legup", "legup"));
    EXPECT_TRUE(wears(menu->getSlot("legup2")->getChildArmature(), "legup", "legup"));
}

TEST_F(HeroNodeTest, LeavingPutsTheArmaturesOwnDisplaysBackAndEnteringAgainDressesIt) {
    // Holds the node across its removal, since the same one is added to the scene again below.
    engine::RefPtr<HeroNode> node(show(kHero));
    Armature* menu = node->getArmature();
    // Taken while dressed, so the checks after removal can tell the node's displays from the
    // armature's own.
    engine::Node* head = menu->getSlot("head")->getDisplay();
    engine::Node* hand = menu->getSlot("gun1")->getDisplay();
    node->removeFromParent();
    for (const char* slot : {"head", "gun1", "armup1", "waist"}) {
        EXPECT_NE(menu->getSlot(slot)->getDisplay(), nullptr) << slot;
        EXPECT_NE(menu->getSlot(slot)->getDisplay(), head) << slot;
        EXPECT_NE(menu->getSlot(slot)->getDisplay(), hand) << slot;
    }
    // The hand slot's own display is not an armature, while the gun put there is one, so this
    // shows the gun is gone.
    EXPECT_EQ(dynamic_cast<Armature*>(menu->getSlot("gun1")->getDisplay()), nullptr);

    scene->addChild(node.get());
    // The armature is kept and reused on the second entry, so pointers to it stay valid.
    EXPECT_EQ(node->getArmature(), menu);
    EXPECT_EQ(menu->getSlot("gun1")->getDisplay(), node->handGun(0).gun.get());
    EXPECT_NE(dynamic_cast<Armature*>(menu->getSlot("gun1")->getDisplay()), nullptr);
}

TEST_F(HeroNodeTest, TheConditionPoseFollowsTheClassTableBands) {
    struct Case {
        int condition;
        const char* pose;
    };
    // Both edges of each band are covered. The upper limit belongs to the worse pose: 301 is idle
    // but 300 injured, 201 injured but 200 tired, 101 tired but 100 critical. Values below zero
    // stay critical.
    const std::vector<Case> cases = {{400, "idle"},    {301, "idle"},  {300, "injured"}, {250, "injured"},
                                     {201, "injured"}, {200, "tired"}, {101, "tired"},   {100, "critical"},
                                     {0, "critical"},  {-7, "critical"}};
    for (const Case& c : cases) {
        gVar::hero_status[kHero] = c.condition;
        HeroNode* node = show(kHero, true);
        EXPECT_EQ(HeroNode::conditionPose(c.condition), c.pose) << c.condition;
        EXPECT_EQ(playing(node->getArmature()), c.pose) << c.condition;
    }
}

TEST_F(HeroNodeTest, TheConditionBadgeSitsByItsPlacementAndIsReplacedNotStacked) {
    struct Case {
        int placement;
        engine::Vec2 at;
    };
    // Placements 1 and -1 mirror each other at x 45 and -45. Placement 5 lands on the same spot as
    // 2, so an unlisted value falls back to the place above the figure.
    const std::vector<Case> cases = {{0, {0, 30}}, {1, {45, 37}}, {-1, {-45, 37}}, {2, {0, 87}}, {5, {0, 87}}};
    gVar::hero_status[kHero] = 150;
    for (const Case& c : cases) {
        HeroNode* node = show(kHero, true, c.placement);
        ASSERT_NE(node->getBadge(), nullptr) << c.placement;
        EXPECT_EQ(node->getBadge()->getHeroIndex(), kHero);
        EXPECT_EQ(node->getBadge()->getPosition(), c.at) << c.placement;
        // The badge was already made on entering, so this second call has to replace it; the count
        // below would reach 2 if it were merely added.
        node->showStatus();
        int badges = 0;
        for (engine::Node* child : node->getChildren()) badges += dynamic_cast<StatusNode*>(child) != nullptr;
        EXPECT_EQ(badges, 1) << c.placement;
    }
    EXPECT_EQ(show(kHero, false)->getBadge(), nullptr);
}

TEST_F(HeroNodeTest, AWornHerosConditionPoseIgnoresAnimationRequests) {
    gVar::hero_status[kHero] = 250;
    HeroNode* shown = show(kHero, true);
    // Condition 250 is in the injured band and the status display is on, so the pose holds against
    // the request.
    shown->gotoAndPlay("levelup", -1, -1, 1);
    EXPECT_EQ(playing(shown->getArmature()), "injured");

    // The condition is still 250, but without the status display the figure obeys requests as
    // usual.
    HeroNode* plain = show(kHero, false);
    plain->gotoAndPlay("levelup", -1, -1, 1);
    EXPECT_EQ(playing(plain->getArmature()), "levelup");

    // 301 is the lowest value in the idle band, and there a request is accepted even with the
    // status display on.
    gVar::hero_status[kHero] = 301;
    HeroNode* fit = show(kHero, true);
    fit->gotoAndPlay("hire", -1, -1, 1);
    EXPECT_EQ(playing(fit->getArmature()), "hire");
}

TEST_F(HeroNodeTest, AnAnimationAskedBeforeTheBuildPlaysOnceBuilt) {
    HeroNode* node = HeroNode::Create(kHero, false, 1);
    // There is no armature yet to play this on, so the node has to remember it, and on entering it
    // takes the place of the default idle.
    node->gotoAndPlay("idle_akimbo", -1, 1, 0);
    scene->addChild(node);
    EXPECT_EQ(playing(node->getArmature()), "idle_akimbo");
}

TEST_F(HeroNodeTest, OneShotPosesEndInTheIdleLoop) {
    // The akimbo pose is included because it too ends in plain "idle", not in an akimbo one.
    for (const char* pose : {"levelup", "disshire", "hire_akimbo"}) {
        HeroNode* node = show(kHero);
        node->gotoAndPlay(pose, 0, -1, 1);
        EXPECT_EQ(playing(node->getArmature()), pose);
        // Long enough for each of these poses to finish, so the idle that follows is what gets
        // observed.
        stepSeconds(1.5f);
        EXPECT_EQ(playing(node->getArmature()), "idle") << pose;
        EXPECT_TRUE(node->getArmature()->getAnimation()->isPlaying()) << pose;
    }
}

TEST_F(HeroNodeTest, AHeroIndexOutsideTheRosterGivesAnEmptyNode) {
    // Covers both edges of the roster, just below the first index and just past the last, and a
    // value far beyond it.
    for (const int hero : {-1, gVar::heroCount, 1000}) {
        HeroNode* node = HeroNode::Create(hero, true, 1);
        // Create still returns a node for a bad index, so callers get an empty view rather than
        // null.
        ASSERT_NE(node, nullptr) << hero;
        // Each of these calls would normally reach hero data or the armature, so each must cope
        // with having neither.
        node->setMainGun("AK12", 2);
        scene->addChild(node);
        node->gotoAndPlay("idle", -1, -1, 0);
        node->showStatus();
        node->displayCurGun();
        EXPECT_EQ(node->getArmature(), nullptr) << hero;
        EXPECT_EQ(node->getChildrenCount(), 0u) << hero;
        node->removeFromParent();
    }
}

} // namespace
