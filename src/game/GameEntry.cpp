#include "game/GameEntry.h"

#include "game/PlaceholderDelegate.h"

extern "C" engine::Application* game_createApplication() { return new PlaceholderDelegate(); }
