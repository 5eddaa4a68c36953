#pragma once

#include "engine/Scene.h"

// The chat board and its duels. For now only the scene a duel returns to,
// which shows nothing, and the opponent of the duel being played.
class ChatScene : public engine::Scene {
public:
    // The user id of the player challenged; -1 while none is.
    static int dest_user_id;

    // The caller replaces the running scene with it.
    static ChatScene* create();
};
