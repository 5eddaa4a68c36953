/*
 * Writes the battle's stand-alone PNG and JPG pictures, most of them plain shapes in one colour.
 * Fixed pictures are rows of kPictures, drawn by drawFlat; badges are made by joining a folder
 * with each key of its family; pause toggles and number glyphs have loops of their own. The path
 * is the picture's identity, so rows, badge keys and toggles must not produce the same one twice.
 * The key lists for modes and classes are public, which lets other code name the same badges.
 */
#include "BattlePictures.h"

#include <string>
#include <vector>

#include "ArmatureKit.h"
#include "FlatPicture.h"

namespace assetgen {

// Each key names three pictures: "dm" gives "fight/battlename/dm.png", "fight/mode/dm.png" and
// "fight/start_game/dm.png". A key added here gets all three.
const std::vector<const char*>& gameModeKeys() {
    // Created on first use, so a caller gets a filled list even while other static objects are
    // still being set up.
    static const std::vector<const char*> modes{"dm", "gg", "zom", "one", "tdm", "tgg", "dom", "ctf", "elim", "telim"};
    return modes;
}

// Each key names one picture in "fight/class/"; "eng" gives "fight/class/eng.png".
const std::vector<const char*>& classKeys() {
    static const std::vector<const char*> classes{"eng", "eli", "jug", "mer", "sni", "nin", "med", "gun", "akq"};
    return classes;
}

namespace {

// Shared by the bars of the HUD and those above heads, so health, armour and ammo keep one colour
// each wherever their bars appear.
constexpr Rgba kHealth{220, 60, 60, 255};
constexpr Rgba kArmour{70, 130, 230, 255};
constexpr Rgba kAmmo{230, 200, 60, 255};

// Wide panels are 854 px so they cover the widest screen when centred.
constexpr FlatPicture kPictures[] = {
    {"white.png", 1, 1, kWhite, Shape::Box},
    {"fight/bar_ammo.png", 120, 8, kAmmo, Shape::Bar},
    {"fight/bar_ar.png", 120, 8, kArmour, Shape::Bar},
    {"fight/bar_hp.png", 120, 8, kHealth, Shape::Bar},
    {"fight/barbg.png", 124, 12, kPanel, Shape::Box},
    {"fight/leftbar.png", 200, 40, kPanel, Shape::Box},
    {"fight/rightbar.png", 200, 40, kPanel, Shape::Box},
    {"fight/hp.png", 60, 6, kHealth, Shape::Bar},
    {"fight/hp1.png", 60, 6, kArmour, Shape::Bar},
    {"fight/head.png", 64, 64, kPanel, Shape::Box},
    {"fight/head_top_ar.png", 64, 10, kArmour, Shape::Bar},
    {"fight/head_top_hp.png", 64, 10, kHealth, Shape::Bar},
    {"fight/joystickBg.png", 140, 140, {60, 60, 70, 160}, Shape::Disc},
    {"fight/joystick_thumb_normal_1.png", 64, 64, {200, 200, 210, 255}, Shape::Disc},
    {"fight/joystick_thumb_normal_2.png", 64, 64, {150, 150, 170, 255}, Shape::Disc},
    {"fight/controlbg.png", 140, 140, {60, 60, 70, 160}, Shape::Disc},
    {"fight/controlbtn.png", 64, 64, kButton, Shape::Disc},
    {"fight/jump_normal.png", 72, 72, kButton, Shape::Disc},
    {"fight/jump_sight.png", 72, 72, kPressed, Shape::Disc},
    {"fight/knifeBtn.png", 64, 64, kButton, Shape::Disc},
    {"fight/pauseBtn.png", 40, 40, kButton, Shape::Box},
    {"fight/pauseBtned.png", 40, 40, kPressed, Shape::Box},
    {"fight/replace_gun_btn1.png", 64, 40, kButton, Shape::Box},
    {"fight/replace_gun_btn2.png", 64, 40, kPressed, Shape::Box},
    {"fight/shot_auto.png", 64, 32, kButton, Shape::Box},
    {"fight/shot_manual.png", 64, 32, kPressed, Shape::Box},
    {"fight/rhand.png", 48, 48, {230, 190, 150, 255}, Shape::Disc},
    {"fight/skill/skill_color.png", 64, 64, kAmmo, Shape::Disc},
    {"fight/skill/skill_panel.png", 72, 72, kButton, Shape::Disc},
    {"fight/skill/skill_paneled.png", 72, 72, kPressed, Shape::Disc},
    {"fight/radar.png", 160, 90, {20, 40, 30, 180}, Shape::Box},
    {"fight/blood.png", 854, 480, {150, 0, 0, 90}, Shape::Clear},
    {"fight/LaserDot.png", 6, 6, {255, 30, 30, 255}, Shape::Disc},
    {"fight/LaserSight.png", 136, 2, {255, 30, 30, 160}, Shape::Bar},
    {"fight/loading.jpg", 854, 480, {30, 34, 44, 255}, Shape::Box},
    {"fight/loading1.jpg", 854, 480, {34, 30, 44, 255}, Shape::Box},
    {"ui/Aimer/circle0001.png", 32, 32, {255, 255, 255, 120}, Shape::Disc},
    {"ui/Aimer/line.png", 64, 2, {255, 255, 255, 120}, Shape::Bar},
    {"ui/guide/hand.png", 48, 56, {240, 210, 170, 255}, Shape::Disc},
    // The tutorial's target is scaled to its rectangle; its mask bands are cut from the big mask.
    {"ui/guide/clickArena.png", 1, 1, {0, 0, 0, 0}, Shape::Box},
    {"ui/guide/public_mask_blank_big.png", 1024, 1024, kMask, Shape::Box},
    {"ui/guide/skipguide.png", 96, 32, kButton, Shape::Box},
    {"ui/guide/cammander.png", 160, 200, {120, 140, 110, 255}, Shape::Box},
    {"ui/guide/girl.png", 160, 200, {200, 150, 160, 255}, Shape::Box},
    {"ui/public/public_mask.png", 64, 32, kMask, Shape::Bar},
    {"ui/public/public_mask_blank.png", 64, 32, {0, 0, 0, 0}, Shape::Bar},
    {"ui/public/guide.png", 600, 72, kPanel, Shape::Box},
    {"ui/login/startBtn.png", 200, 64, kButton, Shape::Box},
    {"ui/login/startBtned.png", 200, 64, kPressed, Shape::Box},
    {"arena/Node/panel.png", 64, 12, {80, 80, 90, 255}, Shape::Box},
    {"arena/Node/NodePickup/green.png", 40, 10, {80, 220, 90, 255}, Shape::Box},
    {"arena/Node/NodePickup/white.png", 40, 10, {230, 230, 230, 255}, Shape::Box},
    {"arena/Node/NodePickup/yellow.png", 40, 10, {230, 200, 60, 255}, Shape::Box},
    {"arena/Node/NodeCtfFlag/flag1.png", 36, 64, {220, 50, 50, 255}, Shape::Box},
    {"arena/Node/NodeCtfFlag/flag2.png", 36, 64, {50, 90, 220, 255}, Shape::Box},
    {"ui/result/pause/bg.png", 854, 480, {20, 22, 30, 230}, Shape::Box},
    {"ui/result/pause/title.png", 200, 48, kPanel, Shape::Box},
    {"ui/result/pause/top.png", 260, 40, kButton, Shape::Box},
    {"ui/result/pause/bar.png", 300, 40, kPanel, Shape::Box},
    {"ui/result/pause/seleMusic.png", 200, 40, kButton, Shape::Box},
    {"ui/result/pause/leftBtn.png", 40, 40, kButton, Shape::Box},
    {"ui/result/pause/leftBtned.png", 40, 40, kPressed, Shape::Box},
    {"ui/result/pause/rightBtn.png", 40, 40, kButton, Shape::Box},
    {"ui/result/pause/rightBtned.png", 40, 40, kPressed, Shape::Box},
    {"ui/result/pause/resume1.png", 160, 48, kButton, Shape::Box},
    {"ui/result/pause/resume2.png", 160, 48, kPressed, Shape::Box},
    {"ui/result/pause/quit1.png", 160, 48, kButton, Shape::Box},
    {"ui/result/pause/quit2.png", 160, 48, kPressed, Shape::Box},
    {"ui/result/failor/bg.png", 854, 160, {60, 20, 20, 220}, Shape::Box},
    {"ui/result/failor/title.png", 300, 64, {150, 40, 40, 255}, Shape::Box},
    {"ui/result/failor/title1.png", 300, 64, {120, 40, 40, 255}, Shape::Box},
    {"ui/result/sucess/bg.png", 854, 160, {20, 50, 30, 220}, Shape::Box},
    {"ui/result/sucess/title.png", 300, 64, {60, 150, 70, 255}, Shape::Box},
    {"ui/result/sucess/bar1.png", 400, 32, kPanel, Shape::Box},
    {"ui/result/sucess/bar2.png", 400, 32, kButton, Shape::Box},
    {"ui/result/sucess/herobg.png", 96, 96, kPanel, Shape::Box},
    {"ui/result/sucess/ok1.png", 160, 48, kButton, Shape::Box},
    {"ui/result/sucess/ok2.png", 160, 48, kPressed, Shape::Box},
};

// Badge families: folder + key + ".png".
struct BadgeFamily {
    // Joined to the key as it stands, so it must end with a slash.
    const char* folder;
    // File names without extension. Those of "fight/skill/" share the folder with skill_color,
    // skill_panel and skill_paneled from kPictures, so these three are taken.
    std::vector<const char*> keys;
    int width;
    int height;
    Rgba colour;
};

// Five families, 55 badges in all: 9 classes, 16 skills and 10 modes in three sizes. Within a
// family they differ in name alone.
const std::vector<BadgeFamily>& badgeFamilies() {
    const std::vector<const char*>& modes = gameModeKeys();
    // Filled on the first call, when the key lists are copied into the families; later calls
    // return the same object.
    static const std::vector<BadgeFamily> families{
        {"fight/class/", classKeys(), 40, 40, {90, 120, 160, 255}},
        {"fight/skill/",
         {"rockettur", "dualtur", "firebeam", "icebeam", "akimbo", "betsy", "critboost", "rofboost", "aimbot",
          "wallhack", "mirror", "element", "armor", "heal", "shuriken", "smoke"},
         64,
         64,
         {160, 120, 60, 255}},
        {"fight/battlename/", modes, 200, 40, {70, 70, 110, 255}},
        {"fight/mode/", modes, 64, 32, {70, 110, 70, 255}},
        {"fight/start_game/", modes, 300, 80, {110, 70, 70, 255}},
    };
    return families;
}

// The pause toggles: the picture for the setting on, then off.
constexpr const char* kPauseToggles[] = {"show1",  "show2",  "music1", "music2", "sound1",
                                         "sound2", "shake1", "shake2", "blood1", "blood2"};

// Digits 12 px apart: "ui/public/num/num<style>/<digit>.png", plus '-' and
// the 'x' of styles 1 and 3.
void writeNumberStyles(PackWriter& out) {
    // Looked up at style - 1, so the loop limit and the number of colours have to change together.
    constexpr Rgba kStyles[] = {{255, 255, 255, 255}, {250, 220, 80, 255}, {120, 230, 120, 255}};
    for (int style = 1; style <= 3; ++style) {
        const std::string folder = "ui/public/num/num" + std::to_string(style) + "/";
        // Eleven symbols, to which styles 1 and 3 add the 'x'. That makes 12 + 11 + 12 = 35
        // pictures.
        std::string symbols = "0123456789-";
        if (style != 2) symbols += 'x';
        for (const char symbol : symbols) {
            // The symbol is appended as a character, so the minus of style 2 becomes
            // "ui/public/num/num2/-.png". A symbol that cannot stand in a file name would need
            // another naming rule.
            out.writePng(folder + symbol + ".png", glyph(symbol, 3, kStyles[style - 1]));
        }
    }
}

} // namespace

// Goes through the tables first and the number glyphs last. No step uses the result of an earlier
// one.
void writeBattlePictures(PackWriter& out) {
    // The path carries its own extension, and the two loading pictures end in ".jpg" although they
    // pass through writePng like the rest.
    for (const FlatPicture& p : kPictures) out.writePng(p.path, drawFlat(p));
    for (const BadgeFamily& family : badgeFamilies()) {
        for (const char* k : family.keys) {
            // The folder is turned into a std::string first because two C strings cannot be joined
            // with +.
            out.writePng(std::string(family.folder) + k + ".png", box(family.width, family.height, family.colour));
        }
    }
    // Flips after each picture, so the colour depends on position alone: "show1" gets the button
    // colour, "show2" the pressed one. The names must therefore stay in on and off pairs; a single
    // name put in between would swap the colours of all that follow.
    bool on = true;
    for (const char* toggle : kPauseToggles) {
        out.writePng(std::string("ui/result/pause/") + toggle + ".png", box(120, 44, on ? kButton : kPressed));
        on = !on;
    }
    writeNumberStyles(out);
}

} // namespace assetgen
