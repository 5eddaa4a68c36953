/*
 * Builds the map of a battle and moves its camera. Creation hangs the backgrounds on the game;
 * entering the scene adds the layers and the collision texture, then turns each slot of the map's
 * description armature into a visible piece or a node in FightLoading's registries. Waypoints are
 * linked after the last slot has been read, and the game is initialised after that. From then on
 * EnterFrame follows the player and starts the decorations one by one. MatchSettings::useMap has
 * to be set before Create.
 */
#include "battle/Arena.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>

#include "battle/FightLoading.h"
#include "battle/Game.h"
#include "battle/MatchSettings.h"
#include "battle/NodeAiAction.h"
#include "battle/NodeCtfFlag.h"
#include "battle/NodeGuideAction.h"
#include "battle/NodeHoldpoint.h"
#include "battle/NodePhysBox.h"
#include "battle/NodePickup.h"
#include "battle/NodeSpawn.h"
#include "battle/NodeWaypoint.h"
#include "battle/PhysWorld.h"
#include "battle/TParticleObject.h"
#include "content/Stats_Maps.h"
#include "core/Math2.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "engine/ActionInterval.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "fighters/AI.h"

using engine::skeleton::Armature;
using engine::skeleton::FadeOutMode;
using engine::skeleton::Slot;

namespace {

// Every map is treated as having backgrounds of these sizes.
constexpr int kNearBgWidth = 2771;
constexpr int kNearBgHeight = 1666;
constexpr int kFarBgWidth = 2050;
constexpr int kFarBgHeight = 1349;
// The screen the camera assumes.
constexpr float kCameraWidth = 854;
constexpr float kCameraHeight = 480;
// The vertical fraction's divisor, the same on every map.
constexpr float kVerticalTravel = -1520;
// Index into gVar::game_conf; a value of 0 there turns screen shakes off.
constexpr int kScreenShakeSetting = 3;
// The one falling fire particle every map starts with.
constexpr engine::Vec2 kTorch{997, 1066};
constexpr float kTorchFall = -2;

// Open campaign stages while a map shows its tutorial overlay.
constexpr std::pair<int, std::string_view> kTutorialOverlays[] = {
    {1, "junkyard"}, {2, "temple"}, {3, "frigate"}, {4, "forest"}, {5, "gorge"},
};
// Left edges of the sea tiles, 1136.6 apart, which is 305 px at kSeaScale. Change the spacing and
// the scale together.
constexpr float kSeaX[] = {0, 1136.6f, 2273.2f, 3409.8f};
constexpr float kSeaScale = 3.72656f;

// The first name is looked for in the slot, the second is the armature built in its place. They
// differ in two rows: light2 shows light3 and water2 shows water4.
struct Decoration {
    std::string_view display;
    std::string_view armature;
};
constexpr Decoration kDecorations[] = {
    {"Sprite/hole_flaw", "Sprite/hole_flaw"}, {"Sprite/light", "Sprite/light"},   {"Sprite/light2", "Sprite/light3"},
    {"Sprite/water1", "Sprite/water1"},       {"Sprite/water2", "Sprite/water4"}, {"Sprite/water3", "Sprite/water3"},
};
// A pad's place in this table is also its index in bouncePads.
constexpr std::string_view kBouncePads[] = {"bounce1", "bounce2", "bounce3", "bounce4"};

struct FrameFlow {
    const char* prefix;
    int frames;
    float x;
    float y;
    float scale;
};
constexpr FrameFlow kVolcanoFlows[] = {
    {"volflaw", 68, 309, 386, 2},
    {"hilltop00", 21, 711, 1337, 3.5f},
    {"hilltop00", 21, 488, 380, 2},
};

bool isOneOf(const std::string& text, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), text) != names.end();
}

// The pattern must hold exactly one integer conversion. A result longer than 63 characters is cut.
std::string formatted(const char* pattern, int number) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, number);
    return buffer;
}

// A sprite that starts from `firstFrame` and then shows the frames one
// after another forever, `delay` seconds each.
engine::Sprite* frameLoop(const std::string& firstFrame, const std::vector<std::string>& frames, float delay) {
    auto* cache = engine::SpriteFrameCache::getInstance();
    auto* sprite = engine::Sprite::createWithSpriteFrameName(firstFrame);
    std::vector<engine::SpriteFrame*> list;
    for (const std::string& name : frames) list.push_back(cache->getSpriteFrameByName(name));
    auto* animation = engine::Animation::createWithSpriteFrames(list, delay);
    sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    return sprite;
}

// Both ends are included; a first above last gives an empty list.
std::vector<std::string> frameNames(const char* pattern, int first, int last) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) names.push_back(formatted(pattern, i));
    return names;
}

// The armature "Sprite/<data>" from the data loaded as <data>; null, with
// one warning per name, when that data or armature is not loaded.
Armature* buildLoaded(const std::string& armatureName) {
    auto* factory = engine::skeleton::SkeletonFactory::getInstance();
    const std::string prefix = "Sprite/";
    // "Sprite/water1" is looked up in the data named "water1"; a name without the prefix is used
    // for both.
    const std::string dataName =
        armatureName.starts_with(prefix) ? armatureName.substr(prefix.size()) : armatureName;
    const auto* data = factory->getSkeletonData(dataName);
    if (!data || !data->findArmature(armatureName)) {
        engine::Log::warnOnce("arena.armature:" + armatureName, "map armature not loaded: " + armatureName);
        return nullptr;
    }
    return factory->buildArmature(armatureName, dataName);
}

void loopForever(Armature& armature, const std::string& animation) {
    armature.getAnimation()->gotoAndPlay(animation, -1, -1, 0, 0, "", FadeOutMode::SameLayerAndGroup, true, true);
}

} // namespace

Arena* Arena::Create(Game* game) {
    auto* arena = new Arena();
    // Set before init, which fails without a game. On success the arena is autoreleased, so the
    // caller has to attach or retain it to keep it.
    arena->game = game;
    if (!arena->init()) {
        delete arena;
        return nullptr;
    }
    arena->autorelease();
    return arena;
}

bool Arena::init() {
    if (!Node::init() || !game || !MatchSettings::useMap) return false;
    map_ = MatchSettings::useMap;
    shakeFloorX = 0;
    shakeFloorY = 0;
    focusUnit = nullptr;
    startSpawn.reset();
    // centerCamer tests these two for null, and a map may lack either background, so pointers from
    // an earlier arena must not survive.
    game->nearBgSprite = nullptr;
    game->farBgSprite = nullptr;
    addBackgrounds();
    return true;
}

// The pictures are children of the game, not of the arena, so they do not scroll with the map.
// They are added from back to front; centerCamer later shifts the far and near ones at their own
// pace, while the backdrop stays in the middle.
void Arena::addBackgrounds() {
    const engine::Size window = windowSize();
    if (!map_->backdrop.empty()) {
        auto* backdrop = engine::Sprite::create("arena/sky/" + map_->backdrop + ".png");
        backdrop->setPosition(window.width / 2, window.height / 2);
        game->addChild(backdrop);
        game->backdropSprite = backdrop;
    }
    if (!map_->farBg.empty()) {
        auto* far = engine::Sprite::create("arena/bg/" + map_->farBg + ".png");
        far->setAnchorPoint({0, 0});
        far->setPosition(0, window.height);
        far->setScale(2);
        game->addChild(far);
        game->farBgSprite = far;
    }
    if (!map_->nearBg.empty()) {
        auto* near = engine::Sprite::create("arena/bg/" + map_->nearBg + ".png");
        near->setAnchorPoint({0, 0});
        near->setPosition(0, 0);
        near->setScale(2);
        game->addChild(near);
        game->nearBgSprite = near;
    }
}

void Arena::onEnter() {
    Node::onEnter();
    // The layers have to exist before the map is read, because the nodes found there are attached
    // to the back layer.
    InitBgImg();
    GetMapInfo();
}

void Arena::onExit() {
    Node::onExit();
    startSpawn.reset();
}

void Arena::InitBgImg() {
    const std::string& name = map_->assetName;
    const std::string folder = "arena/map/" + name;
    backLayer = engine::Sprite::create(folder + "/back.png");
    backLayer->setAnchorPoint({0, 0});
    addChild(backLayer);
    addTutorialOverlay(name);
    if (name == "frigate") addSea();

    // Added between the back and front pictures, so that units are drawn over the one and under
    // the other.
    unitLayer = engine::Node::create();
    unitLayer->setAnchorPoint({0, 0});
    addChild(unitLayer);

    frontLayer = engine::Sprite::create(folder + "/front.png");
    frontLayer->setAnchorPoint({0, 0});
    addChild(frontLayer);

    // Without a usable image pixelMap stays empty, and pixelAt then answers transparent for the
    // whole map.
    engine::Image* image = FightLoading::pGuideImage1.get();
    if (!image || image->getWidth() == 0 || image->getHeight() == 0) {
        gVar::log("arena: no collision image");
        pixelMap.reset();
        return;
    }
    pixelMap = engine::Texture2D::createWithImage(image);
    if (!pixelMap) gVar::log("arena: collision texture failed");
}

// The number of open stages and the map must match in the same row: two open stages show the
// overlay on "temple", three do not.
void Arena::addTutorialOverlay(const std::string& mapName) {
    const int openStages = gVar::getStageSize();
    for (const auto& [stages, overlayMap] : kTutorialOverlays) {
        if (stages != openStages || overlayMap != mapName) continue;
        auto* overlay = engine::Sprite::create("arena/map/" + mapName + "/guide.png");
        overlay->setAnchorPoint({0, 0});
        backLayer->addChild(overlay);
    }
}

void Arena::addSea() {
    for (const float x : kSeaX) {
        auto* sea = frameLoop("sea1.png", frameNames("sea%d.png", 1, 8), 0.1f);
        sea->setAnchorPoint({0, 0});
        sea->setScale(kSeaScale);
        sea->setPosition(x, 0);
        // The order -1 puts the sea under the layer's other children.
        backLayer->addChild(sea, -1);
    }
}

// Drops the fraction towards zero, so -3.7 becomes -3. Casting NaN or a float beyond the int range
// is undefined in C++, so those cases are settled first: NaN gives 0 and the rest stop at the int
// limits.
int Arena::toWholePixels(float value) {
    if (std::isnan(value)) return 0;
    // 2^31 is exact as a float, while the largest int is not and would round up to it; hence the
    // test with >=.
    constexpr float kLimit = 2147483648.0f; // 2^31
    if (value >= kLimit) return std::numeric_limits<int>::max();
    if (value <= -kLimit) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

engine::Size Arena::windowSize() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // One side of zero or less is enough to replace both by the defaults.
    if (window.width <= 0 || window.height <= 0) return {kDefaultWindowWidth, kDefaultWindowHeight};
    return window;
}

// Map y counts up from the bottom and image rows count down from the top. On a map 1000 high, y
// 1000 reads row 0, y 1 reads row 999, and y 0 gives row 1000, which is outside.
engine::Color4B Arena::pixelAt(float x, float y) const {
    constexpr engine::Color4B outside{0, 0, 0, 0};
    if (!pixelMap) return outside;
    const long long column = toWholePixels(x);
    // Worked out in 64 bits, because toWholePixels may return an int limit and the subtraction
    // would overflow an int.
    const long long row = static_cast<long long>(map_->mapHeight) - toWholePixels(y);
    // The smaller of map and texture bounds the read, so an image that does not match the map's
    // size is not read past its edge.
    const long long width = std::min(map_->mapWidth, pixelMap->getPixelsWide());
    const long long height = std::min(map_->mapHeight, pixelMap->getPixelsHigh());
    if (column < 0 || column >= width || row < 0 || row >= height) return outside;
    return pixelMap->getPixel(static_cast<int>(column), static_cast<int>(row));
}

// Turns the camera position into a fraction of its travel and shifts each background by the same
// fraction of its own. On a map 3000 wide the travel is 854 - 3000 = -2146, so a camera at -1073
// gives 0.5: the near background goes to -958 and the far one to -598.
void Arena::centerCamer(float cameraX, float cameraY) {
    // Written into the shared map entry on every call, so whatever sizes the entry held before
    // have no effect here.
    map_->nearBgWidth = kNearBgWidth;
    map_->nearBgHeight = kNearBgHeight;
    map_->farBgWidth = kFarBgWidth;
    map_->farBgHeight = kFarBgHeight;
    const auto a = static_cast<float>(toWholePixels(cameraX));
    const auto b = static_cast<float>(toWholePixels(cameraY));
    // A map exactly as wide as the screen never scrolls sideways.
    const float horizontalTravel = kCameraWidth - static_cast<float>(map_->mapWidth);
    const float fx = horizontalTravel == 0 ? 0 : a / horizontalTravel;
    const float fy = b / kVerticalTravel;
    const auto place = [&](engine::Sprite* background, int width, int height) {
        if (!background) return;
        background->setPosition(static_cast<float>(toWholePixels((kCameraWidth - static_cast<float>(width)) * fx)),
                                static_cast<float>(toWholePixels((kCameraHeight - static_cast<float>(height)) * fy)));
    };
    place(game->nearBgSprite, map_->nearBgWidth, map_->nearBgHeight);
    place(game->farBgSprite, map_->farBgWidth, map_->farBgHeight);
    setPosition(a, b);
}

void Arena::centerCamer(const Unit* unit) { centerCamer(unit->camX, unit->camY); }

void Arena::setShake(float x, float y) const {
    if (game && game->player) setShake(x, y, game->player->shakeX, game->player->shakeY);
}

// Each axis is doubled and compared with its floor, not with the shake already running, so a
// weaker shake replaces a stronger one. With floors of 0, x 3 sets shakeX to 6 and y 0 leaves
// shakeY alone.
void Arena::setShake(float x, float y, float& shakeX, float& shakeY) const {
    if (gVar::game_conf[kScreenShakeSetting] == 0) return;
    if (2 * x > static_cast<float>(shakeFloorX)) shakeX = 2 * x;
    if (2 * y > static_cast<float>(shakeFloorY)) shakeY = 2 * y;
}

void Arena::setFocus(Unit* unit, float value) {
    focusUnit = unit;
    focusLook = value;
    focusLookTarget = value;
}

void Arena::EnterFrame() {
    // Once the game is being left the camera stays where it was.
    if (game && game->player && !game->leaving) centerCamer(game->player);
    for (std::size_t i = 0; i < decorations.size(); ++i) {
        // The counter climbs to its start tick, plays the animation there and steps one past it,
        // so each decoration is started once. With a start of 5 that is the sixth call.
        if (decorationTicks[i] > decorationStarts[i]) continue;
        if (decorationTicks[i] == decorationStarts[i]) loopForever(*decorations[i], "pai");
        ++decorationTicks[i];
    }
}

NodeWaypoint* Arena::getWpOb(const std::string& letter) const {
    // A negative position becomes a huge unsigned number, so the size test below also turns it
    // into null.
    const auto position = static_cast<std::size_t>(UT::getPosChar(letter));
    return position < waypointTable.size() ? waypointTable[position] : nullptr;
}

// ---- the map description ----

void Arena::GetMapInfo() {
    // Comes first, so that InitGame finds the registries filled and the waypoints linked.
    readMapNodes();
    game->InitGame();
    game->createParticle(kTorch.x, kTorch.y, "move", 0, std::make_unique<TParticleObject>(0, kTorchFall), "fire",
                         "idle", 0, false);
}

void Arena::readMapNodes() {
    shakeFloorX = 0;
    shakeFloorY = 0;
    // The registries are shared across battles; without this the last map's nodes would mix with
    // the new ones.
    FightLoading::clearRegistries();

    Sides sides;
    // Drawn once per map and handed to each slot, so spawns and flags change sides together.
    if (MatchSettings::useMode == "ctf" && Math2::random0_1() < 0.5f) std::swap(sides.t1, sides.t2);

    // Without the description no slot is read, but the steps below still run on the empty
    // registries.
    if (Armature* description = buildLoaded("Sprite/" + map_->assetName + "_point")) {
        description->setPosition(static_cast<float>(map_->descOriginX), static_cast<float>(map_->descOriginY));
        description->setAnchorPoint({0, 0});
        addChild(description);
        for (Slot* slot : description->getSlots()) readSlot(*slot, sides);
    }
    if (map_->assetName == "volcano") addVolcanoFlows();

    // Has to wait for the last slot, since a waypoint or spawn may refer to one that is read after
    // it.
    setConnectWay();
    if (game->physWorld) game->physWorld->generateWorld(FightLoading::physboxes);
    toggleLights();
}

// The armature's y axis points down, so y is negated. A setup position of (120.7, -340.2) with the
// origin (10, 20) becomes (130, 360): the fraction is dropped before the origin is added.
Arena::SlotMarker Arena::markerOf(const Slot& slot) const {
    const auto setup = slot.getSetupTransform();
    SlotMarker marker;
    marker.name = slot.getName();
    marker.display = slot.getFirstDisplayName();
    marker.x = static_cast<float>(toWholePixels(setup.x) + map_->descOriginX);
    marker.y = static_cast<float>(toWholePixels(-setup.y) + map_->descOriginY);
    marker.rotation = setup.rotationDegrees();
    marker.scaleX = setup.scaleX;
    marker.scaleY = setup.scaleY;
    return marker;
}

// The tests run from top to bottom and the first match ends the reading, so their order decides
// for a slot that fits several. Some go by the slot's name, others by its first display. What
// matches none is hidden and tried as an invisible marker.
void Arena::readSlot(Slot& slot, const Sides& sides) {
    const SlotMarker marker = markerOf(slot);
    const std::string& name = marker.name;
    const std::string& display = marker.display;

    if (isOneOf(name, {"mc_light_right", "mc_light_left", "stick5", "stick6"})) {
        slot.setVisible(false);
        return;
    }
    for (std::size_t pad = 0; pad < std::size(kBouncePads); ++pad) {
        if (name != kBouncePads[pad]) continue;
        bouncePads[pad] = engine::Sprite::createWithSpriteFrameName("bounce0001.png");
        slot.setDisplay(bouncePads[pad]);
        return;
    }
    // These return without a change, so the slot keeps the description's own picture.
    if (isOneOf(name, {"stick1", "stick2", "stick3", "stick4"})) return;
    if (display == "Sprite/NodeGuideAction") {
        slot.setVisible(false);
        auto* trigger = NodeGuideAction::Create(name, marker.x, marker.y);
        FightLoading::guideActions.emplace_back(trigger);
        addToBackLayer(trigger, 2);
        return;
    }
    if (display == "Sprite/arrow") {
        if (Armature* arrow = showArmature(slot, "Sprite/arrow")) loopForever(*arrow, "pai");
        return;
    }
    if (isOneOf(name, {"flash1", "flash2", "g_light1", "g_light2"})) return;
    if (name == "elevator" || name == "door") {
        // Null when the armature is not loaded, and then elevator or door is null too.
        Armature* built = showArmature(slot, "Sprite/" + name);
        if (name == "elevator") {
            elevator = built;
        } else {
            door = built;
        }
        return;
    }
    if (display == "Shape/light_bg") return;
    if (display == "Sprite/water_drop") {
        slot.setVisible(false);
        addWaterDrop(marker.x, marker.y);
        return;
    }
    for (const Decoration& decoration : kDecorations) {
        if (display != decoration.display) continue;
        addDecoration(slot, std::string(decoration.armature));
        return;
    }
    slot.setVisible(false);
    readMarker(marker, sides);
}

// A display that matches no branch adds nothing. Hold points and flags are skipped outside their
// own modes, so one description can serve them all.
void Arena::readMarker(const SlotMarker& marker, const Sides& sides) {
    const std::string& display = marker.display;
    const float x = marker.x;
    const float y = marker.y;
    if (display == "Sprite/NodeSpawn") {
        readSpawn(marker, sides);
    } else if (display == "Sprite/NodeWaypoint") {
        FightLoading::waypoints.emplace_back(NodeWaypoint::Create(this, marker.name, x, y));
    } else if (display == "Sprite/NodePhysBox" || display == "Sprite/NodePhysBox_") {
        const bool small = display == "Sprite/NodePhysBox_";
        FightLoading::physboxes.emplace_back(
            NodePhysBox::Create(x, y, marker.scaleX, marker.scaleY, marker.rotation, small));
    } else if (display == "Sprite/NodePickup") {
        FightLoading::pickups.emplace_back(NodePickup::Create(game, marker.name, x, y));
    } else if (display == "Sprite/NodeAiAction") {
        FightLoading::aiactions.emplace_back(NodeAiAction::Create(marker.name, x, y, marker.scaleX, marker.scaleY));
    } else if (display == "Sprite/NodeHoldpoint") {
        if (MatchSettings::useMode != "dom") return;
        auto* point = NodeHoldpoint::Create(x, y);
        FightLoading::holdpoints.emplace_back(point);
        addToBackLayer(point, 2);
    } else if (display == "Sprite/NodeCtfFlag") {
        if (MatchSettings::useMode == "ctf") readCtfFlag(marker, sides);
    }
}

void Arena::readSpawn(const SlotMarker& marker, const Sides& sides) {
    const std::string& name = marker.name;
    // This one is kept apart in startSpawn, under the name i_0, and does not join the spawn lists
    // that get their waypoints in setConnectWay.
    if (name == "h_99") {
        startSpawn = NodeSpawn::Create("i_0", marker.x, marker.y);
        return;
    }
    // Standing hero figures come with the hero preview; the slot stays hidden.
    if (isOneOf(name, {"i_97", "i_98", "i_99"})) return;
    auto* spawn = NodeSpawn::Create(name, marker.x, marker.y);
    // Team 0 goes to the common list. The others are compared with the sides drawn for this
    // battle, so after a swap a spawn lands in the other team's list.
    if (spawn->team == 0) {
        FightLoading::spawns.emplace_back(spawn);
    } else if (spawn->team == sides.t1) {
        FightLoading::spawnsT1.emplace_back(spawn);
    } else if (spawn->team == sides.t2) {
        FightLoading::spawnsT2.emplace_back(spawn);
    }
}

void Arena::readCtfFlag(const SlotMarker& marker, const Sides& sides) {
    auto* flag = NodeCtfFlag::Create(game, marker.name, marker.x, marker.y);
    FightLoading::ctfflags.emplace_back(flag);
    // The marked team picks the side here. The line below tests the team again after setTeam, so
    // flag1 and flag2 follow the side in play and not the marking.
    flag->setTeam(flag->team == 1 ? sides.t1 : sides.t2);
    (flag->team == 1 ? flag1 : flag2) = flag;
}

// A slot whose armature is missing is hidden, and the null result tells the caller not to animate
// it.
Armature* Arena::showArmature(Slot& slot, const std::string& armatureName) {
    Armature* armature = buildLoaded(armatureName);
    if (armature) {
        slot.setDisplay(armature);
    } else {
        slot.setVisible(false);
    }
    return armature;
}

void Arena::addDecoration(Slot& slot, const std::string& armatureName) {
    Armature* decoration = showArmature(slot, armatureName);
    if (!decoration) return;
    // The three lists share one index in EnterFrame, so an entry has to be added to all of them
    // together.
    decorations.push_back(decoration);
    decorationTicks.push_back(0);
    decorationStarts.push_back(UT::irand(5, 500));
}

void Arena::addWaterDrop(float x, float y) {
    // Every second drop starts half-way, so neighbouring drops fall out of step.
    const bool inStep = waterDrops_++ % 2 == 0;
    // The first drop plays frames 1 to 24, the second 12 to 24 and then 1 to 11. Both loops last
    // 24 frames, 1.2 seconds, so they keep their distance.
    std::vector<std::string> frames = inStep ? frameNames("drop_water00%02d.png", 1, 24)
                                             : frameNames("drop_water00%02d.png", 12, 24);
    if (!inStep) {
        const auto rest = frameNames("drop_water00%02d.png", 1, 11);
        frames.insert(frames.end(), rest.begin(), rest.end());
    }
    auto* drop = frameLoop("drop_water0001.png", frames, 0.05f);
    drop->setPosition(x + 18, y - 5);
    addToBackLayer(drop, 0);
}

void Arena::addVolcanoFlows() {
    for (const FrameFlow& flow : kVolcanoFlows) {
        // The prefix becomes part of a printf pattern, so it must not contain a percent sign.
        const std::string pattern = std::string(flow.prefix) + "%d.png";
        auto* sprite = frameLoop(formatted(pattern.c_str(), 1), frameNames(pattern.c_str(), 1, flow.frames), 0.05f);
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(flow.x, flow.y);
        sprite->setScale(flow.scale);
        addToBackLayer(sprite, 1);
    }
}

void Arena::addToBackLayer(engine::Node* node, int zOrder) {
    if (backLayer) backLayer->addChild(node, zOrder);
}

// Sorts the waypoints, builds the table getWpOb reads, then links connectors, action boxes and
// spawns through it. The table has to be complete before the first link is made.
void Arena::setConnectWay() {
    auto& waypoints = FightLoading::waypoints;
    std::stable_sort(waypoints.begin(), waypoints.end(),
                     [](const auto& a, const auto& b) { return sortwaypoints(a.get(), b.get()); });
    waypointTable.clear();
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        // getWpOb uses a letter's position as the table index, so the letters have to run on
        // without gaps or repeats. With positions 0, 1 and 3 the third waypoint sits at index 2
        // and is left out.
        if (static_cast<std::size_t>(UT::getPosChar(waypoints[i]->id)) == i) waypointTable.push_back(waypoints[i].get());
    }
    for (const auto& waypoint : waypoints) waypoint->setConnectors(waypointTable);
    for (const auto& box : FightLoading::aiactions) {
        for (const char letter : box->waypointLetters) {
            // A letter without a waypoint in the table is passed over. When two boxes name the
            // same letter, setActionBox is called for both, in registry order.
            if (NodeWaypoint* waypoint = getWpOb(std::string(1, letter))) waypoint->setActionBox(box.get());
        }
    }
    for (const auto* spawns : {&FightLoading::spawns, &FightLoading::spawnsT1, &FightLoading::spawnsT2}) {
        // A spawn whose name finds no waypoint is handed null.
        for (const auto& spawn : *spawns) spawn->setWaypoint(getWpOb(spawn->name));
    }
}
