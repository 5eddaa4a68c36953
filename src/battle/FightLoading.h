#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

class NodeAiAction;
class NodeCtfFlag;
class NodeGuideAction;
class NodeHoldpoint;
class NodePhysBox;
class NodePickup;
class NodeSpawn;
class NodeWaypoint;

// The scene between the front end and a battle. Loading, it shows a
// picture and a tip, loads the battle's assets and starts the battle;
// unloading, it frees them and returns to the front end. It keeps the
// current map's nodes, which the map description fills and the battle
// reads, and the map's collision image. Each registry holds one reference
// per node.
class FightLoading : public engine::Scene {
public:
    // What a load read, so the unload frees that map whatever the stage
    // or the story flag say by then.
    struct LoadedMap {
        std::string assetName;
        std::string farBg;
        std::string nearBg;
        std::string backdrop;
    };

    static constexpr float startDelay = 2.0f;
    static constexpr float launchDelay = 0.1f;
    static constexpr const char* launchKey = "fightloading_scheduleOnce";

    // Effect, map decoration and story-map decoration animations.
    static const std::vector<std::string> effects_arc;
    static const std::vector<std::string> map_node;
    static const std::vector<std::string> guide_effect;

    // True loads the battle of SD::curStage, false unloads the last one.
    static FightLoading* create(bool loading);
    using engine::Scene::init;
    bool init(bool loading);

    void onEnter() override;
    void onExit() override;
    // 2.0 s after entering: loads or unloads.
    void start(float dt);
    // Sets the match up and replaces this scene by the battle.
    void launchBattle();

    bool isLoading() const { return loading_; }
    // The map of the last load; empty once it is unloaded.
    static const std::optional<LoadedMap>& loadedMap() { return loaded_; }
    // The map, backgrounds included, that a load of the current stage reads.
    static LoadedMap mapOfCurrentStage();
    // Empties the registries and frees the collision image and the assets
    // of the last load; with nothing loaded it frees nothing.
    static void freeBattle();

    template <class T>
    using Registry = std::vector<engine::RefPtr<T>>;

    static Registry<NodeSpawn> spawns;
    static Registry<NodeSpawn> spawnsT1;
    static Registry<NodeSpawn> spawnsT2;
    static Registry<NodeWaypoint> waypoints;
    static Registry<NodeAiAction> aiactions;
    static Registry<NodePhysBox> physboxes;
    static Registry<NodePickup> pickups;
    static Registry<NodeHoldpoint> holdpoints;
    static Registry<NodeCtfFlag> ctfflags;
    static Registry<NodeGuideAction> guideActions;
    // The collision picture of the loaded map; null when none is loaded.
    static engine::RefPtr<engine::Image> pGuideImage1;

    // Empties the ten registries, dropping their references.
    static void clearRegistries();

private:
    void showPictureAndTip();
    void loadBattle();
    void unloadBattle();
    static void releaseBattle(const LoadedMap& map);
    static void returnToFrontEnd();

    bool loading_ = false;
    static std::optional<LoadedMap> loaded_;
};
