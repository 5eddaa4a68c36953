#pragma once

#include <memory>
#include <string>

#include "engine/Application.h"

// The library's one entry: the platform creates the game's application
// delegate through it.
extern "C" engine::Application* game_createApplication();

// The game-server address every request goes to, as "http://host[:port]"
// without the game's own path; set before the delegate launches.
void game_setServerAddress(const std::string& url);
