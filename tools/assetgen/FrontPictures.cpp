/*
 * Writes one flat picture per path for the screens around the battles. Three sources feed it:
 * kPictures lists single pictures with their own size and shape, numberedFamilies() holds runs of
 * like pictures that differ by number and suffix, and writeKeyedPictures() takes names from the
 * game's modes, maps and guns as well as from short fixed lists. writeFrontPictures() goes through
 * them in that order and hands over each picture as soon as it is drawn. Paths are not compared
 * between the sources, so a new row or key needs a path that no other one produces.
 */
#include "FrontPictures.h"

#include <string>
#include <vector>

#include "ArmatureKit.h"
#include "BattlePictures.h"
#include "FlatPicture.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Maps.h"

namespace assetgen {
namespace {

// These colours are opaque; the see-through ones are written in the rows or come from
// FlatPicture.h. Full-screen backgrounds share this one, so a change here shows on many screens at
// once.
constexpr Rgba kBackdrop{30, 34, 44, 255};
// Card faces use it in both tables: the shop's crates, the gun cards by rarity and the dialogs'
// cards. The 15 and 25 skill cards have colours of their own to stand apart from the 5 card.
constexpr Rgba kCard{180, 170, 150, 255};
// Pressed pictures of the colours below are made with shade(colour, 0.7) in the rows, so they
// follow a change made here. Buttons in kButton pair with the separate constant kPressed instead,
// and the two have to be changed together.
constexpr Rgba kGold{230, 190, 50, 255};
// Gold and money have different icons, so the controls that go with money, such as the loot box's
// right button, take this colour and those that go with gold take kGold.
constexpr Rgba kMoney{90, 200, 110, 255};
// Besides the confirming buttons it fills the inventory's "bar2", so recolouring the buttons
// recolours that bar as well.
constexpr Rgba kAccept{80, 160, 90, 255};
// Shared by the closing and quitting buttons, the challenge marker and the warning labels.
constexpr Rgba kAlert{200, 70, 60, 255};
// A bar is two pictures, this back and a coloured fill. In the inventory and the roster both have
// one size and the fill covers the back fully, while the achievement fill is 196 x 10 on a 200 x
// 14 back, which leaves 2 on each side when centred.
constexpr Rgba kBarBack{30, 30, 30, 255};
// One of several fills: the inventory's "barme" and the roster's "left_bar2" use it, but
// "levelbar2" is gold.
constexpr Rgba kBarFill{90, 200, 230, 255};
// The roster icons and the speakers of the talk panel share it, so they look alike apart from
// their size.
constexpr Rgba kFace{200, 150, 120, 255};

// Full-screen pictures are 854 x 480, the widest design screen; buttons come
// as normal and pressed pairs of one size.
const FlatPicture kPictures[] = {
    {"logo.jpg", 854, 480, kBackdrop, Shape::Box},
    {"third/self.jpg", 854, 480, kBackdrop, Shape::Box},
    {"third/velmora.jpg", 854, 480, {40, 30, 50, 255}, Shape::Box},
    {"third/duskrin.jpg", 854, 480, {50, 40, 30, 255}, Shape::Box},
    {"third/ostrel.jpg", 854, 480, {30, 50, 40, 255}, Shape::Box},
    {"third/pemvak.jpg", 854, 480, {30, 40, 50, 255}, Shape::Box},
    {"login/title.png", 420, 120, {150, 60, 50, 255}, Shape::Box},
    {"login/sign.png", 200, 40, kPanel, Shape::Box},
    {"ui/login/login.jpg", 854, 480, kBackdrop, Shape::Box},
    {"ui/login/res.png", 400, 40, kPanel, Shape::Box},
    // Home scene: top and bottom bars, the campaign map and the line-up's stage panel.
    {"ui/main/about.png", 40, 40, kButton, Shape::Disc},
    {"ui/main/about/about.png", 810, 450, kPanel, Shape::Box},
    {"ui/main/about/gifttip.png", 300, 40, kButton, Shape::Box},
    {"ui/main/about/moregame.png", 140, 48, kButton, Shape::Box},
    {"ui/main/bottorm_bar.png", 854, 50, kPanel, Shape::Box},
    {"ui/main/startBattleBtn.png", 160, 56, kAccept, Shape::Box},
    {"ui/main/startBattleBtned.png", 160, 56, shade(kAccept, 0.7), Shape::Box},
    {"ui/main/clickArena.png", 64, 64, kSeeThrough, Shape::Bar},
    {"ui/main/dot.png", 8, 8, kWhite, Shape::Disc},
    {"ui/main/fog.png", 854, 480, {255, 255, 255, 60}, Shape::Clear},
    {"ui/main/lightBg.png", 854, 480, {255, 240, 200, 40}, Shape::Bar},
    // Shown at scale 1.2 and dragged up to 2,255 points left: 3,110 x 480 on screen.
    {"ui/main/map_bg.png", 2592, 400, {70, 90, 60, 255}, Shape::Box},
    {"ui/main/gift/dailyBtn.png", 64, 64, kGold, Shape::Box},
    {"ui/main/gift/daily1.png", 24, 24, kAlert, Shape::Disc},
    {"ui/main/gift/daily2.png", 24, 24, kGold, Shape::Disc},
    {"ui/main/gift/daily3.png", 24, 24, kAccept, Shape::Disc},
    {"ui/main/node/MissionDot1.png", 40, 40, kGold, Shape::Disc},
    {"ui/main/node/MissionDot2.png", 40, 40, kPressed, Shape::Disc},
    {"ui/main/node/challengeDot1.png", 48, 48, kAlert, Shape::Disc},
    {"ui/main/node/challengeDot2.png", 48, 48, kPressed, Shape::Disc},
    {"ui/main/stage/bg.png", 280, 400, kPanel, Shape::Box},
    {"ui/main/stage/enemy_lvl.png", 120, 20, kButton, Shape::Box},
    {"ui/main/stage/lvltxt.png", 120, 20, kButton, Shape::Box},
    {"ui/main/stage/left.png", 40, 40, kButton, Shape::Disc},
    {"ui/main/stage/right.png", 40, 40, kButton, Shape::Disc},
    {"ui/main/stage/mode.png", 90, 20, kButton, Shape::Box},
    {"ui/main/stage/zd.png", 90, 20, kButton, Shape::Box},
    {"ui/main/stage/v.png", 60, 24, kAlert, Shape::Box},
    {"ui/main/stage/freeman.png", 60, 24, kButton, Shape::Box},
    {"ui/main/stage/num/di.png", 110, 30, kPanel, Shape::Box},
    {"ui/main/stage/num/guan.png", 20, 20, kButton, Shape::Box},
    {"ui/main/stage/num/hide.png", 110, 30, kAlert, Shape::Box},
    {"ui/main/top/topBar.png", 854, 40, kPanel, Shape::Box},
    {"ui/main/top/top_data.png", 500, 30, kButton, Shape::Box},
    {"ui/main/top/pvp_top_data.png", 500, 30, kButton, Shape::Box},
    {"ui/main/top/gameName.png", 160, 40, {150, 60, 50, 255}, Shape::Box},
    {"ui/main/top/add.png", 30, 30, kAccept, Shape::Disc},
    {"ui/main/top/added.png", 30, 30, shade(kAccept, 0.7), Shape::Disc},
    {"ui/main/top/add_1.png", 30, 30, kGold, Shape::Disc},
    {"ui/main/top/added_1.png", 30, 30, shade(kGold, 0.7), Shape::Disc},
    // Shared pieces.
    {"ui/public/bg.jpg", 854, 480, kBackdrop, Shape::Box},
    {"ui/public/blank.png", 1, 1, kSeeThrough, Shape::Bar},
    {"ui/public/close.png", 40, 40, kAlert, Shape::Disc},
    {"ui/public/closeed.png", 40, 40, shade(kAlert, 0.7), Shape::Disc},
    {"ui/public/gold.png", 40, 40, kGold, Shape::Disc},
    {"ui/public/money.png", 40, 40, kMoney, Shape::Disc},
    {"ui/public/network.png", 48, 48, kWhite, Shape::Disc},
    {"ui/public/public_black.png", 854, 480, {0, 0, 0, 255}, Shape::Bar},
    {"ui/public/returnBtn.png", 80, 36, kButton, Shape::Box},
    {"ui/public/returnBtned.png", 80, 36, kPressed, Shape::Box},
    // Inventory: 196 x 310 cards, 206 apart.
    {"ui/bag/bg.png", 854, 480, kBackdrop, Shape::Box},
    {"ui/bag/black.png", 196, 310, kMask, Shape::Bar},
    {"ui/bag/bar1.png", 150, 6, kBarBack, Shape::Bar},
    {"ui/bag/bar2.png", 150, 6, kAccept, Shape::Bar},
    {"ui/bag/barme.png", 150, 6, kBarFill, Shape::Bar},
    {"ui/bag/equipBtn.png", 100, 36, kAccept, Shape::Box},
    {"ui/bag/equipBtned.png", 100, 36, shade(kAccept, 0.7), Shape::Box},
    {"ui/bag/sell1.png", 100, 36, kGold, Shape::Box},
    {"ui/bag/sell2.png", 100, 36, shade(kGold, 0.7), Shape::Box},
    {"ui/bag/seleBtn1.png", 88, 40, kButton, Shape::Box},
    {"ui/bag/seleBtn2.png", 88, 40, kPressed, Shape::Box},
    {"ui/bag/noitem.png", 200, 60, kPanel, Shape::Box},
    {"ui/bag/word.png", 90, 16, kButton, Shape::Box},
    // Line-up page.
    {"ui/battle/bg.jpg", 854, 480, kBackdrop, Shape::Box},
    {"ui/battle/captain.png", 40, 20, kGold, Shape::Box},
    {"ui/battle/locked1.png", 120, 36, kPressed, Shape::Box},
    {"ui/battle/locked2.png", 120, 36, shade(kPressed, 0.7), Shape::Box},
    {"ui/battle/locked1_tomm.png", 120, 36, kAlert, Shape::Box},
    {"ui/battle/locked1_tommed.png", 120, 36, shade(kAlert, 0.7), Shape::Box},
    {"ui/battle/lowed1.png", 120, 36, kButton, Shape::Box},
    {"ui/battle/lowed2.png", 120, 36, kPressed, Shape::Box},
    {"ui/battle/uped1.png", 120, 36, kAccept, Shape::Box},
    {"ui/battle/uped2.png", 120, 36, shade(kAccept, 0.7), Shape::Box},
    {"ui/battle/lv.png", 36, 20, kButton, Shape::Box},
    {"ui/battle/lv1.png", 36, 20, kPressed, Shape::Box},
    {"ui/battle/status0.png", 40, 16, kAccept, Shape::Box},
    {"ui/battle/status1.png", 40, 16, kGold, Shape::Box},
    {"ui/battle/status2.png", 40, 16, kAlert, Shape::Box},
    {"ui/battle/tipbg.png", 600, 40, kPanel, Shape::Box},
    {"ui/battle/trybtn.png", 80, 30, kGold, Shape::Box},
    {"ui/battle/tryed.png", 80, 30, shade(kGold, 0.7), Shape::Box},
    // Loot box and slot machine.
    {"ui/box/bg.png", 854, 480, kBackdrop, Shape::Box},
    {"ui/box/leftBtn1.png", 200, 60, kGold, Shape::Box},
    {"ui/box/leftBtn2.png", 200, 60, shade(kGold, 0.7), Shape::Box},
    {"ui/box/rightBtn1.png", 200, 60, kMoney, Shape::Box},
    {"ui/box/rightBtn2.png", 200, 60, shade(kMoney, 0.7), Shape::Box},
    {"ui/box/leftgold.png", 140, 40, kPanel, Shape::Box},
    {"ui/box/rightmoney.png", 140, 40, kPanel, Shape::Box},
    {"ui/box/slotClip.png", 200, 200, {120, 90, 50, 255}, Shape::Clear},
    {"ui/box/slotClipArena.png", 180, 170, kWhite, Shape::Bar},
    // Chat board.
    {"ui/chat/bg.jpg", 854, 480, kBackdrop, Shape::Box},
    {"ui/chat/arraybtn.png", 100, 36, kButton, Shape::Box},
    {"ui/chat/arraybtn2.png", 100, 36, kPressed, Shape::Box},
    // A row button stays inside its 25-high row of the chat list.
    {"ui/chat/clickArena.png", 400, 23, {255, 255, 255, 40}, Shape::Bar},
    {"ui/chat/clickArenaed.png", 400, 23, {255, 255, 255, 90}, Shape::Bar},
    {"ui/chat/desc.png", 300, 300, kPanel, Shape::Box},
    {"ui/chat/descfight.png", 300, 300, kPanel, Shape::Box},
    {"ui/chat/line.png", 500, 2, kButton, Shape::Bar},
    {"ui/chat/refresh.png", 48, 36, kButton, Shape::Box},
    {"ui/chat/restbg.png", 300, 200, kPanel, Shape::Box},
    {"ui/chat/sendEdit.png", 60, 35, kWhite, Shape::Box},
    {"ui/chat/sendbtn.png", 80, 36, kAccept, Shape::Box},
    // Daily rewards.
    {"ui/daily/bg.png", 700, 360, kPanel, Shape::Box},
    {"ui/daily/btn.png", 100, 40, kAccept, Shape::Box},
    {"ui/daily/btned.png", 100, 40, shade(kAccept, 0.7), Shape::Box},
    {"ui/daily/unbtn.png", 100, 40, kPressed, Shape::Box},
    {"ui/daily/accepted.png", 60, 60, kAccept, Shape::Disc},
    {"ui/daily/di.png", 100, 120, kButton, Shape::Box},
    // Dialogs.
    {"ui/dialog/bg.png", 420, 240, kPanel, Shape::Box},
    {"ui/dialog/bg_mode.png", 460, 260, kPanel, Shape::Box},
    {"ui/dialog/bg_update.png", 460, 260, kPanel, Shape::Box},
    {"ui/dialog/confirm.png", 120, 40, kAccept, Shape::Box},
    {"ui/dialog/confirmed.png", 120, 40, shade(kAccept, 0.7), Shape::Box},
    {"ui/dialog/download.png", 120, 40, kAccept, Shape::Box},
    {"ui/dialog/downloaded.png", 120, 40, shade(kAccept, 0.7), Shape::Box},
    {"ui/dialog/quit.png", 120, 40, kAlert, Shape::Box},
    {"ui/dialog/quited.png", 120, 40, shade(kAlert, 0.7), Shape::Box},
    {"ui/dialog/mode1.png", 180, 180, kButton, Shape::Box},
    {"ui/dialog/mode2.png", 180, 180, kPressed, Shape::Box},
    {"ui/dialog/resource/bg.png", 460, 300, kPanel, Shape::Box},
    {"ui/dialog/resource/btn1.png", 110, 40, kAccept, Shape::Box},
    {"ui/dialog/resource/btn1ed.png", 110, 40, shade(kAccept, 0.7), Shape::Box},
    {"ui/dialog/resource/btn2.png", 110, 40, kGold, Shape::Box},
    {"ui/dialog/resource/btn2ed.png", 110, 40, shade(kGold, 0.7), Shape::Box},
    {"ui/dialog/resource/confirm.png", 110, 40, kAccept, Shape::Box},
    {"ui/dialog/resource/confirmed.png", 110, 40, shade(kAccept, 0.7), Shape::Box},
    {"ui/dialog/resource/goldbg.png", 200, 200, kGold, Shape::Disc},
    {"ui/dialog/resource/moneybg.png", 200, 200, kMoney, Shape::Disc},
    {"ui/dialog/resource/title1.png", 260, 50, kButton, Shape::Box},
    {"ui/dialog/resource/title2.png", 260, 50, kButton, Shape::Box},
    {"ui/dialog/resource/title3.png", 260, 50, kButton, Shape::Box},
    {"ui/dialog/resource/wpbg.png", 200, 230, kCard, Shape::Box},
    {"ui/dialog/skill/bg.png", 460, 300, kPanel, Shape::Box},
    {"ui/dialog/skill/5.png", 200, 230, kCard, Shape::Box},
    {"ui/dialog/skill/15.png", 200, 230, {190, 190, 210, 255}, Shape::Box},
    {"ui/dialog/skill/25.png", 200, 230, {220, 200, 120, 255}, Shape::Box},
    {"ui/dialog/skill/confirm.png", 120, 40, kGold, Shape::Box},
    {"ui/dialog/skill/confirmed.png", 120, 40, shade(kGold, 0.7), Shape::Box},
    {"ui/dialog/skill/confirm2.png", 120, 40, kMoney, Shape::Box},
    {"ui/dialog/skill/confirm2ed.png", 120, 40, shade(kMoney, 0.7), Shape::Box},
    {"ui/dialog/skill/title1.png", 260, 50, kButton, Shape::Box},
    {"ui/dialog/skill/title2.png", 260, 50, kButton, Shape::Box},
    {"ui/dialog/status/bg.png", 400, 260, kPanel, Shape::Box},
    {"ui/dialog/status/btn.png", 140, 44, kAccept, Shape::Box},
    // Opening story and the battle's talk panel.
    {"ui/guide/bg.jpg", 1000, 480, kBackdrop, Shape::Box},
    {"ui/guide/citybg.png", 1224, 480, {50, 50, 70, 255}, Shape::Box},
    {"ui/guide/skipBtn.png", 96, 32, kButton, Shape::Box},
    {"ui/guide/txtbg.png", 854, 120, kMask, Shape::Bar},
    {"ui/guide/talk/bg.png", 854, 140, kPanel, Shape::Box},
    {"ui/guide/talk/mask.png", 854, 140, {0, 0, 0, 60}, Shape::Bar},
    // Hero roster.
    {"ui/hero/bg1.png", 854, 480, kBackdrop, Shape::Box},
    {"ui/hero/left.png", 330, 360, kPanel, Shape::Box},
    {"ui/hero/right.png", 230, 300, kPanel, Shape::Box},
    {"ui/hero/right1.png", 226, 110, kButton, Shape::Box},
    {"ui/hero/right12.png", 226, 110, kPressed, Shape::Box},
    {"ui/hero/right3.png", 113, 74, kButton, Shape::Box},
    {"ui/hero/right32.png", 113, 74, kPressed, Shape::Box},
    {"ui/hero/rightlv.png", 40, 20, kButton, Shape::Box},
    {"ui/hero/force.png", 110, 40, kGold, Shape::Box},
    {"ui/hero/forceed.png", 110, 40, shade(kGold, 0.7), Shape::Box},
    {"ui/hero/replace.png", 110, 40, kButton, Shape::Box},
    {"ui/hero/replaceed.png", 110, 40, kPressed, Shape::Box},
    {"ui/hero/repla1.png", 110, 40, kButton, Shape::Box},
    {"ui/hero/repla1ed.png", 110, 40, kPressed, Shape::Box},
    {"ui/hero/hero_list.png", 854, 120, kPanel, Shape::Box},
    {"ui/hero/hero_list_btn.png", 80, 30, kButton, Shape::Box},
    {"ui/hero/herobg.png", 90, 90, kButton, Shape::Box},
    {"ui/hero/herobg2.png", 90, 90, kPressed, Shape::Box},
    {"ui/hero/herobggrey.png", 90, 90, {110, 110, 110, 255}, Shape::Box},
    {"ui/hero/lock.png", 30, 36, kGold, Shape::Box},
    {"ui/hero/leftBtn.png", 72, 72, kButton, Shape::Box},
    {"ui/hero/leftBtn2.png", 72, 72, kPressed, Shape::Box},
    {"ui/hero/leftBtn3.png", 72, 72, {110, 110, 110, 255}, Shape::Box},
    {"ui/hero/left_bar1.png", 150, 8, kBarBack, Shape::Bar},
    {"ui/hero/left_bar2.png", 150, 8, kBarFill, Shape::Bar},
    {"ui/hero/levelbar1.png", 150, 8, kBarBack, Shape::Bar},
    {"ui/hero/levelbar2.png", 150, 8, kGold, Shape::Bar},
    {"ui/hero/middleBtn.png", 48, 34, kButton, Shape::Box},
    {"ui/hero/middleBtn2.png", 48, 34, kPressed, Shape::Box},
    {"ui/hero/skilldesc.png", 300, 34, kPanel, Shape::Box},
    // Gun shop: crate cards as wide as the inventory's.
    {"ui/mall/bg.png", 854, 480, kBackdrop, Shape::Box},
    {"ui/mall/boxbg.png", 196, 230, kCard, Shape::Box},
    {"ui/mall/buy1.png", 100, 36, kGold, Shape::Box},
    {"ui/mall/buy2.png", 100, 36, shade(kGold, 0.7), Shape::Box},
    {"ui/mall/sell1.png", 196, 50, kGold, Shape::Box},
    // Arena page, its records and its result.
    {"ui/pk/bg.jpg", 854, 480, kBackdrop, Shape::Box},
    {"ui/pk/bg.png", 420, 240, kPanel, Shape::Box},
    {"ui/pk/bg1.png", 500, 60, kGold, Shape::Box},
    {"ui/pk/bg1ed.png", 500, 60, shade(kGold, 0.7), Shape::Box},
    {"ui/pk/bg2.png", 500, 60, kButton, Shape::Box},
    {"ui/pk/bg2ed.png", 500, 60, kPressed, Shape::Box},
    {"ui/pk/bg12.png", 500, 60, {110, 110, 110, 255}, Shape::Box},
    {"ui/pk/bg12ed.png", 500, 60, {80, 80, 80, 255}, Shape::Box},
    {"ui/pk/bg3.png", 500, 60, kButton, Shape::Box},
    {"ui/pk/bg3ed.png", 500, 60, kPressed, Shape::Box},
    {"ui/pk/bg3self.png", 500, 60, kAccept, Shape::Box},
    {"ui/pk/array1.png", 110, 40, kButton, Shape::Box},
    {"ui/pk/array2.png", 110, 40, kPressed, Shape::Box},
    {"ui/pk/arraybtn1.png", 120, 40, kAccept, Shape::Box},
    {"ui/pk/arraybtn1ed.png", 120, 40, shade(kAccept, 0.7), Shape::Box},
    {"ui/pk/editArena.png", 40, 40, kButton, Shape::Box},
    {"ui/pk/editArenaed.png", 40, 40, kPressed, Shape::Box},
    {"ui/pk/line.png", 834, 50, kPanel, Shape::Box},
    {"ui/pk/nameedit1.png", 60, 40, kWhite, Shape::Box},
    {"ui/pk/nameedit2.png", 60, 40, kCard, Shape::Box},
    {"ui/pk/rankbg.png", 290, 380, kPanel, Shape::Box},
    {"ui/pk/ranktitle.png", 290, 40, kButton, Shape::Box},
    {"ui/pk/recordbtn1.png", 110, 40, kButton, Shape::Box},
    {"ui/pk/recordbtn2.png", 110, 40, kPressed, Shape::Box},
    {"ui/pk/recordbtn3.png", 110, 40, kGold, Shape::Box},
    {"ui/pk/recordbtn3ed.png", 110, 40, shade(kGold, 0.7), Shape::Box},
    {"ui/pk/scoreCost.png", 100, 30, kButton, Shape::Box},
    {"ui/pk/tip.png", 400, 30, kPanel, Shape::Box},
    {"ui/pk/top.png", 854, 76, kPanel, Shape::Box},
    {"ui/pk/upbtn.png", 120, 40, kAccept, Shape::Box},
    {"ui/pk/record/bg.png", 440, 420, kPanel, Shape::Box},
    {"ui/pk/record/bg1.png", 400, 60, kButton, Shape::Box},
    {"ui/pk/record/kill1.png", 80, 36, kAlert, Shape::Box},
    {"ui/pk/record/kill2.png", 80, 36, shade(kAlert, 0.7), Shape::Box},
    {"ui/pk/record/null.png", 200, 40, kButton, Shape::Box},
    {"ui/pk/result/bg0.png", 460, 300, {70, 30, 30, 255}, Shape::Box},
    {"ui/pk/result/bg1.png", 460, 300, {30, 70, 40, 255}, Shape::Box},
    // Achievements: rows of 509 x 84 cards, 89 apart.
    {"ui/achieve/bg.png", 854, 480, kBackdrop, Shape::Box},
    {"ui/achieve/bg1.png", 509, 84, kPanel, Shape::Box},
    {"ui/achieve/bar1.png", 200, 14, kBarBack, Shape::Box},
    {"ui/achieve/bar2.png", 196, 10, kBarFill, Shape::Bar},
    {"ui/achieve/accept1.png", 90, 40, kAccept, Shape::Box},
    {"ui/achieve/accept2.png", 90, 40, shade(kAccept, 0.7), Shape::Box},
    {"ui/achieve/finished.png", 90, 40, kGold, Shape::Box},
    {"ui/achieve/unfinished.png", 90, 40, kPressed, Shape::Box},
    // Result screen's reward cards.
    {"ui/result/pai/pai1.png", 100, 140, kButton, Shape::Box},
    {"ui/result/pai/pai2.png", 100, 140, kCard, Shape::Box},
    // Developer test scenes.
    {"test.jpg", 854, 480, kBackdrop, Shape::Box},
    {"dot.png", 8, 8, kWhite, Shape::Disc},
    {"normal.png", 64, 64, kButton, Shape::Disc},
};

// Numbered families: folder + stem + n + each suffix + ".png" for n in [first, last].
struct NumberedFamily {
    // Everything in the path before the number, folder included. A stem may end in a slash, and
    // then the file name is the bare number, as in "ui/main/stage/num/7.png".
    const char* stem;
    // May be 0 where the game counts from there. The number is written without padding, so 1 gives
    // "1" and 12 gives "12".
    int first;
    // Inclusive: 0 to 5 makes six numbers. A last below first makes no files at all.
    int last;
    // Placed between the number and ".png". The empty string stands for the plain picture and has
    // to be listed to get one; a family with no suffixes would write nothing. A digit as suffix
    // works only while the numbers stay below 10: with "1" in the list, number 1 gives "11", the
    // same name as a plain number 11.
    std::vector<const char*> suffixes;
    // One size serves the whole family, so the pictures of a button's states can replace each
    // other without shifting anything.
    int width;
    int height;
    // One colour as well: the suffixes change the name and not the look, so the normal, pressed
    // and disabled pictures of a tab button are identical.
    Rgba colour;
};

// The table is built on the first call and kept for the rest of the run, so the returned reference
// stays valid. It sits in a function because its rows hold vectors, which need building at run
// time, unlike the plain rows of kPictures.
const std::vector<NumberedFamily>& numberedFamilies() {
    // Not counting the two families sized by Stats_Guns::typeCount, the rows make 104 files; the
    // home bar alone gives 6 numbers x 3 suffixes = 18. Those two families both hold typeCount
    // files, but one counts from 0 and the other from 1, so gun type 0 pairs with class0 and box
    // 1. The hero rows carry a literal 12, which does not follow kLookCount when looks are added.
    static const std::vector<NumberedFamily> families{
        // The home bar's and the shop's tab buttons: normal, pressed, disabled.
        {"ui/main/btn/hero", 0, 5, {"", "1", "ed"}, 86, 50, kButton},
        {"ui/mall/btn/mall", 0, 1, {"", "1", "ed"}, 86, 50, kButton},
        {"ui/achieve/btn", 1, 4, {"", "ed"}, 150, 40, kButton},
        {"ui/main/status/", 1, 3, {""}, 30, 12, kGold},
        {"ui/main/stage/lvl", 1, 3, {""}, 60, 24, kAlert},
        {"ui/main/stage/num/", 0, 9, {""}, 14, 20, kWhite},
        {"ui/public/name/hero", 1, 12, {""}, 80, 20, kButton},
        {"icon_list/hero/hero", 1, 12, {""}, 60, 60, kFace},
        {"ui/bag/wp", 1, 3, {""}, 88, 40, kButton},
        {"ui/bag/class/class", 0, Stats_Guns::typeCount - 1, {""}, 60, 16, kButton},
        // Gun cards by rarity - 1 (0 and 1 also back the perk cards), then the roster's gun rows by star.
        {"ui/bag/star", 0, 4, {""}, 196, 310, kCard},
        {"ui/hero/starbg", 1, 5, {"", "2"}, 226, 110, kButton},
        {"ui/mall/box/", 1, Stats_Guns::typeCount, {""}, 196, 230, kCard},
        {"ui/daily/daily", 0, 3, {""}, 60, 60, kGold},
        {"ui/pk/title/t", 1, 10, {""}, 80, 24, kGold},
    };
    return families;
}

// Star rows: n stars side by side.
Picture starRow(int stars, int size, Rgba colour) {
    // The row is exactly as wide as its stars, with no gap: five stars of size 20 make 100 x 20. A
    // count of 0 would ask for a picture without width, so callers start at 1.
    Picture row(stars * size, size);
    // Star i starts at i * size, so the fifth of size 20 covers 80 to 100 and ends on the
    // picture's edge.
    for (int i = 0; i < stars; ++i) row.blit(disc(size, size, colour), i * size, 0);
    return row;
}

// Copies the map names into strings of their own, because the caller joins them to folder names
// with +, which a string_view does not offer here.
std::vector<std::string> mapKeys() {
    std::vector<std::string> keys;
    // emplace_back is needed for the conversion: a std::string is made from a string_view only
    // explicitly, so push_back(map) would not compile.
    for (const std::string_view map : Stats_Maps::mapOrder) keys.emplace_back(map);
    return keys;
}

// Pictures named after a key of the game: folder + key + ".png".
void writeKeyedPictures(PackWriter& out) {
    // The folder is turned into a std::string first, since two plain character pointers cannot be
    // joined with +. Mode and map captions land in the same folder as fixed pictures such as
    // "left.png" and "v.png", so a key must not repeat one of those names.
    for (const char* mode : gameModeKeys())
        out.writePng(std::string("ui/main/stage/") + mode + ".png", box(100, 20, kButton));
    // A map added to Stats_Maps::mapOrder gets its pictures without a change here.
    for (const std::string& map : mapKeys()) {
        // Two pictures belong to a map: this caption, and below it a view in the "map" subfolder.
        // The subfolder keeps them apart, because both files carry the same name.
        out.writePng("ui/main/stage/" + map + ".png", box(100, 24, kButton));
        // As wide as the stage panel "ui/main/stage/bg.png", which is 280 x 400, and in the same
        // green as the campaign map's background.
        out.writePng("ui/main/stage/map/" + map + ".png", box(280, 120, {70, 90, 60, 255}));
    }
    // These names are part of the file paths, so their spelling, "cammander" included, has to stay
    // as the talk panel's pictures are named. They are listed by hand and do not follow any table.
    for (const char* speaker : {"cammander", "hero1", "hero2", "hero3", "terr1", "terr2"})
        out.writePng(std::string("ui/guide/talk/") + speaker + ".png", box(160, 200, kFace));
    // Fourteen icons that differ only in name. The list is kept by hand, so an achievement with a
    // new icon name needs an entry here.
    for (const char* icon : {"campaign", "nin", "secret1", "insane", "levelmax", "upgrade", "mer", "gunclass",
                             "levelmaxhero", "med", "classes", "jug1", "sell", "buy"})
        out.writePng(std::string("ui/achieve/icon/") + icon + ".png", disc(60, 60, kGold));
    // The same nine keys, in the same order, as kReelSymbols in FrontArmatures.cpp, but a separate
    // copy: a new symbol has to be added to both, or the reel can show it without an outcome
    // picture to go with it.
    for (const char* outcome : {"poop", "money", "armor", "attach", "gun", "star", "kel", "jxq", "feast"})
        out.writePng(std::string("ui/box/slotmachine/") + outcome + ".png", box(240, 80, kGold));
    // Every gun row's icon; the lower numbers double as the gun types' watermarks.
    for (const auto& gun : Stats_Guns::itemAr)
        out.writePng("icon_list/gun/gun" + std::to_string(gun->index + 1) + ".png", box(100, 40, kButton));
    // Starts at 1 and includes 5, which gives ten files: five counts in two sizes.
    for (int stars = 1; stars <= 5; ++stars) {
        // Widths grow with the count, from 20 for one star to 100 for five, so the pictures of one
        // set are not interchangeable in size.
        out.writePng("ui/public/star/star" + std::to_string(stars) + ".png", starRow(stars, 20, kGold));
        // The smaller set has the same file names and is told apart by its folder alone; its
        // widths run from 16 to 80.
        out.writePng("ui/public/star2/star" + std::to_string(stars) + ".png", starRow(stars, 16, kGold));
    }
}

} // namespace

// The PackWriter is borrowed from the caller and receives each picture with a path that includes
// the folder and extension.
void writeFrontPictures(PackWriter& out) {
    // These rows alone go through drawFlat(), which picks the shape and copes with sizes too small
    // for a border, such as the 1 x 1 blank.
    for (const FlatPicture& p : kPictures) out.writePng(p.path, drawFlat(p));
    for (const NumberedFamily& family : numberedFamilies()) {
        // The end is included, so the ranges in the table read as they are written: first 1 and
        // last 3 give 1, 2 and 3.
        for (int n = family.first; n <= family.last; ++n) {
            for (const char* suffix : family.suffixes) {
                // For example stem "ui/hero/starbg", n 3 and suffix "2" give
                // "ui/hero/starbg32.png". The number's std::string is what lets the plain pointers
                // on both sides be joined.
                const std::string path = family.stem + std::to_string(n) + suffix + ".png";
                // Families are drawn as bordered boxes without drawFlat()'s size test. The
                // smallest sides in the table are 12 and 14, well above its limit of 4; a family
                // of tiny pictures would need that test.
                out.writePng(path, box(family.width, family.height, family.colour));
            }
        }
    }
    // Comes last and needs nothing from the two tables above; it reads the game's own lists.
    writeKeyedPictures(out);
}

} // namespace assetgen
