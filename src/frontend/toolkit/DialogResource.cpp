#include "frontend/toolkit/DialogResource.h"

#include <utility>

#include "content/Stats_Guns.h"
#include "core/SH.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "frontend/toolkit/NumNode.h"
#include "frontend/toolkit/ToastNode.h"

DialogResource* DialogResource::Create(int kind, const std::string& key, int star, int level) {
    return engine::createAutoreleased<DialogResource>(kind, key, star, level);
}

bool DialogResource::init(int kind, const std::string& key, int star, int level) {
    if (!engine::Layer::init()) return false;
    kind_ = kind;
    key_ = key;
    star_ = star;
    level_ = level;
    return true;
}

void DialogResource::onEnter() {
    engine::Layer::onEnter();
    modal_.swallowTouches(this);
    if (built_) return;
    built_ = true;
    buildView();
}

void DialogResource::onExit() {
    modal_.stopSwallowing();
    engine::Layer::onExit();
}

void DialogResource::buildView() {
    SH::playUISound("droparmor");
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    ModalMask::addBackdrop(this, ModalMask::Backdrop::Dimming);
    engine::Sprite* panel = engine::Sprite::create("ui/dialog/resource/bg.png");
    panel->setPosition(win.width / 2, win.height / 2);
    addChild(panel);
    engine::Sprite* title = engine::Sprite::create("ui/dialog/resource/title1.png");
    title->setPosition(win.width / 2, win.height / 2);
    addChild(title);
    engine::Label* name = engine::Label::createWithSystemFont(UT::getConfStr("gun", key_), "Arial", 20);
    name->setAnchorPoint({0, 0});
    name->setPosition(283, 122);
    panel->addChild(name);
    NumNode* price = NumNode::Create(1, gVar::getGunCost(key_, star_, level_), {255, 255, 255});
    price->setPosition(325, 92);
    panel->addChild(price);

    engine::ui::Button* takeButton = engine::ui::Button::create("ui/dialog/resource/btn1.png",
                                                                "ui/dialog/resource/btn1ed.png");
    takeButton->setName("take");
    takeButton->setAnchorPoint({0, 0});
    takeButton->setPosition(noInputBag_ ? engine::Vec2(116, -6) : engine::Vec2(-1, -1));
    takeButton->addClickEventListener([this](engine::Ref*) { take(); });
    panel->addChild(takeButton);
    engine::ui::Button* sellButton = engine::ui::Button::create("ui/dialog/resource/btn2.png",
                                                                "ui/dialog/resource/btn2ed.png");
    sellButton->setName("sell");
    sellButton->setAnchorPoint({0, 0});
    sellButton->setPosition(227, -1);
    sellButton->setVisible(!noInputBag_);
    sellButton->addClickEventListener([this](engine::Ref*) { sell(); });
    panel->addChild(sellButton);
}

void DialogResource::take() {
    SH::playUISound("click");
    if (!noInputBag_ && gVar::InsertGun(Stats_Guns::getItemOb(key_)->index, star_, level_) < 0) ToastNode::refuse("fullwp");
    close();
}

void DialogResource::sell() {
    if (noInputBag_) return;
    SH::playUISound("sell");
    gVar::addGold(gVar::getGunCost(key_, star_, level_));
    close();
}

void DialogResource::close() {
    engine::RefPtr<DialogResource> keep(this);
    if (!listeners_.empty()) listeners_.front()(this);
    removeFromParentAndCleanup(true);
}
