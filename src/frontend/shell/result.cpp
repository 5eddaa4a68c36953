#include "frontend/shell/result.h"

#include "battle/FightLoading.h"
#include "engine/Director.h"

result* result::Create(Game* game, bool win) { return engine::createAutoreleased<result>(game, win); }

bool result::init(Game* game, bool win) {
    if (!engine::Layer::init()) return false;
    game_ = game;
    win_ = win;
    return true;
}

void result::onEnter() {
    engine::Layer::onEnter();
    scheduleOnce(&result::leave, leaveDelay);
}

void result::leave(float) { engine::Director::getInstance()->replaceScene(FightLoading::create(false)); }
