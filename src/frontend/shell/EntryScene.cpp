/*
 * Shows a splash picture, then loads the shared game data and hands over to the next scene.
 * onEnter sets up the label font, sends the request for the ad flag and schedules update2 once.
 * update2 walks kLoadSteps from top to bottom, one of which builds the content tables, and then
 * showGameEntry replaces the scene. The loads are kept as tables of data, so their order is the
 * order of the rows.
 */
#include "frontend/shell/EntryScene.h"

#include "content/Stats_Classes.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Info.h"
#include "content/Stats_Maps.h"
#include "content/Stats_Misc.h"
#include "content/Stats_Missions.h"
#include "content/Stats_Perks.h"
#include "core/Adver.h"
#include "core/Chinese.h"
#include "core/Data2.h"
#include "core/HttpNode.h"
#include "core/SD.h"
#include "core/SH.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "frontend/shell/VideoAdcene.h"

namespace {

// Seconds between entering and the load. The load runs in one call and holds up drawing, so the
// wait lets the splash appear first.
constexpr float kLoadingDelay = 1.0f;
constexpr const char* kSplashChannels[] = {"velmora", "duskrin", "ostrel", "pemvak"};
constexpr const char* kLabelFont = "font/FZZZHONGJW--GB1-0.ttf";
constexpr float kLabelFontSize = 12;

std::unique_ptr<engine::TTFConfig> sharedLabelFont() {
    auto config = std::make_unique<engine::TTFConfig>(kLabelFont, kLabelFontSize, 0);
    config->distanceFieldEnabled = true;
    return config;
}

// The content tables in build order: classes need perks and guns, missions
// need classes, guns and perks.
struct ContentTable {
    const char* name;
    void (*build)();
    // May be null, in which case the log line carries no row count.
    std::size_t (*rows)();
};

constexpr ContentTable kContentTables[] = {
    {"Stats_Misc", [] { Stats_Misc::Init(); }, nullptr},
    {"Stats_Guns", [] { Stats_Guns::Init(); }, [] { return Stats_Guns::itemAr.size(); }},
    {"Stats_Maps", Stats_Maps::Init, [] { return Stats_Maps::itemAr.size(); }},
    {"Stats_Perks", Stats_Perks::Init, [] { return Stats_Perks::itemAr.size(); }},
    {"Stats_Info", Stats_Info::Init, [] { return Stats_Info::itemOb.size(); }},
    {"Stats_Classes", Stats_Classes::Init, [] { return Stats_Classes::itemAr.size(); }},
    {"Stats_Missions", Stats_Missions::Init, [] { return Stats_Missions::itemAr.size(); }},
};

// A skeleton folder's "skeleton.xml" and "texture.xml", loaded under a name.
struct SkeletonLoad {
    const char* folder;
    const char* name;
};
// A sprite-frame list and its texture.
struct FrameSheet {
    const char* plist;
    const char* texture;
};

constexpr SkeletonLoad kLoginSkeleton[] = {{"login", "login"}};
constexpr FrameSheet kBattleSheets[] = {{"bluebloodmist.plist", "bluebloodmist.png"},
                                        {"effect.plist", "effect.pvr.ccz"},
                                        {"gas_rocket.plist", "gas_rocket.png"},
                                        {"ui/result/pai/dropitem.plist", "ui/result/pai/dropitem.png"}};
constexpr SkeletonLoad kFighterSkeletons[] = {{"playerBone/UnitMC", "UnitMC"},         {"playerBone/arm2", "arm2"},
                                              {"playerBone/arm1", "arm1"},             {"playerBone/UnitMCMenu", "UnitMCMeu"},
                                              {"playerBone/gun1", "gun1"},             {"playerBone/gun/gun", "gun"}};
constexpr FrameSheet kGunPartSheets[] = {{"playerBone/gun/part/part.plist", "playerBone/gun/part/part.png"},
                                         {"playerBone/gun/clip/clip.plist", "playerBone/gun/clip/clip.png"}};
constexpr SkeletonLoad kPerkIcons[] = {{"icon_list/perks", "perks"}};

// N is deduced from the array, so a list can grow without a count to keep in step. Skeleton data
// and its atlas are registered under the same name.
template <std::size_t N>
void loadSkeletons(const SkeletonLoad (&loads)[N]) {
    auto* factory = engine::skeleton::SkeletonFactory::getInstance();
    for (const SkeletonLoad& load : loads) {
        const std::string folder = load.folder;
        factory->loadSkeletonData(folder + "/skeleton.xml", load.name);
        factory->loadTextureAtlas(folder + "/texture.xml", load.name);
    }
}

template <std::size_t N>
void addFrameSheets(const FrameSheet (&sheets)[N]) {
    for (const FrameSheet& sheet : sheets)
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet.plist, sheet.texture);
}

// The delayed load in its order: the run-time data before the tables that
// draw from it, sound and the player state after the tables they read.
struct LoadStep {
    const char* name;
    void (*run)();
};

constexpr LoadStep kLoadSteps[] = {
    {"login skeleton", [] { loadSkeletons(kLoginSkeleton); }},
    {"Adver::adverAccessControl", Adver::adverAccessControl},
    {"SD::Init", SD::Init},
    {"content tables", EntryScene::buildContentTables},
    {"SH::Init", SH::Init},
    {"gVar::Init", gVar::Init},
    {"battle sprite sheets", [] { addFrameSheets(kBattleSheets); }},
    {"fighter skeletons", [] { loadSkeletons(kFighterSkeletons); }},
    {"gun part sheets", [] { addFrameSheets(kGunPartSheets); }},
    {"perk icons", [] { loadSkeletons(kPerkIcons); }},
};

} // namespace

EntryScene* EntryScene::create() { return engine::createAutoreleased<EntryScene>(); }

void EntryScene::onEnter() {
    engine::Scene::onEnter();
    // Set before the load starts, so the font settings are in place for whatever the later steps
    // and scenes draw with them.
    Chinese::ttfConfig = sharedLabelFont();
    const std::string channel = Data2::getChannel();

    HttpNode* adFlag = HttpNode::accessVideo();
    addChild(adFlag);
    // The reply comes in its own time and the load does not wait for it. The listener captures
    // nothing and writes only the global flag, so it does not depend on this scene's members.
    adFlag->addConfirmListen([](const std::string& reply) { gVar::supportAdver = adFlagFromReply(reply); });

    engine::Size win = engine::Director::getInstance()->getWinSize();
    auto* splash = engine::Sprite::create(splashFor(channel));
    splash->setPosition(win.width / 2, win.height / 2);
    addChild(splash);

    scheduleOnce(&EntryScene::update2, kLoadingDelay);
}

// A listed channel gets its own picture, for example "ostrel" gives third/ostrel.jpg; any other
// name, the empty one included, gets third/self.jpg. The comparison is by content, because channel
// is a std::string.
std::string EntryScene::splashFor(const std::string& channel) {
    for (const char* listed : kSplashChannels)
        if (channel == listed) return "third/" + channel + ".jpg";
    return "third/self.jpg";
}

int EntryScene::adFlagFromReply(const std::string& reply) {
    // Only the first character counts: "1" and "15" both give 1, and "7" is cut down to 1.
    // substr(0, 1) is valid on an empty reply too and passes on an empty string.
    int flag = UT::stringToInt(reply.substr(0, 1));
    return flag > 1 ? 1 : flag;
}

// Runs every step in a single call, so the scene that follows never meets half-loaded data. The
// steps are plain function pointers without arguments, which is why an EntryScene method used as a
// step has to be static.
void EntryScene::update2(float) {
    // Each step is named in the log before it runs, so a boot log shows the order.
    for (const LoadStep& step : kLoadSteps) {
        engine::Log::info(std::string("entry: ") + step.name);
        step.run();
    }
    showGameEntry(0);
}

// Loads the fighter skeletons, gun parts and perk icons without the rest of the boot; the battle
// sheets are not among them. kLoadSteps names the same three lists separately, so a list added for
// fighters belongs in both places.
void EntryScene::loadFighterAssets() {
    loadSkeletons(kFighterSkeletons);
    addFrameSheets(kGunPartSheets);
    loadSkeletons(kPerkIcons);
}

// Follows the row order of kContentTables, which matters because later tables read earlier ones.
// The row count is taken after build(), when the table is filled.
void EntryScene::buildContentTables() {
    // One line per table, so a boot log shows the build order.
    for (const ContentTable& table : kContentTables) {
        table.build();
        std::string line = std::string("entry: built ") + table.name;
        if (table.rows) line += ", " + std::to_string(table.rows()) + " rows";
        engine::Log::info(line);
    }
}

void EntryScene::showGameEntry(float) {
    engine::Log::info("entry: shared game data ready");
    // Comes last, since replacing the scene gives up this one; the loaded data stays available
    // because it is held in shared tables and caches, not in the scene.
    engine::Director::getInstance()->replaceScene(VideoAdcene::create());
}
