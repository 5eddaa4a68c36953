/*
 * Shows one skill of a hero and, while it is locked, offers to unlock it. init checks hero and
 * slot, and the first onEnter builds the view from the perk that slot and row point to. A locked
 * skill gets a priced confirm button and a quit button; any other state gets a single done button.
 * Confirming asks refusal first: a reason becomes a toast and leaves the dialog open, while
 * success calls the front listener and removes the dialog.
 */
#include "frontend/toolkit/DialogSkill.h"

#include <cstddef>

#include "content/Stats_Perks.h"
#include "core/SH.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/ui/Button.h"
#include "frontend/toolkit/NumNode.h"
#include "frontend/toolkit/ToastNode.h"

namespace {

// One row per skill pair.
constexpr DialogSkill::Requirement kPairRequirements[] = {
    {5, "ui/dialog/skill/5.png"},
    {15, "ui/dialog/skill/15.png"},
    {25, "ui/dialog/skill/25.png"},
};

// The two picture sets tell the player the currency: addLockedButtons picks one by paidInGold, the
// same test that decides in refusal which funds are compared.
struct ConfirmImages {
    const char* normal;
    const char* pressed;
};
constexpr ConfirmImages kGoldConfirm{"ui/dialog/skill/confirm.png", "ui/dialog/skill/confirmed.png"};
constexpr ConfirmImages kMoneyConfirm{"ui/dialog/skill/confirm2.png", "ui/dialog/skill/confirm2ed.png"};

const engine::Vec2 kIconPosition(100, 115);
constexpr float kIconScale = 1.5f;
const engine::Vec2 kDescriptionPosition(145, 52);
const engine::Vec2 kNamePosition(283, 125);
const engine::Vec2 kConfirmPosition(-1, -1);
const engine::Vec2 kPricePosition(137, 10);
const engine::Vec2 kQuitPosition(227, -1);
const engine::Vec2 kDonePosition(119, -10);

// A negative value would turn into a huge index, so callers need to have checked the range
// beforehand.
std::size_t at(int i) { return static_cast<std::size_t>(i); }

engine::ui::Button* makeButton(const char* normal, const char* pressed, const engine::Vec2& position,
                               const char* name) {
    engine::ui::Button* button = engine::ui::Button::create(normal, pressed);
    button->setAnchorPoint(engine::Vec2(0, 0));
    button->setPosition(position);
    button->setName(name);
    return button;
}

engine::Label* makeText(const std::string& text, float size, const engine::Vec2& position) {
    engine::Label* label = engine::Label::createWithSystemFont(text, "Arial", size);
    label->setTextColor(engine::Color4B::WHITE);
    label->setAnchorPoint(engine::Vec2(0, 0));
    label->setPosition(position);
    return label;
}

} // namespace

DialogSkill* DialogSkill::Create(int hero, int slot, int rowIndex) {
    return engine::createAutoreleased<DialogSkill>(hero, slot, rowIndex);
}

// Integer division maps two neighbouring slots to one row: slots 0 and 1 need hero level 5, slots
// 2 and 3 need 15, slots 4 and 5 need 25. The table therefore covers slots 0 to 5, and more skills
// would need more rows.
const DialogSkill::Requirement& DialogSkill::requirement(int slot) { return kPairRequirements[at(slot / 2)]; }

// Returns the key of the toast that explains the refusal, or an empty string when the unlock may
// go ahead. The level is tested before the funds, so a hero short of both hears about the level.
// Neither index is checked here, so both must be valid.
std::string DialogSkill::refusal(int hero, int slot) {
    if (gVar::hero_level[at(hero)] < requirement(slot).heroLevel) return "unlockSkillLack2";
    const int funds = paidInGold(slot) ? gVar::gold : gVar::money;
    // Funds equal to the price are enough: at a price of 300, 300 passes and 299 is refused.
    if (funds < gVar::def_hero_skill_unlockNum[at(slot)]) return "lackresource";
    return "";
}

bool DialogSkill::init(int hero, int slot, int rowIndex) {
    if (!engine::Layer::init()) return false;
    // hero_ and slot_ index several gVar arrays later on without another check, so this test is
    // what keeps those reads in range. rowIndex is not tested here.
    if (hero < 0 || hero >= gVar::heroCount || slot < 0 || slot >= gVar::skillCount) return false;
    hero_ = hero;
    slot_ = slot;
    rowIndex_ = rowIndex;
    return true;
}

void DialogSkill::addConfirmListen(const Listener& listener) { listeners_.push_back(listener); }

void DialogSkill::onEnter() {
    engine::Layer::onEnter();
    // An entry after the first only takes the touches back, which onExit had given up; sound and
    // view are not repeated.
    if (built_) {
        modal_.swallowTouches(this);
        return;
    }
    built_ = true;
    SH::playUISound("droparmor");
    modal_.swallowTouches(this);
    buildView();
}

void DialogSkill::onExit() {
    modal_.stopSwallowing();
    engine::Layer::onExit();
}

void DialogSkill::buildView() {
    // The key is resolved first because the icon animation, the description and the name all
    // depend on it.
    key_ = gVar::skillPerk(slot_, rowIndex_)->key;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 centre(win.width / 2, win.height / 2);

    ModalMask::addBackdrop(this, ModalMask::Backdrop::Dimming);
    engine::Sprite* background = engine::Sprite::create("ui/dialog/skill/bg.png");
    background->setPosition(centre);
    addChild(background);

    engine::Sprite* level = engine::Sprite::create(requirement(slot_).levelPicture);
    level->setPosition(centre);
    addChild(level);
    auto* icon = engine::skeleton::SkeletonFactory::getInstance()->buildArmature("Sprite/perks");
    icon->setName("icon");
    icon->setPosition(kIconPosition);
    icon->setScale(kIconScale);
    icon->getAnimation()->gotoAndPlay(key_);
    level->addChild(icon);

    background->addChild(makeText(UT::getConfStr("perksDesc", key_), 14, kDescriptionPosition));
    background->addChild(makeText(UT::getConfStr("perksName", key_), 20, kNamePosition));

    // The state is read once, while the view is built, and decides both the title and the buttons.
    // A skill unlocked later does not change a dialog that is already built.
    const bool locked = gVar::hero_skill[at(hero_)][at(slot_)] == gVar::skillLocked;
    engine::Sprite* title = engine::Sprite::create(locked ? "ui/dialog/skill/title1.png" : "ui/dialog/skill/title2.png");
    title->setName("title");
    title->setPosition(centre);
    addChild(title);

    if (locked) {
        addLockedButtons(background);
    } else {
        addDoneButton(background);
    }
}

void DialogSkill::addLockedButtons(engine::Node* background) {
    const ConfirmImages& images = paidInGold(slot_) ? kGoldConfirm : kMoneyConfirm;
    engine::ui::Button* confirm = makeButton(images.normal, images.pressed, kConfirmPosition, "confirm");
    NumNode* price = NumNode::Create(1, gVar::def_hero_skill_unlockNum[at(slot_)], engine::Color3B::WHITE);
    price->setName("price");
    price->setAnchorPoint(engine::Vec2(0, 0));
    price->setPosition(kPricePosition);
    // The price is a child of the button, so kPricePosition is relative to the button and not to
    // the background.
    confirm->addChild(price);
    confirm->addClickEventListener([this](engine::Ref*) { onConfirm(); });
    background->addChild(confirm);

    engine::ui::Button* quit = makeButton("ui/dialog/quit.png", "ui/dialog/quited.png", kQuitPosition, "quit");
    quit->addClickEventListener([this](engine::Ref*) { close("close"); });
    background->addChild(quit);
}

void DialogSkill::addDoneButton(engine::Node* background) {
    engine::ui::Button* done = makeButton("ui/dialog/resource/confirm.png", "ui/dialog/resource/confirmed.png",
                                          kDonePosition, "done");
    done->addClickEventListener([this](engine::Ref*) { close("click"); });
    background->addChild(done);
}

void DialogSkill::onConfirm() {
    // Checked at the press and not when the button is built, so current level and funds count. A
    // refusal returns before any listener runs, and the player may press again.
    const std::string refused = refusal(hero_, slot_);
    if (!refused.empty()) {
        ToastNode::refuse(refused);
        return;
    }
    // The removal below still needs this object after the listener has run, and the listener may
    // release it.
    engine::RefPtr<DialogSkill> keep(this);
    ToastNode::show(ToastNode::Create("unlockSkillSuccess"));
    SH::playUISound("umessage");
    // The dialog itself neither takes the price nor changes the skill state; it passes itself to
    // the front listener. With no listener the success toast and sound still come.
    if (!listeners_.empty()) listeners_.front()(this);
    removeFromParentAndCleanup(true);
}

// Shared by quit and done, which differ only in their sound; neither calls a listener. The removal
// comes last because the dialog may be destroyed by it.
void DialogSkill::close(const char* sound) {
    SH::playUISound(sound);
    removeFromParentAndCleanup(true);
}
