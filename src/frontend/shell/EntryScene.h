#pragma once

#include "engine/Scene.h"

// First scene of the app: waits a second on the splash, then builds what the
// rest of the game shares.
class EntryScene : public engine::Scene {
public:
    static EntryScene* create();

    void onEnter() override;
    // The delayed loading step, once 1.0 s after entering.
    void update2(float dt);
    void showGameEntry(float dt);

    // Content tables in dependency order: classes need perks and guns,
    // missions need classes, guns and perks.
    static void buildContentTables();
};
