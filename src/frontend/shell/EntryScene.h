#pragma once

#include <string>

#include "engine/Scene.h"

// First scene of the app: shows the channel's splash, asks the server whether
// ads are on, and a second later builds what the rest of the game shares,
// then hands over to the video scene.
class EntryScene : public engine::Scene {
public:
    static EntryScene* create();

    void onEnter() override;
    // The delayed loading step, once 1.0 s after entering.
    void update2(float dt);
    // Hands over to the video scene.
    void showGameEntry(float dt);

    // Content tables in dependency order: classes need perks and guns,
    // missions need classes, guns and perks.
    static void buildContentTables();
    // The fighters' skeletons, the gun part sheets and the perk icons.
    static void loadFighterAssets();
    // "third/<channel>.jpg" for the channels with a splash of their own.
    static std::string splashFor(const std::string& channel);
    // The ad switch is the reply's first character: 0, or 1 for anything above.
    static int adFlagFromReply(const std::string& reply);
};
