/*
 * Passes the host's calls straight on and keeps no state of its own: the server address goes into
 * HttpNode's static field, battle calls go to BattleLaunch and the release goes to FightLoading.
 */
#include "game/GameEntry.h"

#include "battle/FightLoading.h"
#include "core/AppDelegate.h"
#include "core/HttpNode.h"
#include "game/BattleLaunch.h"

extern "C" engine::Application* game_createApplication() { return new AppDelegate(); }

void game_setServerAddress(const std::string& url) { HttpNode::hostUrl = url; }

bool game_bootFinished() { return BattleLaunch::bootFinished(); }

void game_startBattle(const GameBattleSetup& setup) { BattleLaunch::start(setup); }

GameBattleState game_battleState() { return BattleLaunch::state(); }

void game_releaseBattle() { FightLoading::freeBattle(); }
