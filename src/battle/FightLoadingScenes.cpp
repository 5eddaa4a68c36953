/*
 * Drives the change between the front end and a battle, in both directions. Entering the scene
 * shows a picture and a tip, and after a delay start() loads or unloads. Loading records the map
 * in loaded_, drops front-end animations, loads the battle's assets through BattleAssets and
 * launches the battle a moment later. Unloading works from loaded_, not from the current stage,
 * then opens the page that fits the match type. The asset groups come from the same helpers in
 * both directions.
 */
#include <array>
#include <initializer_list>

#include "battle/BattleAssets.h"
#include "battle/FightLoading.h"
#include "battle/Game.h"
#include "battle/MatchSettings.h"
#include "content/Stats_Maps.h"
#include "content/Stats_Missions.h"
#include "core/Java.h"
#include "core/SD.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "frontend/shell/ChatScene.h"
#include "frontend/shell/HomeScene.h"
#include "frontend/shell/PageBattle.h"

const std::vector<std::string> FightLoading::effects_arc{"pickups", "radar"};
const std::vector<std::string> FightLoading::map_node{"hole_flaw", "light", "light2", "light3",
                                                      "water1",    "water4", "water3"};
const std::vector<std::string> FightLoading::guide_effect{"arrow", "door", "elevator"};
std::optional<FightLoading::LoadedMap> FightLoading::loaded_;

namespace {

constexpr const char* kLoadingPicture = "fight/loading.jpg";
constexpr const char* kEarlyLoadingPicture = "fight/loading1.jpg";
// Up to this many open stages the plain picture shows and the tip is hidden.
constexpr int kEarlyStages = 3;
constexpr float kTipY = 265;
constexpr float kTipFontSize = 16;
// The map a campaign battle uses in place of its mission's own, and the key of that map's extras
// below.
constexpr const char* kStoryMap = "guide";

// Skeleton data and atlas under one name, read from `folder` + "/skeleton.xml"
// and "/texture.xml"; the atlas's picture is `folder` + "/texture.png".
struct Armature {
    std::string name;
    std::string folder;
};

struct Frames {
    std::string plist;
    std::string texture;
};

// A group is loaded in its order; unloading drops each armature with its
// texture, and removes each frame set with its texture unless the group
// removes every frame set first.
struct AssetGroup {
    std::vector<Armature> armatures;
    std::vector<Frames> frames;
    bool texturesAfterFrames = false;
};

// Dropped when a battle loads and loaded again on the way back to the front end.
const std::vector<Armature>& frontEndAnimations() {
    static const std::vector<Armature> list{
        {"box1", "ui/box/effect/box1"},
        {"box2", "ui/box/effect/box2"},
        {"slotmachine", "ui/box/slotmachine/slot"},
        {"slot", "ui/box/slotmachine"},
    };
    return list;
}

const Armature kCampaignMap{"map_point", "ui/main/map"};
const Armature kStartBanner{"start_game", "fight/effect/start_game"};
const Frames kJoystick{"fight/joystick_thumb.plist", "fight/joystick_thumb.png"};
const Frames kDropWater{"arena/map/node/drop_water/drop_water00.plist", "arena/map/node/drop_water/drop_water00.png"};

const AssetGroup& streaks() {
    static const AssetGroup group{{{"Turret", "fight/steak/Turret"}, {"Sentry", "fight/steak/Sentry"}}, {}};
    return group;
}

// The final true makes unloadGroup() remove all three plists before the first texture.
const AssetGroup& objectiveFrames() {
    static const AssetGroup group{{},
                                  {{"fight/respawn/respawn.plist", "fight/respawn/respawn.png"},
                                   {"fight/domination/nodeFlagteam.plist", "fight/domination/nodeFlagteam.png"},
                                   {"fight/domination/nodeFlag.plist", "fight/domination/nodeFlag.png"}},
                                  true};
    return group;
}

// The name is appended directly, so the folder must end in a slash: "effects/" with "radar" gives
// "effects/radar".
std::vector<Armature> armaturesIn(const std::string& folder, const std::vector<std::string>& names) {
    std::vector<Armature> list;
    for (const std::string& name : names) list.push_back({name, folder + name});
    return list;
}

// Gives roll1 to roll6, each in a folder of its own name, such as "arena/Node/roll/roll1".
std::vector<Armature> pickupRolls() {
    std::vector<Armature> list;
    for (int i = 1; i <= 6; ++i) {
        const std::string name = "roll" + std::to_string(i);
        list.push_back({name, "arena/Node/roll/" + name});
    }
    return list;
}

// Animations and frames some maps add to those of every map.
struct MapExtras {
    const char* map;
    AssetGroup group;
};

// The list is built on the first call, when guide_effect, which the story map's entry copies, is
// already initialised. A map without an entry needs only the shared groups.
const std::vector<MapExtras>& mapExtras() {
    static const std::vector<MapExtras> list{
        {kStoryMap, {armaturesIn("arena/map/guide/deca/", FightLoading::guide_effect), {}}},
        {"volcano",
         {{},
          {{"arena/map/volcano/hilltop00.plist", "arena/map/volcano/hilltop00.png"},
           {"arena/map/volcano/volflaw.plist", "arena/map/volcano/volflaw.pvr.ccz"}},
          true}},
        {"frigate", {{}, {{"arena/map/frigate/sea.plist", "arena/map/frigate/sea.png"}}}},
        {"street",
         {{{"mc_light", "arena/map/street/mc_light"}},
          {{"arena/map/street/bounce/bounce00.plist", "arena/map/street/bounce/bounce00.png"}}}},
    };
    return list;
}

// The groups every battle shares, then those of the map.
std::vector<AssetGroup> sharedGroups(const std::string& map) {
    // Loading and unloading both call this with the recorded map name, so they work on the same
    // groups in the same order. For "street" the result has four groups, the last with its light
    // and bounce frames; for a map with no extras it has three.
    std::vector<AssetGroup> groups{
        {pickupRolls(), {}},
        {armaturesIn("effects/", FightLoading::effects_arc), {}},
        {armaturesIn("arena/map/node/", FightLoading::map_node), {}},
    };
    for (const MapExtras& extras : mapExtras())
        if (map == extras.map) groups.push_back(extras.group);
    return groups;
}

std::string textureOf(const Armature& armature) { return armature.folder + "/texture.png"; }

void load(const Armature& armature) {
    BattleAssets::current().loadArmature(armature.name, armature.folder + "/skeleton.xml",
                                         armature.folder + "/texture.xml");
}

// The armature's data and atlas are stored under its name, but its picture is cached under its
// file path, so it takes a second call to free.
void drop(const Armature& armature) {
    BattleAssets& assets = BattleAssets::current();
    assets.dropArmature(armature.name);
    assets.removeTexture(textureOf(armature));
}

void add(const Frames& frames) { BattleAssets::current().addFrames(frames.plist, frames.texture); }

void remove(const Frames& frames) {
    BattleAssets& assets = BattleAssets::current();
    assets.removeFrames(frames.plist);
    assets.removeTexture(frames.texture);
}

void loadGroup(const AssetGroup& group) {
    for (const Armature& armature : group.armatures) load(armature);
    for (const Frames& frames : group.frames) add(frames);
}

void unloadGroup(const AssetGroup& group) {
    for (const Armature& armature : group.armatures) drop(armature);
    if (!group.texturesAfterFrames) {
        for (const Frames& frames : group.frames) remove(frames);
        // Returns here so that the two loops below do not remove the same frames again.
        return;
    }
    for (const Frames& frames : group.frames) BattleAssets::current().removeFrames(frames.plist);
    for (const Frames& frames : group.frames) BattleAssets::current().removeTexture(frames.texture);
}

// A background name N stands for "arena/bg/N.plist" drawn from "arena/bg/N.pvr.ccz".
std::vector<Frames> backgrounds(const FightLoading::LoadedMap& map) {
    std::vector<Frames> list;
    for (const std::string* name : {&map.farBg, &map.nearBg})
        if (!name->empty()) list.push_back({"arena/bg/" + *name + ".plist", "arena/bg/" + *name + ".pvr.ccz"});
    return list;
}

// The whole pictures the map layer draws from: the backgrounds, then the
// backdrop. They belong to one map, so its unload drops them too.
std::vector<std::string> mapPictures(const FightLoading::LoadedMap& map) {
    std::vector<std::string> list;
    for (const std::string* name : {&map.farBg, &map.nearBg})
        if (!name->empty()) list.push_back("arena/bg/" + *name + ".png");
    if (!map.backdrop.empty()) list.push_back("arena/sky/" + map.backdrop + ".png");
    return list;
}

std::string mapFolder(const FightLoading::LoadedMap& map) { return "arena/map/" + map.assetName; }

// For "frigate" this is the armature "frigate_point", read from "arena/map/frigate". The suffix
// keeps its name apart from the plain map name.
Armature mapDescription(const FightLoading::LoadedMap& map) { return {map.assetName + "_point", mapFolder(map)}; }

// The step of the funnel report for the first open stages; 0 for none.
int funnelStep(int openStages) {
    constexpr std::array<int, 4> kSteps{3, 9, 15, 20};
    if (openStages < 1 || openStages > static_cast<int>(kSteps.size())) return 0;
    // Stages count from 1 and the array from 0. The check above keeps the index within 0 to 3.
    return kSteps[static_cast<std::size_t>(openStages - 1)];
}

} // namespace

FightLoading* FightLoading::create(bool loading) { return engine::createAutoreleased<FightLoading>(loading); }

bool FightLoading::init(bool loading) {
    if (!engine::Scene::init()) return false;
    loading_ = loading;
    return true;
}

void FightLoading::onEnter() {
    engine::Scene::onEnter();
    showPictureAndTip();
    // start() does its loading in one call, so the delay gives the picture time to appear first.
    scheduleOnce(&FightLoading::start, startDelay);
}

void FightLoading::onExit() {
    engine::Scene::onExit();
    BattleAssets::current().removeTexture(kLoadingPicture);
}

void FightLoading::showPictureAndTip() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // The limit is inclusive: with 3 open stages the early picture shows, with 4 the usual one and
    // the tip.
    const bool early = gVar::getStageSize() <= kEarlyStages;
    auto* picture = engine::Sprite::create(early ? kEarlyLoadingPicture : kLoadingPicture);
    picture->setPosition(win.width / 2, win.height / 2);
    addChild(picture);

    auto* tip = engine::Label::createWithSystemFont("00", "Arial", kTipFontSize);
    tip->setPosition(win.width / 2, kTipY);
    tip->setColor({255, 0, 0});
    tip->setVisible(!early);
    // Replaces the "00" the label was made with. A campaign battle has one configured text, other
    // battles a tip for their stage. The text is set even while the label is hidden.
    tip->setString(MatchSettings::campaign ? UT::getConfStr("battleTip", "wordguide")
                                           : PageBattle::getShowTip(SD::curStage));
    addChild(tip);
}

void FightLoading::start(float) {
    if (loading_) {
        loadBattle();
    } else {
        unloadBattle();
    }
}

// Works out the map without loading anything. A mission whose map is unknown gives a record with
// all four names empty, and this is checked before the campaign's replacement, so it holds for a
// campaign too.
FightLoading::LoadedMap FightLoading::mapOfCurrentStage() {
    const Stats_Missions* row = Stats_Missions::getItemAt(SD::curStage);
    const TMap* mission = Stats_Maps::getMap(row->map);
    LoadedMap map;
    if (!mission) return map;
    map.assetName = MatchSettings::campaign ? kStoryMap : mission->assetName;
    // Looked up again by the chosen name, because in a campaign the backgrounds must be those of
    // the story map, not of the mission's map.
    const TMap* drawn = Stats_Maps::getMap(map.assetName);
    map.farBg = drawn->farBg;
    map.nearBg = drawn->nearBg;
    map.backdrop = drawn->backdrop;
    return map;
}

void FightLoading::loadBattle() {
    BattleAssets& assets = BattleAssets::current();
    const LoadedMap map = mapOfCurrentStage();
    // Recorded before the assets are loaded, since freeBattle() frees map assets only when this is
    // set.
    loaded_ = map;
    pGuideImage1 = assets.readImage(mapFolder(map) + "/color.png");
    for (const Frames& background : backgrounds(map)) add(background);
    // The front end's animations make way for the battle's; releaseBattle() loads them again, and
    // the same goes for the campaign map below.
    for (const Armature& animation : frontEndAnimations()) drop(animation);
    add(kJoystick);
    load(kStartBanner);
    add(kDropWater);
    loadGroup(streaks());
    loadGroup(objectiveFrames());
    drop(kCampaignMap);
    load(mapDescription(map));
    for (const AssetGroup& group : sharedGroups(map.assetName)) loadGroup(group);
    // The launch waits for a later tick instead of running inside this call, and the key names the
    // scheduled callback.
    scheduleOnce([this](float) { launchBattle(); }, launchDelay, launchKey);
}

void FightLoading::launchBattle() {
    Java::destroyBanner();
    // Comes before Game::create(), so that both the creation and startGame() see the new match's
    // settings.
    MatchSettings::setupMatchNew();
    auto* scene = engine::Scene::create();
    Game* battle = Game::create();
    battle->startGame();
    // The battle is started and attached before its scene is handed to the director, so the new
    // scene is complete when it takes over.
    scene->addChild(battle);
    engine::Director::getInstance()->replaceScene(scene);
    const int step = funnelStep(gVar::getStageSize());
    // Reported only for a non-zero user id and the first four stage counts; with two open stages
    // the query is "type=15&step=9".
    if (gVar::user_id != 0 && step != 0) UT::visitUrl("type=15&step=" + std::to_string(step));
}

void FightLoading::unloadBattle() {
    // Read before freeBattle(), which clears the record.
    const bool battleLoaded = loaded_.has_value();
    freeBattle();
    // After a real battle, releaseBattle() has already loaded these animations, so loading them
    // here as well would repeat the work.
    if (!battleLoaded) {
        // Nothing of a battle was freed (the login's road home): only the front end's animations.
        for (const Armature& animation : frontEndAnimations()) load(animation);
        load(kCampaignMap);
    }
    returnToFrontEnd();
}

void FightLoading::freeBattle() {
    // Registries and the image are empty after an unload: a second one frees nothing.
    clearRegistries();
    pGuideImage1.reset();
    if (!loaded_) return;
    releaseBattle(*loaded_);
    // Must follow the release, which reads the map through a reference into this very record.
    loaded_.reset();
}

// Uses only the record passed in, so a stage or campaign flag changed since the load cannot make
// it free another map's assets. It also brings back the front end's animations and campaign map
// that loadBattle() dropped.
void FightLoading::releaseBattle(const LoadedMap& map) {
    BattleAssets& assets = BattleAssets::current();
    for (const Frames& background : backgrounds(map)) remove(background);
    for (const std::string& picture : mapPictures(map)) assets.removeTexture(picture);
    for (const Armature& animation : frontEndAnimations()) load(animation);
    remove(kJoystick);
    remove(kDropWater);
    unloadGroup(streaks());
    unloadGroup(objectiveFrames());
    load(kCampaignMap);
    // Only the name is needed to drop the description; its texture is the first of the files
    // removed next.
    assets.dropArmature(mapDescription(map).name);
    for (const char* file : {"/texture.png", "/color.png", "/front.png", "/back.png"})
        assets.removeTexture(mapFolder(map) + file);
    for (const AssetGroup& group : sharedGroups(map.assetName)) unloadGroup(group);
}

// Campaign and arena matches return to their own page of the home scene; any other match type goes
// to the chat scene.
void FightLoading::returnToFrontEnd() {
    engine::Scene* next = nullptr;
    if (MatchSettings::matchType == MatchSettings::campaignMatch) {
        next = HomeScene::Create(HomeScene::campaignPage);
    } else if (MatchSettings::matchType == MatchSettings::arenaMatch) {
        next = HomeScene::Create(HomeScene::arenaPage);
    } else {
        next = ChatScene::create();
    }
    engine::Director::getInstance()->replaceScene(next);
}
