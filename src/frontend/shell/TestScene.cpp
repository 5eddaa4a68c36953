/*
 * Loads the settings, content tables and fighter assets when the scene enters, then puts up a
 * forest picture and two buttons for trying out a hero. A scheduled start adds the cooldown button
 * a moment later; the second button calls the same start after dropping the hero's textures. The
 * hero is handed in through setHero, and until then the animation button does nothing.
 */
#include "frontend/shell/TestScene.h"

#include <array>
#include <string>

#include "core/SD.h"
#include "core/SH.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/ui/Button.h"
#include "frontend/shell/EntryScene.h"
#include "frontend/toolkit/HeroNode.h"
#include "frontend/toolkit/SkillButton.h"

namespace {

constexpr std::array<const char*, 7> kAnimations{"disshire", "idle",    "levelup", "hire_akimbo",
                                                 "tired",    "injured", "critical"};
// Each name serves as both folder and file: "head" becomes playerBone/hero1/head/head.png in
// reloadHero.
constexpr std::array<const char*, 9> kHeroParts{"armlow", "armup",  "body",   "foot", "hand",
                                                "head",   "leglow", "legup",  "waist"};
const char* const kButton = "ui/public/returnBtned.png";
const char* const kSkillPicture = "normal.png";

} // namespace

TestScene* TestScene::create() { return engine::createAutoreleased<TestScene>(); }

void TestScene::onEnter() {
    engine::Scene::onEnter();
    SD::Init();
    EntryScene::buildContentTables();
    SH::Init();
    gVar::Init();
    EntryScene::loadFighterAssets();
    engine::Sprite* map = engine::Sprite::create("arena/map/forest/back.png");
    map->setPosition(100, 500);
    addChild(map);
    scheduleOnce(&TestScene::start, kStartDelay);

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    addButton(win.width / 2 + 96, win.height / 2 - 124, &TestScene::playRandomAnimation);
    addButton(win.width / 2 + 96, win.height / 2 - 24, &TestScene::reloadHero);
}

// Takes a member function pointer, so one helper can wire any handler of this scene that has no
// arguments. The button is a child of the scene that its listener calls.
void TestScene::addButton(float x, float y, void (TestScene::*action)()) {
    engine::ui::Button* button = engine::ui::Button::create(kButton);
    button->setPosition(x, y);
    button->addClickEventListener([this, action](engine::Ref*) { (this->*action)(); });
    addChild(button);
}

void TestScene::playRandomAnimation() {
    if (!hero_) return;
    // The upper bound is the last index, 6 for the seven names, so the list can grow without a
    // change here.
    hero_->gotoAndPlay(kAnimations[static_cast<std::size_t>(UT::irand(0, static_cast<int>(kAnimations.size()) - 1))], -1, -1, 0);
}

void TestScene::reloadHero() {
    for (const char* part : kHeroParts) {
        const std::string name = part;
        // The key must be spelled exactly like the path the texture was loaded from, or the cached
        // picture stays.
        engine::TextureCache::getInstance()->removeTextureForKey("playerBone/hero1/" + name + "/" + name + ".png");
    }
    start(0);
}

void TestScene::start(float) {
    skill_ = SkillButton::create(kSkillPicture, kSkillPicture, kSkillPicture, kCooldownSeconds);
    skill_->setPosition(100, 100);
    skill_->skillAction([] {});
    // The condition answers no to every click.
    skill_->canClick([] { return false; });
    addChild(skill_);
}
