/*
 * Checks that the pictures, frame lists, font, skeletons and animations named in its tables can be
 * found and loaded by the engine. Helper functions expand the numbered and keyed tables into full
 * names, which are resolved through FileUtils. Frames are looked up in the shared SpriteFrameCache
 * after their list is added, and armatures are built from the skeletons that loadSkeletons()
 * registers, so loading has to come before lookup. Animation names are tested indirectly: a log
 * sink gathers messages into the fixture's warnings, and the tests that play animations end by
 * requiring that list to be empty.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Maps.h"
#include "content/Stats_Perks.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/skeleton/Slot.h"

namespace {

using engine::skeleton::Armature;
using engine::skeleton::SkeletonFactory;

// Every picture, frame list and font the screens name literally.
constexpr const char* kLiteralNames[] = {
    "font/FZZZHONGJW--GB1-0.ttf",
    "arena/bg/caves2.png", "arena/map/forest/back.png", "dot.png", "fight/joystickBg.png",
    "fight/joystick_thumb_normal_2.png", "login/sign.png", "login/title.png", "logo.jpg", "normal.png",
    "playerBone/gun/clip/clip.plist", "playerBone/gun/clip/clip.png", "playerBone/gun/part/part.plist",
    "playerBone/gun/part/part.png", "test.jpg", "third/duskrin.jpg", "third/self.jpg", "third/velmora.jpg",
    "ui/achieve/accept1.png", "ui/achieve/accept2.png", "ui/achieve/bar1.png", "ui/achieve/bar2.png",
    "ui/achieve/bg.png", "ui/achieve/bg1.png", "ui/achieve/finished.png", "ui/achieve/unfinished.png",
    "ui/bag/arrow.plist", "ui/bag/arrow.png", "ui/bag/bar1.png", "ui/bag/bar2.png", "ui/bag/barme.png",
    "ui/bag/bg.png", "ui/bag/black.png", "ui/bag/equipBtn.png", "ui/bag/equipBtned.png", "ui/bag/noitem.png",
    "ui/bag/seleBtn1.png", "ui/bag/seleBtn2.png", "ui/bag/sell1.png", "ui/bag/sell2.png", "ui/bag/star0.png",
    "ui/bag/star1.png", "ui/bag/word.png", "ui/battle/bg.jpg", "ui/battle/captain.png",
    "ui/battle/class/class_desc.plist", "ui/battle/class/class_desc.png", "ui/battle/herobg.plist",
    "ui/battle/herobg.png", "ui/battle/locked1.png", "ui/battle/locked1_tomm.png", "ui/battle/locked1_tommed.png",
    "ui/battle/locked2.png", "ui/battle/lowed1.png", "ui/battle/lowed2.png", "ui/battle/lv.png", "ui/battle/lv1.png",
    "ui/battle/status0.png", "ui/battle/status1.png", "ui/battle/status2.png", "ui/battle/tipbg.png",
    "ui/battle/trybtn.png", "ui/battle/tryed.png", "ui/battle/uped1.png", "ui/battle/uped2.png", "ui/box/bg.png",
    "ui/box/leftBtn1.png", "ui/box/leftBtn2.png", "ui/box/leftgold.png", "ui/box/rightBtn1.png",
    "ui/box/rightBtn2.png", "ui/box/rightmoney.png", "ui/box/slotClip.png", "ui/box/slotClipArena.png",
    "ui/chat/arraybtn.png", "ui/chat/arraybtn2.png", "ui/chat/bg.jpg", "ui/chat/clickArena.png",
    "ui/chat/clickArenaed.png", "ui/chat/desc.png", "ui/chat/descfight.png", "ui/chat/line.png",
    "ui/chat/refresh.png", "ui/chat/restbg.png", "ui/chat/sendEdit.png", "ui/chat/sendbtn.png",
    "ui/daily/accepted.png", "ui/daily/bg.png", "ui/daily/btn.png", "ui/daily/btned.png", "ui/daily/di.png",
    "ui/daily/unbtn.png", "ui/dialog/bg.png", "ui/dialog/bg_mode.png", "ui/dialog/bg_update.png",
    "ui/dialog/confirm.png", "ui/dialog/confirmed.png", "ui/dialog/download.png", "ui/dialog/downloaded.png",
    "ui/dialog/mode1.png", "ui/dialog/mode2.png", "ui/dialog/quit.png", "ui/dialog/quited.png",
    "ui/dialog/resource/bg.png", "ui/dialog/resource/confirm.png", "ui/dialog/resource/confirmed.png",
    "ui/dialog/resource/goldbg.png", "ui/dialog/resource/moneybg.png", "ui/dialog/resource/title1.png",
    "ui/dialog/resource/title2.png", "ui/dialog/resource/title3.png", "ui/dialog/resource/wpbg.png",
    "ui/dialog/skill/15.png", "ui/dialog/skill/25.png", "ui/dialog/skill/5.png", "ui/dialog/skill/bg.png",
    "ui/dialog/skill/confirm.png", "ui/dialog/skill/confirm2.png", "ui/dialog/skill/confirm2ed.png",
    "ui/dialog/skill/confirmed.png", "ui/dialog/skill/title1.png", "ui/dialog/skill/title2.png",
    "ui/dialog/status/bg.png", "ui/dialog/status/btn.png", "ui/guide/bg.jpg", "ui/guide/citybg.png",
    "ui/guide/clickArena.png", "ui/guide/hand.png", "ui/guide/public_mask_blank_big.png", "ui/guide/skipBtn.png",
    "ui/guide/skipguide.png", "ui/guide/txtbg.png", "ui/hero/bg1.png", "ui/hero/force.png", "ui/hero/forceed.png",
    "ui/hero/hero_list.png", "ui/hero/hero_list_btn.png", "ui/hero/herobg.png", "ui/hero/herobg2.png",
    "ui/hero/herobggrey.png", "ui/hero/left.png", "ui/hero/leftBtn.png", "ui/hero/leftBtn2.png",
    "ui/hero/leftBtn3.png", "ui/hero/left_bar1.png", "ui/hero/left_bar2.png", "ui/hero/levelbar1.png",
    "ui/hero/levelbar2.png", "ui/hero/lock.png", "ui/hero/middleBtn.png", "ui/hero/middleBtn2.png",
    "ui/hero/repla1.png", "ui/hero/repla1ed.png", "ui/hero/replace.png", "ui/hero/replaceed.png", "ui/hero/right.png",
    "ui/hero/right1.png", "ui/hero/right12.png", "ui/hero/right3.png", "ui/hero/right32.png", "ui/hero/rightlv.png",
    "ui/hero/skilldesc.png", "ui/login/login.jpg", "ui/login/res.png", "ui/login/startBtn.png",
    "ui/login/startBtned.png", "ui/main/about.png", "ui/main/about/about.png", "ui/main/about/gifttip.png",
    "ui/main/about/moregame.png", "ui/main/bottorm_bar.png", "ui/main/clickArena.png", "ui/main/dot.png",
    "ui/main/fog.png", "ui/main/gift/daily1.png", "ui/main/gift/daily2.png", "ui/main/gift/daily3.png",
    "ui/main/gift/dailyBtn.png", "ui/main/lightBg.png", "ui/main/map_bg.png", "ui/main/node/seleDot.plist",
    "ui/main/node/seleDot.png", "ui/main/node/seleDotRed.plist", "ui/main/node/seleDotRed.png",
    "ui/main/reward/reward.plist", "ui/main/reward/reward.png", "ui/main/startBattleBtn.png",
    "ui/main/startBattleBtned.png", "ui/main/top/add.png", "ui/main/top/add_1.png", "ui/main/top/added.png",
    "ui/main/top/added_1.png", "ui/main/top/gameName.png", "ui/main/top/pvp_top_data.png", "ui/main/top/topBar.png",
    "ui/main/top/top_data.png", "ui/mall/bg.png", "ui/mall/boxbg.png", "ui/mall/buy1.png", "ui/mall/buy2.png",
    "ui/mall/sell1.png", "ui/pk/array1.png", "ui/pk/array2.png", "ui/pk/arraybtn1.png", "ui/pk/arraybtn1ed.png",
    "ui/pk/bg.jpg", "ui/pk/bg.png", "ui/pk/bg3self.png", "ui/pk/editArena.png", "ui/pk/editArenaed.png",
    "ui/pk/line.png", "ui/pk/nameedit1.png", "ui/pk/nameedit2.png", "ui/pk/rankbg.png", "ui/pk/ranktitle.png",
    "ui/pk/record/bg.png", "ui/pk/record/bg1.png", "ui/pk/record/kill1.png", "ui/pk/record/kill2.png",
    "ui/pk/record/null.png", "ui/pk/recordbtn1.png", "ui/pk/recordbtn2.png", "ui/pk/recordbtn3.png",
    "ui/pk/recordbtn3ed.png", "ui/pk/scoreCost.png", "ui/pk/tip.png", "ui/pk/top.png", "ui/pk/upbtn.png",
    "ui/public/bg.jpg", "ui/public/blank.png", "ui/public/close.png", "ui/public/closeed.png", "ui/public/gold.png",
    "ui/public/guide.png", "ui/public/money.png", "ui/public/network.png", "ui/public/num/num1/x.png",
    "ui/public/public_black.png", "ui/public/public_mask.png", "ui/public/public_mask_blank.png",
    "ui/public/returnBtn.png", "ui/public/returnBtned.png", "ui/result/pai/dropitem.plist",
    "ui/result/pai/dropitem.png", "ui/result/pai/pai1.png", "ui/result/pai/pai2.png", "ui/result/sucess/bar1.png",
    "ui/result/sucess/bar2.png", "ui/result/sucess/bg.png", "ui/result/sucess/herobg.png", "ui/result/sucess/ok1.png",
    "ui/result/sucess/ok2.png", "ui/result/sucess/title.png",
};

// Names built with a number: stem + n + suffix for n from first to last.
struct NumberedNames {
    // The stem carries its folder and ends right where the number begins, since nothing is put
    // between the two.
    const char* stem;
    int first;
    // Inclusive: first 0 and last 5 give six numbers, so a family of one number would have first
    // equal to last.
    int last;
    // Text put straight after the number, extension included. The suffix "1.png" on the stem
    // "ui/main/btn/hero" with n = 0 gives "ui/main/btn/hero01.png", which is hero 0 with a
    // trailing 1 and not a padded hero 1.
    std::vector<const char*> suffixes;
};

// The table is built on the first call and shared afterwards, so callers get a reference that
// stays valid for the whole run and must not be changed.
const std::vector<NumberedNames>& numberedNames() {
    // Two families take their range from Stats_Guns::typeCount so that they grow with the gun
    // types. One counts from 1 to typeCount and the other from 0 to typeCount - 1, so both hold
    // the same number of pictures although their numbering differs by one.
    static const std::vector<NumberedNames> families{
        {"ui/main/btn/hero", 0, 5, {".png", "1.png", "ed.png"}},
        {"ui/mall/btn/mall", 0, 1, {".png", "1.png", "ed.png"}},
        {"ui/achieve/btn", 1, 4, {".png", "ed.png"}},
        {"ui/mall/box/", 1, Stats_Guns::typeCount, {".png"}},
        {"ui/main/status/", 1, 3, {".png"}},
        {"ui/main/stage/lvl", 1, 3, {".png"}},
        {"ui/main/stage/num/", 0, 9, {".png"}},
        {"ui/public/name/hero", 1, 12, {".png"}},
        {"icon_list/hero/hero", 1, 12, {".png"}},
        {"ui/public/star/star", 1, 5, {".png"}},
        {"ui/public/star2/star", 1, 5, {".png"}},
        {"ui/public/num/num1/", 0, 9, {".png"}},
        {"ui/public/num/num2/", 0, 9, {".png"}},
        {"ui/public/num/num3/", 0, 9, {".png"}},
        {"ui/bag/star", 0, 4, {".png"}},
        {"ui/bag/wp", 1, 3, {".png"}},
        {"ui/bag/class/class", 0, Stats_Guns::typeCount - 1, {".png"}},
        {"ui/hero/starbg", 1, 5, {".png", "2.png"}},
        {"ui/daily/daily", 0, 3, {".png"}},
        {"ui/dialog/resource/btn", 1, 2, {".png", "ed.png"}},
        {"ui/dialog/resource/title", 1, 3, {".png"}},
        {"ui/pk/title/t", 1, 10, {".png"}},
        {"ui/pk/result/bg", 0, 1, {".png"}},
        {"ui/main/node/MissionDot", 1, 2, {".png"}},
        {"ui/main/node/challengeDot", 1, 2, {".png"}},
    };
    return families;
}

// Names built with a key of the game: folder + key + ".png".
struct KeyedNames {
    // Must end in a slash, because the key is appended directly.
    const char* folder;
    // Keys without folder or extension. The test adds ".png", so "dm" under "fight/mode/" becomes
    // "fight/mode/dm.png".
    std::vector<std::string> keys;
};

// Takes the keys from the game's own map order, so a map added there is looked for here without a
// change to this table.
std::vector<std::string> mapKeys() {
    std::vector<std::string> keys;
    // emplace_back is needed because a std::string can be made from a string_view only explicitly;
    // push_back(map) would not compile.
    for (const std::string_view map : Stats_Maps::mapOrder) keys.emplace_back(map);
    return keys;
}

// The nine class keys, in class order.
const std::vector<std::string> kClassKeys{"eng", "eli", "jug", "mer", "sni", "nin", "med", "gun", "akq"};

// Turns the zero-based gun index into the one-based picture name: index 0 gives "gun1" and index
// 11 gives "gun12". It reads Stats_Guns::itemAr, so it has to run after SetUpTestSuite() has
// called Init().
std::vector<std::string> gunIcons() {
    std::vector<std::string> keys;
    for (const auto& gun : Stats_Guns::itemAr) keys.push_back("gun" + std::to_string(gun->index + 1));
    return keys;
}

// Returned by value and built at the call, not as a namespace constant, so that the gun table is
// read after its Init() and not during static initialization.
std::vector<KeyedNames> keyedNames() {
    // Each mode needs two pictures, one for the stage screen and one for the fight, which is why
    // the same list is used with two folders. The map keys are likewise checked in two folders.
    const std::vector<std::string> modes{"dm", "gg", "zom", "one", "tdm", "tgg", "dom", "ctf", "elim", "telim"};
    return {
        {"ui/main/stage/", modes},
        {"fight/mode/", modes},
        {"ui/main/stage/", mapKeys()},
        {"ui/main/stage/map/", mapKeys()},
        {"fight/class/", kClassKeys},
        {"icon_list/gun/", gunIcons()},
        {"ui/guide/", {"cammander", "girl"}},
        {"ui/guide/talk/", {"cammander", "hero1", "hero2", "hero3", "terr1", "terr2"}},
        {"ui/achieve/icon/",
         {"campaign", "nin", "secret1", "insane", "levelmax", "upgrade", "mer", "gunclass", "levelmaxhero", "med",
          "classes", "jug1", "sell", "buy"}},
        {"ui/box/slotmachine/", {"poop", "money", "armor", "attach", "gun", "star", "kel", "jxq", "feast"}},
        {"ui/result/pause/", {"show1", "show2", "music1", "music2", "sound1", "sound2"}},
    };
}

// Frame lists and the frames the screens show from them.
struct FrameList {
    // Path of the frame list as handed to the cache. The frames are looked up by their bare names,
    // without this folder.
    const char* plist;
    std::vector<std::string> frames;
};

// Gives the names of 52 numbered frames. For the stem "seleDot" they run from "seleDot0001.png" to
// "seleDot0052.png".
std::vector<std::string> markerFrames(const char* stem) {
    std::vector<std::string> frames;
    for (int n = 1; n <= 52; ++n) {
        // The number and extension take 8 characters and the terminator one, which leaves 23 for
        // the stem. snprintf cuts a longer result instead of writing past the end, and the cut
        // name would then be missed in the cache.
        char name[32];
        // The two literal zeros and the two padded digits together make the four-digit number: n =
        // 7 gives "0007". A number of 100 or more would need another format, as it would come out
        // with five digits.
        std::snprintf(name, sizeof name, "%s00%02d.png", stem, n);
        frames.emplace_back(name);
    }
    return frames;
}

// Pairs each list with the frames that must be in it. The class captions are derived from
// kClassKeys, so "eng" asks for "battle_eng.png" and a new class key also asks for a new caption.
std::vector<FrameList> frameLists() {
    std::vector<std::string> captions;
    for (const std::string& key : kClassKeys) captions.push_back("battle_" + key + ".png");
    return {
        {"ui/bag/arrow.plist", {"arrow0001.png", "arrow0002.png", "arrow0003.png"}},
        {"ui/main/reward/reward.plist", {"none.png", "random.png", "random2.png", "bluepoint.png"}},
        {"ui/main/node/seleDot.plist", markerFrames("seleDot")},
        {"ui/battle/herobg.plist", {"herobg1.png", "herobg2.png", "herobg3.png", "herobg4.png"}},
        {"ui/battle/class/class_desc.plist", captions},
    };
}

// Skeletons the screens build from, as the game loads them.
struct SkeletonSet {
    // The name under which both the skeleton data and the texture atlas are registered. Both calls
    // must get the same one, so it is kept here once.
    const char* name;
    // Written without a closing slash, unlike the folder of KeyedNames, because loadSkeletons()
    // adds "/skeleton.xml" and "/texture.xml" itself.
    const char* folder;
};

// The perks, login, box, slot machine and slot armatures come from separate folders. An armature
// added to armatureUses() needs its skeleton set here too, or buildArmature() has nothing loaded
// to build it from.
constexpr SkeletonSet kSkeletons[] = {
    {"perks", "icon_list/perks"},      {"login", "login"},
    {"box1", "ui/box/effect/box1"},    {"box2", "ui/box/effect/box2"},
    {"slotmachine", "ui/box/slotmachine/slot"}, {"slot", "ui/box/slotmachine"},
};

// An armature, the slots the screens reach into and the animations they play.
struct ArmatureUse {
    // The full name passed to buildArmature(), with its "Sprite/" prefix. It is not the same as
    // the SkeletonSet name: "Sprite/box1" is built after loading the set "box1".
    const char* armature;
    // May be empty, as for "Sprite/box1"; then just the animations of the armature are tried.
    std::vector<std::string> slots;
    // Played in this order on one and the same armature, so a later animation takes over from the
    // one before it.
    std::vector<std::string> animations;
};

// Adding a slot or an animation here is enough to have it checked, since the test walks this table
// and knows no names itself.
const std::vector<ArmatureUse>& armatureUses() {
    static const std::vector<ArmatureUse> uses{
        {"Sprite/box1", {}, {"pai"}},
        {"Sprite/box2", {}, {"pai"}},
        {"Sprite/slot", {"result"}, {"pai"}},
        {"Sprite/slotmachine", {"icon"}, {"spin", "end"}},
        {"Sprite/login",
         {"people1", "people2", "people3", "people4", "people5", "people6", "people7", "people8", "people9",
          "people10", "people11", "people12", "people13", "people14"},
         {"pai"}},
        {"Sprite/perks", {}, {"none", "lock0"}},
    };
    return uses;
}

// Shared ground for the tests: real game assets and generated assets are both made available, and
// log messages are kept for the tests to judge.
class FrontAssetsTest : public testsupport::EngineFixture {
protected:
    // Runs once before the first test of the suite. The gun and perk tables are then just read, by
    // gunIcons() and by the icon pose test.
    static void SetUpTestSuite() {
        Stats_Guns::Init();
        Stats_Perks::Init();
    }

    // The base fixture is set up first, then the asset sources, and the sink comes last, so
    // warnings holds what is logged from the test body on and not what the setup itself reports.
    void SetUp() override {
        EngineFixture::SetUp();
        useGameAssets();
        useGeneratedAssets();
        engine::Log::setSink([this](engine::LogLevel level, const std::string& text) {
            // Anything that is not Info counts, so a level added to the logger would be gathered
            // as well until it is excluded here.
            if (level != engine::LogLevel::Info) warnings.push_back(text);
        });
    }

    // Takes a name as the screens write it, relative to the assets, so the answer depends on the
    // asset sources chosen in SetUp().
    static bool found(const std::string& name) { return engine::FileUtils::getInstance()->isFileExist(name); }

    // Registers both parts of each skeleton set with the factory. It returns void because the
    // fatal ASSERT macros leave the function with a plain return and would not compile in one that
    // returns a value.
    static void loadSkeletons() {
        for (const SkeletonSet& set : kSkeletons) {
            const std::string folder = set.folder;
            ASSERT_TRUE(factory()->loadSkeletonData(folder + "/skeleton.xml", set.name)) << folder;
            ASSERT_TRUE(factory()->loadTextureAtlas(folder + "/texture.xml", set.name)) << folder;
        }
    }

    static SkeletonFactory* factory() { return SkeletonFactory::getInstance(); }

    // Builds the armature and hangs it in the fixture's scene, so that it is part of what is shown
    // while the tests step. The returned pointer is for use within the test and is not to be
    // released by the caller.
    Armature* onStage(const std::string& name) {
        Armature* armature = factory()->buildArmature(name);
        scene->addChild(armature);
        return armature;
    }

    // Starts empty for each test, because googletest makes a new fixture object for each one.
    std::vector<std::string> warnings;
};

TEST_F(FrontAssetsTest, EveryLiteralNameTheScreensLoadIsThere) {
    // EXPECT lets the loop go on after a failure, so one run names all the missing files instead
    // of just the first.
    for (const char* name : kLiteralNames) EXPECT_TRUE(found(name)) << name;
}

TEST_F(FrontAssetsTest, EveryNumberedNameTheScreensBuildIsThere) {
    for (const NumberedNames& family : numberedNames()) {
        // The upper bound is included, hence <=. The family "ui/achieve/btn" from 1 to 4 with two
        // suffixes thus asks for eight files.
        for (int n = family.first; n <= family.last; ++n) {
            for (const char* suffix : family.suffixes) {
                const std::string name = family.stem + std::to_string(n) + suffix;
                EXPECT_TRUE(found(name)) << name;
            }
        }
    }
}

TEST_F(FrontAssetsTest, EveryNameBuiltWithAKeyIsThere) {
    const std::vector<KeyedNames> families = keyedNames();
    for (const KeyedNames& family : families) {
        // With no keys the loop below would run zero times and the family would pass without a
        // single file being looked at. This matters most for the lists read from game tables.
        ASSERT_FALSE(family.keys.empty()) << family.folder;
        for (const std::string& key : family.keys) EXPECT_TRUE(found(family.folder + key + ".png")) << family.folder << key;
    }
}

TEST_F(FrontAssetsTest, EveryFrameTheScreensShowIsInItsList) {
    auto* frames = engine::SpriteFrameCache::getInstance();
    for (const FrameList& list : frameLists()) {
        // The cache answers by frame name, so the list must be added before its frames are asked
        // for.
        frames->addSpriteFramesWithFile(list.plist);
        for (const std::string& frame : list.frames) EXPECT_NE(frames->getSpriteFrameByName(frame), nullptr) << frame;
    }
    // Comparing with an empty vector, instead of calling empty(), makes googletest print the
    // gathered messages when this fails.
    EXPECT_EQ(warnings, std::vector<std::string>());
}

TEST_F(FrontAssetsTest, EveryArmatureHasTheSlotsAndAnimationsTheScreensUse) {
    loadSkeletons();
    for (const ArmatureUse& use : armatureUses()) {
        Armature* armature = onStage(use.armature);
        for (const std::string& slot : use.slots) EXPECT_NE(armature->getSlot(slot), nullptr) << use.armature << " " << slot;
        // Nothing is checked in this loop itself. A name the armature does not have is expected to
        // show up as a logged message, which the comparison at the end of the test turns into a
        // failure.
        for (const std::string& name : use.animations) {
            armature->getAnimation()->play(name);
            step(2);
        }
    }
    EXPECT_EQ(warnings, std::vector<std::string>());
}

TEST_F(FrontAssetsTest, LoginFiguresAreChildArmaturesThatPlayPai) {
    loadSkeletons();
    Armature* login = onStage("Sprite/login");
    // The same 14 slots, people1 to people14, are listed for "Sprite/login" in armatureUses(). A
    // figure added to the screen has to be added in both places.
    for (int i = 1; i <= 14; ++i) {
        Armature* figure = login->getSlot("people" + std::to_string(i))->getChildArmature();
        // Fatal, because the next line plays an animation through this pointer.
        ASSERT_NE(figure, nullptr) << i;
        figure->getAnimation()->play("pai", 0);
    }
    step(30);
    EXPECT_EQ(warnings, std::vector<std::string>());
}

// One armature serves all icons and each key names an animation on it, so a perk without a drawn
// icon is noticed as a message when its key is played.
TEST_F(FrontAssetsTest, EveryPerkKeyAndEquipmentKeyHasAnIconPose) {
    loadSkeletons();
    Armature* icon = onStage("Sprite/perks");
    std::vector<std::string> poses;
    for (const auto& row : Stats_Perks::itemAr) poses.push_back(row->key);
    // Equipment poses carry an underscore before the key, which keeps them apart from perk poses:
    // the key "x" is played as "_x".
    for (const Stats_Perks* row : Stats_Perks::armorAr) poses.push_back("_" + row->key);
    // An empty equipment table would add no poses and leave that half untested, while the rest of
    // the test still passed.
    ASSERT_FALSE(Stats_Perks::armorAr.empty());
    for (const std::string& pose : poses) {
        icon->getAnimation()->play(pose);
        // The clock moves on after each pose, so that every one is really applied before the next
        // replaces it.
        step();
    }
    EXPECT_EQ(warnings, std::vector<std::string>());
}

// A stopped reel shows the child armature of its "icon" slot, posed by the
// reel's key; a reel given the empty key keeps the blank face.
TEST_F(FrontAssetsTest, StoppedReelShowsItsSymbolAndSpinningHidesIt) {
    loadSkeletons();
    Armature* reel = onStage("Sprite/slotmachine");
    engine::skeleton::Slot* icon = reel->getSlot("icon");
    ASSERT_NE(icon, nullptr);
    // The symbol is an armature of its own inside the slot. Its pose is chosen separately from the
    // reel's "spin" and "end", and either can change without the other.
    Armature* symbol = icon->getChildArmature();
    ASSERT_NE(symbol, nullptr);
    reel->getAnimation()->play("spin", 0);
    step(30);
    EXPECT_FALSE(icon->getDisplay()->isVisible());
    // "end" is started before the symbols are run through, so the nine step() calls of the loop
    // count towards its running time, as does the step(20) after it.
    reel->getAnimation()->play("end");
    // The same nine keys as under "ui/box/slotmachine/" in keyedNames(): there each needs a
    // picture, here a pose. A new symbol belongs in both lists.
    for (const char* key : {"poop", "money", "armor", "attach", "gun", "star", "kel", "jxq", "feast"}) {
        symbol->getAnimation()->play(key);
        step();
    }
    step(20);
    // Visibility is read after the last step, since it is the running "end" animation that brings
    // back the display hidden while spinning.
    EXPECT_TRUE(icon->getDisplay()->isVisible());
    EXPECT_EQ(warnings, std::vector<std::string>());
}

} // namespace
