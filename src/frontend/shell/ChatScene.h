#pragma once

#include "engine/Scene.h"

// The chat board and its duels. For now only the scene a duel returns to;
// it shows nothing.
class ChatScene : public engine::Scene {
public:
    // The caller replaces the running scene with it.
    static ChatScene* create();
};
