/*
 * Checks the hero page from the outside: tests prepare the global player state, open the page, tap
 * its buttons and compare what it shows, plays, toasts and saves. The state is written before the
 * page is opened, since the page is expected to show what it finds on entering. Most checks run on
 * hero 0, the one shown first; other heroes have to be owned and then picked from the open drawer.
 * GuideLayer::is_showing is a global lock shared by the tutorial and the drawer's slide, so it is
 * cleared around each test and several tests watch who sets and clears it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HeroScreenFixture.h"
#include "ToolkitImages.h"
#include "WordText.h"
#include "content/Stats_Classes.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Misc.h"
#include "content/UnitInfo.h"
#include "core/Data2.h"
#include "core/UT.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/AudioEngine.h"
#include "engine/InputInjector.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "frontend/shell/GuideLayer.h"
#include "frontend/toolkit/Bag.h"
#include "frontend/toolkit/DialogSkill.h"
#include "frontend/toolkit/DialogWeapon.h"
#include "frontend/toolkit/Hero.h"
#include "frontend/toolkit/HeroNode.h"
#include "frontend/toolkit/MaskNode.h"
#include "frontend/toolkit/NumNode.h"

namespace {

// Rows of the page's stats, in its order.
constexpr const char* kStatKeys[Hero::statCount] = {"aggro", "mobile", "aim", "crit", "health", "level"};
// The value that fills each bar, in the order of kStatKeys: a health of 150 out of 300 is a bar at
// 50 percent.
constexpr int kStatMax[Hero::statCount] = {10, 10, 10, 100, 300, 30};

class HeroTest : public testsupport::HeroScreenFixture {
protected:
    void SetUp() override {
        HeroScreenFixture::SetUp();
        // The flag is static, so a value left by another test would make the page ignore taps
        // here.
        GuideLayer::is_showing = false;
        writeHeroPictures();
    }
    void TearDown() override {
        GuideLayer::is_showing = false;
        HeroScreenFixture::TearDown();
    }

    // Adds the page, lets one step run and then forgets the sounds so far, so soundsPlayed() later
    // holds only what the test's own actions caused.
    Hero* openPage() {
        page = Hero::Create();
        scene->addChild(page.get(), ZOrder::kHomePage);
        step();
        engine::AudioEngine::getInstance()->recording()->clearCalls();
        return page.get();
    }

    // Owns hero h at `level`, as a hire would.
    static void own(int hero, int level) {
        // The rebuild comes last, so the hero's record is made from the new level.
        gVar::unlockHero(hero);
        gVar::hero_level[hero] = level;
        gVar::rebuildHero(hero);
    }

    // Asserts only that the tap reached the button; what the page does with it is left to the
    // test.
    void tapSkill(int skill) {
        ASSERT_TRUE(engine::InputInjector::shared().tapNode(page->getSkillButton(skill))) << skill;
    }

    void tapHandle() { ASSERT_TRUE(engine::InputInjector::shared().tapNode(page->getDrawerHandle())); }

    // 0.3 seconds is enough for the whole slide. hero_list_Y2 is the open position and hero_list_Y
    // the closed one.
    void openDrawer() {
        tapHandle();
        stepSeconds(0.3f);
        ASSERT_FLOAT_EQ(page->getDrawer()->getPositionY(), Hero::hero_list_Y2);
    }

    // List buttons are named by hero index. The tap's result is not asserted, because some tests
    // pick while the drawer is closed or moving and expect nothing to happen.
    void pick(int hero) {
        engine::Node* button = page->getDrawer()->getChildByName("heroList")->findDescendantByName(std::to_string(hero));
        ASSERT_NE(button, nullptr) << hero;
        engine::InputInjector::shared().tapNode(button);
    }

    // The perk key behind a hero's skill, which is also the animation name its icon plays once the
    // skill is no longer locked.
    static std::string skillKey(int hero, int skill) {
        return gVar::skillPerk(skill, gVar::def_hero_upgrade[hero][skill])->key;
    }

    // One entry per skill button, in order. A chosen skill's button is dark (false); locked and
    // merely unlocked ones are bright.
    std::vector<bool> brightSkills() const {
        std::vector<bool> bright;
        for (int k = 0; k < gVar::skillCount; ++k) bright.push_back(page->getSkillButton(k)->isBright());
        return bright;
    }

    // Holds a reference of its own, so the page survives removeFromParent() and can be inspected
    // or added again.
    engine::RefPtr<Hero> page;

private:
    void writeHeroPictures() {
        struct Picture {
            std::string name;
            int width, height;
        };
        std::vector<Picture> pictures = {
            {"ui/hero/hero_list.png", 854, 130}, {"ui/hero/hero_list_btn.png", 80, 30},
            {"ui/hero/herobg.png", 75, 70},      {"ui/hero/herobg2.png", 75, 70},
            {"ui/hero/herobggrey.png", 75, 70},  {"ui/hero/skilldesc.png", 250, 40},
            {"ui/hero/middleBtn.png", 45, 30},   {"ui/hero/middleBtn2.png", 45, 30},
            {"ui/hero/leftBtn.png", 70, 70},     {"ui/hero/leftBtn2.png", 70, 70},
            {"ui/hero/leftBtn3.png", 70, 70},    {"ui/hero/right1.png", 220, 110},
            {"ui/hero/right12.png", 220, 110},   {"ui/hero/right3.png", 110, 60},
            {"ui/hero/right32.png", 110, 60},
        };
        // Two pictures per rarity, the second with a 2 appended: star 3 gives starbg3.png and
        // starbg32.png. The loop includes maxRarity itself.
        for (int star = 0; star <= gVar::maxRarity; ++star) {
            pictures.push_back({"ui/hero/starbg" + std::to_string(star) + ".png", 220, 110});
            pictures.push_back({"ui/hero/starbg" + std::to_string(star) + "2.png", 220, 110});
        }
        for (const Picture& picture : pictures) {
            std::filesystem::create_directories(std::filesystem::path(dir_.pathOf(picture.name)).parent_path());
            ASSERT_FALSE(dir_.writePng(picture.name, picture.width, picture.height).empty()) << picture.name;
        }
        engine::FileUtils::getInstance()->addSearchPath(dir_.pathOf(""), true);
    }

    // A folder separate from the one the base fixture writes its pictures to.
    testsupport::TempImageDir dir_;
};

// ---- pages, stats and bars ----

struct StatCase {
    // Index of the hero, counted from zero; the level is given to it before the page opens.
    int hero;
    int level;
};

class HeroStatTest : public HeroTest, public ::testing::WithParamInterface<StatCase> {};

// The class value rounded up at the record's level; health carries the
// slot's star factor and no other stat does; the level bar is not rounded.
TEST_P(HeroStatTest, NumbersAndBarsFollowTheClassTheLevelAndTheStar) {
    const StatCase& c = GetParam();
    own(c.hero, c.level);
    openPage();
    // The page opens on hero 0, so only the others have to be picked from the drawer.
    if (c.hero != 0) {
        openDrawer();
        pick(c.hero);
    }
    ASSERT_EQ(page->getCurrentHero(), c.hero);
    const std::string& cls = gVar::def_hero_cls[c.hero];
    for (int row = 0; row < Hero::statCount; ++row) {
        const std::string key = kStatKeys[row];
        // The level row shows the level as it is; for the other rows this start value is replaced
        // by the class stat.
        double value = c.level;
        if (key != "level") value = std::ceil(Stats_Classes::getStat(c.level, cls, key));
        // The star factor is applied to the value already rounded up, and the product is then cut
        // down to a whole number. Swapping the two steps could change the result by one.
        if (key == "health") value = static_cast<int>(Data2::heroStarEffect(static_cast<float>(value),
                                                                             gVar::def_hero_star[c.hero]));
        EXPECT_EQ(page->getStatNumber(row)->getNum(), static_cast<int>(value)) << key;
        double percent = 100 * value / kStatMax[row];
        // Rounds to the nearest whole percent: a health of 155 gives 51.67, plus 0.5 is 52.17, so
        // 52. The level bar keeps its fraction, so level 7 of 30 stays at 23.33.
        if (key != "level") percent = std::floor(percent + 0.5);
        // A stat above its maximum still gives a full bar, never more than 100 percent.
        EXPECT_NEAR(page->getStatBar(row)->getPercentage(), std::min(percent, 100.0), 1e-3) << key;
    }
}

// The levels run from 1 to 30, the last filling the level bar exactly. Heroes other than 0 also
// cover the path through the drawer.
INSTANTIATE_TEST_SUITE_P(Heroes, HeroStatTest,
                         ::testing::Values(StatCase{0, 1}, StatCase{0, 15}, StatCase{0, 30}, StatCase{3, 7},
                                           StatCase{6, 22}, StatCase{7, 30}));

TEST_F(HeroTest, HealthAloneCarriesTheStarFactor) {
    own(3, 10); // five stars
    openPage();
    openDrawer();
    pick(3);
    const int plainHealth = static_cast<int>(std::ceil(Stats_Classes::getStat(10, gVar::def_hero_cls[3], "health")));
    // Row 4 is health and row 3 is crit in kStatKeys. Health must differ from the plain class
    // value, while crit must equal it.
    EXPECT_NE(page->getStatNumber(4)->getNum(), plainHealth);
    EXPECT_EQ(page->getStatNumber(3)->getNum(),
              static_cast<int>(std::ceil(Stats_Classes::getStat(10, gVar::def_hero_cls[3], "crit"))));
}

TEST_F(HeroTest, UnknownStatKeyChangesNothing) {
    openPage();
    std::vector<int> before;
    for (int row = 0; row < Hero::statCount; ++row) before.push_back(page->getStatNumber(row)->getNum());
    // "armour" is not among kStatKeys, so both calls should find no row to write. The class record
    // and the level passed in are ordinary ones, which leaves the key as the only odd input.
    page->setStat(20, "armour", Stats_Classes::getItemOb(gVar::def_hero_cls[0]));
    page->setBar(20, "armour", 100, Stats_Classes::getItemOb(gVar::def_hero_cls[0]));
    for (int row = 0; row < Hero::statCount; ++row) EXPECT_EQ(page->getStatNumber(row)->getNum(), before[row]);
}

TEST_F(HeroTest, EnteringShowsHeroZeroItsAbilitiesAndItsPreview) {
    own(2, 5);
    openPage();
    openDrawer();
    pick(2);
    // Removes and adds the same page object while hero 2 is shown and the drawer is open, so the
    // checks below prove that entering resets both.
    page->removeFromParent();
    scene->addChild(page.get(), ZOrder::kHomePage);
    step();
    EXPECT_EQ(page->getCurrentHero(), 0);
    EXPECT_EQ(playing(page->getInfoIcon(0)), gVar::def_hero_trait[0]);
    EXPECT_EQ(playing(page->getInfoIcon(1)), gVar::def_hero_flawn[0]);
    EXPECT_EQ(playing(page->getInfoIcon(2)), gVar::def_hero_streak[0]);
    auto* preview = dynamic_cast<HeroNode*>(page->getPreview());
    ASSERT_NE(preview, nullptr);
    // The preview counts heroes from one, so hero 0 is number 1.
    EXPECT_EQ(preview->getHeroNumber(), 1);
    EXPECT_FLOAT_EQ(page->getDrawer()->getPositionY(), Hero::hero_list_Y);
}

// ---- skills ----

TEST_F(HeroTest, SkillIconsShowTheLockOrTheSkill) {
    // Holds all three states, in pairs of neighbours (0 and 1, 2 and 3, 4 and 5), so every icon
    // has a known expected animation.
    gVar::hero_skill[0] = {gVar::skillActive, gVar::skillLocked, gVar::skillUnlocked,
                           gVar::skillLocked, gVar::skillLocked, gVar::skillActive};
    openPage();
    const std::vector<std::string> expected = {skillKey(0, 0), "lock0", skillKey(0, 2), "lock0", "lock0",
                                               skillKey(0, 5)};
    for (int k = 0; k < gVar::skillCount; ++k) EXPECT_EQ(playing(page->getSkillIcon(k)), expected[k]) << k;
    // Only the two active skills, 0 and 5, are dark. Locked buttons stay bright because a tap on
    // them opens the unlock dialog.
    EXPECT_EQ(brightSkills(), (std::vector<bool>{false, true, true, true, true, false}));
}

TEST_F(HeroTest, ChoosingTheOtherSkillOfAPairFlipsBothAndSaves) {
    gVar::hero_skill[0] = {gVar::skillActive, gVar::skillUnlocked, gVar::skillLocked,
                           gVar::skillLocked, gVar::skillLocked, gVar::skillLocked};
    // The array was written directly, so the hero's perk record has to be loaded again before the
    // page reads it.
    gVar::reloadSkillData(0);
    openPage();
    tapSkill(1);
    EXPECT_EQ(gVar::hero_skill[0][0], gVar::skillUnlocked);
    EXPECT_EQ(gVar::hero_skill[0][1], gVar::skillActive);
    EXPECT_EQ(brightSkills(), (std::vector<bool>{true, false, true, true, true, true}));
    // One number per skill, each followed by a bar: 0 is unlocked, 1 is active and -1 is locked.
    // Skill 0 has gone back to 0 and skill 1 has become 1.
    EXPECT_EQ(storedOnDisk("hero_skill0"), "0|1|-1|-1|-1|-1|");
    // The choice must also reach the hero's live record, where the first tier now carries the perk
    // of skill 1 instead of skill 0.
    EXPECT_EQ(gVar::heroes[0]->perkTiers.front().second, skillKey(0, 1));
    EXPECT_EQ(toastTexts(), std::vector<std::string>{UT::getConfStr("word", "selectSkill") +
                                                     UT::getConfStr("perksDesc", skillKey(0, 1))});
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"sound/UI/click.mp3", "sound/UI/umessage.mp3"}));
}

// An unlocked skill whose partner is still locked is chosen; the partner
// stays locked.
TEST_F(HeroTest, ChoosingASkillNeverFreesItsLockedPartner) {
    gVar::hero_skill[0] = {gVar::skillLocked, gVar::skillLocked, gVar::skillUnlocked,
                           gVar::skillLocked, gVar::skillLocked, gVar::skillLocked};
    openPage();
    // Skill 2 pairs with skill 3. Setting the partner to unlocked without looking at its state
    // would hand out skill 3 for free.
    tapSkill(2);
    EXPECT_EQ(gVar::hero_skill[0][2], gVar::skillActive);
    EXPECT_EQ(gVar::hero_skill[0][3], gVar::skillLocked);
}

TEST_F(HeroTest, TappingAChosenSkillDoesNothingNotEvenASound) {
    // The partner is unlocked, so a handler that simply swapped the pair on each tap would be
    // caught here.
    gVar::hero_skill[0][4] = gVar::skillActive;
    gVar::hero_skill[0][5] = gVar::skillUnlocked;
    openPage();
    tapSkill(4);
    EXPECT_EQ(gVar::hero_skill[0][4], gVar::skillActive);
    EXPECT_EQ(gVar::hero_skill[0][5], gVar::skillUnlocked);
    EXPECT_TRUE(soundsPlayed().empty());
    EXPECT_TRUE(toastTexts().empty());
}

TEST_F(HeroTest, LockedSkillOpensTheUnlockDialogForIt) {
    openPage();
    tapSkill(3);
    auto* dialog = onScene<DialogSkill>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), ZOrder::kStatusDialog);
    step();
    // Skill 3 is the second of its pair, so this also tells its key from that of skill 2.
    EXPECT_EQ(dialog->getKey(), skillKey(0, 3));
}

// The dialog's confirm pays through the unlock: the first of a pair is chosen
// at once, the second only unlocked.
TEST_F(HeroTest, UnlockingPaysOnceAndChoosesOnlyTheFirstOfAPair) {
    // Level and funds are set high enough for both unlocks, so neither confirm is refused.
    gVar::hero_level[0] = 25;
    gVar::rebuildHero(0);
    gVar::gold = 6000;
    gVar::money = 600;
    openPage();
    struct Step {
        int skill;
        int state;
        int gold;
        int money;
    };
    // Values expected after each unlock. Skill 4 costs 5000 gold (6000 to 1000) and leaves the
    // money alone; skill 5 costs 500 money (600 to 100) and leaves the gold alone. The steps build
    // on each other and cannot be reordered.
    const Step steps[] = {{4, gVar::skillActive, 1000, 600}, {5, gVar::skillUnlocked, 1000, 100}};
    for (const Step& s : steps) {
        tapSkill(s.skill);
        step();
        DialogSkill* dialog = onScene<DialogSkill>();
        ASSERT_NE(dialog, nullptr) << s.skill;
        tap(dialog, "confirm");
        EXPECT_EQ(gVar::hero_skill[0][s.skill], s.state) << s.skill;
        EXPECT_EQ(gVar::gold, s.gold) << s.skill;
        EXPECT_EQ(gVar::money, s.money) << s.skill;
        EXPECT_EQ(playing(page->getSkillIcon(s.skill)), skillKey(0, s.skill)) << s.skill;
        // Time passes before the next round, since onScene returns the first dialog it finds and
        // one still on the scene would be taken for the new one.
        stepSeconds(1.5f);
    }
    // Skill 4 stays the chosen one of its pair after skill 5 is unlocked, so its button alone is
    // dark.
    EXPECT_EQ(brightSkills(), (std::vector<bool>{true, true, true, true, false, true}));
    EXPECT_EQ(storedOnDisk("gold"), "1000");
}

TEST_F(HeroTest, RefusedUnlockLeavesTheSkillLockedAndUnpaid) {
    // The unlock is refused at this level. State, gold and icon are all checked, so neither a
    // charge without the skill nor an icon changed too early would pass.
    gVar::hero_level[0] = 4;
    gVar::rebuildHero(0);
    gVar::gold = 6000;
    openPage();
    tapSkill(0);
    step();
    DialogSkill* dialog = onScene<DialogSkill>();
    ASSERT_NE(dialog, nullptr);
    tap(dialog, "confirm");
    EXPECT_EQ(gVar::hero_skill[0][0], gVar::skillLocked);
    EXPECT_EQ(gVar::gold, 6000);
    EXPECT_EQ(playing(page->getSkillIcon(0)), "lock0");
}

TEST_F(HeroTest, TutorialLockIgnoresEveryTap) {
    gVar::hero_skill[0][0] = gVar::skillUnlocked;
    openPage();
    // Set after the page is open, so the taps meet a finished page and only the lock can stop
    // them.
    GuideLayer::is_showing = true;
    tapSkill(0);
    tapSkill(2);
    for (int slot = 0; slot < 4; ++slot) engine::InputInjector::shared().tapNode(page->getSlotButton(slot));
    tapHandle();
    // As long as a full slide takes, so a drawer that had started to move would be seen away from
    // its closed position.
    stepSeconds(0.3f);
    EXPECT_EQ(gVar::hero_skill[0][0], gVar::skillUnlocked);
    EXPECT_EQ(onScene<DialogSkill>(), nullptr);
    EXPECT_EQ(onScene<Bag>(), nullptr);
    EXPECT_EQ(onScene<DialogWeapon>(), nullptr);
    EXPECT_FLOAT_EQ(page->getDrawer()->getPositionY(), Hero::hero_list_Y);
    EXPECT_TRUE(GuideLayer::is_showing);
}

// ---- slots ----

TEST_F(HeroTest, EquippedGunSlotShowsItsLevelAndOpensTheGunDialog) {
    // hero_wp holds an inventory place, not a gun number; that place is the index into guns_lvl
    // and is also what the dialog reports as its item.
    gVar::guns_lvl[gVar::hero_wp[0][0]] = 7;
    openPage();
    engine::ui::Button* slot = page->getSlotButton(0);
    ASSERT_NE(slot, nullptr);
    auto* level = dynamic_cast<NumNode*>(slot->findDescendantByName("gunLevel"));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getNum(), 7);
    ASSERT_TRUE(engine::InputInjector::shared().tapNode(slot));
    auto* dialog = onScene<DialogWeapon>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), ZOrder::kDialog);
    EXPECT_EQ(dialog->itemIndex(), gVar::hero_wp[0][0]);
    EXPECT_EQ(onScene<Bag>(), nullptr);
}

// One way in which a stored gun entry fails to lead to a gun; the page must treat them all as an
// empty slot.
struct EmptyGunCase {
    const char* what;
    int place;  // hero_wp entry
    int gunId;  // guns_id of the place, when it names a slot
};

class HeroEmptyGunTest : public HeroTest, public ::testing::WithParamInterface<EmptyGunCase> {};

TEST_P(HeroEmptyGunTest, ShowsTheEmptyFormAndOpensTheInventory) {
    const EmptyGunCase& c = GetParam();
    gVar::hero_wp[0][1] = c.place;
    // The place is used as an index only when it lies inside the inventory; with -1 nothing is
    // written to guns_id.
    if (c.place >= 0 && c.place < gVar::gunSlotCount) gVar::guns_id[c.place] = c.gunId;
    openPage();
    engine::ui::Button* slot = page->getSlotButton(1);
    ASSERT_NE(slot, nullptr);
    auto* face = dynamic_cast<engine::Sprite*>(slot->getVirtualRenderer());
    ASSERT_NE(face, nullptr);
    // right1.png is the picture of the empty slot. The missing gunLevel node below confirms that
    // no level number was built either.
    EXPECT_TRUE(testsupport::ToolkitImages::shows(*face, "ui/hero/right1.png"));
    EXPECT_EQ(slot->findDescendantByName("gunLevel"), nullptr);
    ASSERT_TRUE(engine::InputInjector::shared().tapNode(slot));
    auto* bag = onScene<Bag>();
    ASSERT_NE(bag, nullptr);
    // Equip mode is the inventory opened to fill a slot.
    EXPECT_TRUE(bag->isEquipMode());
    EXPECT_EQ(onScene<DialogWeapon>(), nullptr);
    EXPECT_EQ(soundsPlayed().front(), "sound/UI/menu.mp3");
}

// The four entries break at different points: no place at all, a place without a gun, a place
// outside the inventory, and a gun number without a row in the table.
INSTANTIATE_TEST_SUITE_P(Stored, HeroEmptyGunTest,
                         ::testing::Values(EmptyGunCase{"no gun", -1, 0}, EmptyGunCase{"free slot", 140, -1},
                                           EmptyGunCase{"past the inventory", 9999, 0},
                                           EmptyGunCase{"row past the table", 140, 100000}));

TEST_F(HeroTest, PerkSlotsShowNoneOrTheItemAndOpenTheRightDialog) {
    const int attachment = gVar::InsertPerk(0, 1);
    const int equipment = gVar::InsertPerk(1, 2);
    // Only the equipment is equipped. The attachment stays in the inventory, so its slot must show
    // "none" although the player owns one.
    gVar::equpHeroWp(0, gVar::wpEquipment, equipment);
    ASSERT_NE(attachment, -1);
    openPage();
    EXPECT_EQ(playing(page->getPerkIcon(0)), "none");
    // Perk slots play the underscore form of the key, while skill icons play the plain one.
    EXPECT_EQ(playing(page->getPerkIcon(1)), "_" + Stats_Perks::perks[1][2]->key);

    // Slot buttons 0 and 1 are guns, 2 is the attachment and 3 the equipment; perk icons 0 and 1
    // belong to buttons 2 and 3.
    ASSERT_TRUE(engine::InputInjector::shared().tapNode(page->getSlotButton(2)));
    ASSERT_NE(onScene<Bag>(), nullptr);
    // The inventory is taken off the scene first, so it cannot catch the tap meant for the next
    // slot.
    onScene<Bag>()->removeFromParent();
    ASSERT_TRUE(engine::InputInjector::shared().tapNode(page->getSlotButton(3)));
    auto* dialog = onScene<DialogWeapon>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->itemIndex(), equipment);
}

TEST_F(HeroTest, StoredPerkIndexThatHoldsNothingShowsNone) {
    // Two kinds of stale index, one pointing at an empty place and one far outside the inventory.
    // Both must fall back to "none".
    gVar::hero_wp[0][gVar::wpAttachment] = 5; // an empty inventory place
    gVar::hero_wp[0][gVar::wpEquipment] = 9999;
    openPage();
    EXPECT_EQ(playing(page->getPerkIcon(0)), "none");
    EXPECT_EQ(playing(page->getPerkIcon(1)), "none");
}

TEST_F(HeroTest, ClosingADialogShowsTheChangeInPlace) {
    // Gold and hero level are raised beforehand so that neither holds back the upgrade.
    gVar::gold = 99999;
    gVar::hero_level[0] = 10;
    gVar::rebuildHero(0);
    openPage();
    ASSERT_TRUE(engine::InputInjector::shared().tapNode(page->getSlotButton(0)));
    step();
    auto* dialog = onScene<DialogWeapon>();
    ASSERT_NE(dialog, nullptr);
    // Calls the dialog's methods directly; the page itself is not reopened, so the new level can
    // only appear if closing the dialog refreshes the slot.
    dialog->strlenGun();
    dialog->close();
    step();
    auto* level = dynamic_cast<NumNode*>(page->getSlotButton(0)->findDescendantByName("gunLevel"));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getNum(), 2);
}

TEST_F(HeroTest, InfoButtonToastsTheAbilityText) {
    openPage();
    // The icon is a child of its button, so the parent is what has to be tapped.
    engine::Node* flawButton = page->getInfoIcon(1)->getParent();
    ASSERT_TRUE(engine::InputInjector::shared().tapNode(flawButton));
    const std::string& flaw = gVar::def_hero_flawn[0];
    // The text is the word, the perk's name, an arrow and its description, joined without spaces.
    EXPECT_EQ(toastTexts(), std::vector<std::string>{UT::getConfStr("word", "flawn") +
                                                     UT::getConfStr("perksName", flaw) + "->" +
                                                     UT::getConfStr("perksDesc", flaw)});
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"sound/UI/umessage.mp3"});
}

// ---- drawer ----

TEST_F(HeroTest, HandleSlidesTheDrawerAndHoldsTheLockOnlyWhileSliding) {
    openPage();
    tapHandle();
    // While the drawer slides, the lock is held, the handle is disabled and the mask stops
    // touches; after the slide the lock and the handle are given back.
    EXPECT_TRUE(GuideLayer::is_showing);
    EXPECT_FALSE(page->getDrawerHandle()->isEnabled());
    EXPECT_FALSE(page->getMask()->letsTouchesThrough());
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"sound/UI/slide.mp3"});
    stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(page->getDrawer()->getPositionY(), Hero::hero_list_Y2);
    EXPECT_FALSE(GuideLayer::is_showing);
    EXPECT_TRUE(page->getDrawerHandle()->isEnabled());
    EXPECT_TRUE(page->getDrawerHandle()->isBright());

    // A tap anywhere else closes it again through the mask.
    engine::InputInjector::shared().tapWorld({800, 400});
    EXPECT_TRUE(page->getMask()->letsTouchesThrough());
    stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(page->getDrawer()->getPositionY(), Hero::hero_list_Y);
}

TEST_F(HeroTest, MaskTapNeverClearsTheTutorialsLock) {
    openPage();
    openDrawer();
    // Set after the opening slide has given back its own lock, so this one belongs to the
    // tutorial. The drawer still closes, but the end of its slide must not clear a lock it did not
    // take.
    GuideLayer::is_showing = true; // the tutorial takes over
    engine::InputInjector::shared().tapWorld({800, 400});
    stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(page->getDrawer()->getPositionY(), Hero::hero_list_Y);
    EXPECT_TRUE(GuideLayer::is_showing);
}

TEST_F(HeroTest, LeavingMidSlideGivesBackTheDrawersLock) {
    openPage();
    tapHandle();
    ASSERT_TRUE(GuideLayer::is_showing);
    // The slide cannot finish once the page has left, so leaving has to clear the lock itself.
    // Otherwise it would stay set and block whatever comes next.
    page->removeFromParent();
    EXPECT_FALSE(GuideLayer::is_showing);
}

TEST_F(HeroTest, HeroPickNeedsAnOpenDrawerAndAnOwnedHero) {
    own(5, 3);
    openPage();
    // Hero 5 is owned, so the closed drawer is the only reason for this pick to fail.
    pick(5);
    EXPECT_EQ(page->getCurrentHero(), 0);

    tapHandle();
    // A third of the 0.3 second slide; the 0.2 seconds further down complete it.
    stepSeconds(0.1f);
    GuideLayer::is_showing = false; // not the lock: the drawer is still moving
    pick(5);
    EXPECT_EQ(page->getCurrentHero(), 0);
    stepSeconds(0.2f);

    engine::AudioEngine::getInstance()->recording()->clearCalls();
    // Hero 7 is not owned. The drawer is open by now, so the refusal comes with a toast and a
    // warning sound instead of silence.
    pick(7);
    EXPECT_EQ(page->getCurrentHero(), 0);
    EXPECT_EQ(toastTexts(), std::vector<std::string>{testsupport::wordText("heroUnLock")});
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"sound/UI/warning.mp3"});
    // Lets time pass after the refusal before the pick that should succeed.
    stepSeconds(1.5f);

    pick(5);
    EXPECT_EQ(page->getCurrentHero(), 5);
    // A successful pick leaves the drawer open, so several heroes can be looked at in a row.
    EXPECT_FLOAT_EQ(page->getDrawer()->getPositionY(), Hero::hero_list_Y2);
    EXPECT_EQ(dynamic_cast<HeroNode*>(page->getPreview())->getHeroNumber(), 6);
}

TEST_F(HeroTest, ListShowsLockedHeroesGrey) {
    openPage();
    engine::Node* list = page->getDrawer()->getChildByName("heroList");
    // Hero 0 is owned from the first run and hero 4 is not, which covers both backgrounds.
    for (int i : {0, 4}) {
        auto* button = dynamic_cast<engine::ui::Button*>(list->findDescendantByName(std::to_string(i)));
        ASSERT_NE(button, nullptr);
        auto* face = dynamic_cast<engine::Sprite*>(button->getVirtualRenderer());
        ASSERT_NE(face, nullptr);
        EXPECT_TRUE(testsupport::ToolkitImages::shows(*face, i == 0 ? "ui/hero/herobg.png" : "ui/hero/herobggrey.png"));
    }
}

} // namespace
