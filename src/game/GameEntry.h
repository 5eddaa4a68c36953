#pragma once

#include <memory>

#include "engine/Application.h"

// The library's one entry: the platform creates the game's application
// delegate through it.
extern "C" engine::Application* game_createApplication();
