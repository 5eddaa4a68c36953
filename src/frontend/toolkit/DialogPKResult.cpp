#include "frontend/toolkit/DialogPKResult.h"

#include "battle/FightLoading.h"
#include "engine/Director.h"

DialogPKResult* DialogPKResult::Create(int userId, int rankId, int destUserId, int destRankId, bool win,
                                       const std::string& name, const std::string& destName) {
    return engine::createAutoreleased<DialogPKResult>(userId, rankId, destUserId, destRankId, win, name, destName);
}

bool DialogPKResult::init(int user, int rank, int destUser, int destRank, bool won, const std::string& ownName,
                          const std::string& otherName) {
    if (!engine::Layer::init()) return false;
    userId = user;
    rankId = rank;
    destUserId = destUser;
    destRankId = destRank;
    win = won;
    name = ownName;
    destName = otherName;
    return true;
}

void DialogPKResult::onEnter() {
    engine::Layer::onEnter();
    scheduleOnce(&DialogPKResult::leave, leaveDelay);
}

void DialogPKResult::leave(float) { engine::Director::getInstance()->replaceScene(FightLoading::create(false)); }
