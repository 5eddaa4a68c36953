#include "game/GameEntry.h"

#include "core/AppDelegate.h"

extern "C" engine::Application* game_createApplication() { return new AppDelegate(); }
