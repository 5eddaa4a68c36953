#include "game/GameEntry.h"

#include "core/AppDelegate.h"
#include "core/HttpNode.h"

extern "C" engine::Application* game_createApplication() { return new AppDelegate(); }

void game_setServerAddress(const std::string& url) { HttpNode::hostUrl = url; }
