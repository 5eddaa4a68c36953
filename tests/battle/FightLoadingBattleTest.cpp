#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "LoadedBattleFixture.h"
#include "battle/FightLoading.h"
#include "battle/FightLoadingTestAssets.h"
#include "battle/Game.h"
#include "battle/MatchSettings.h"
#include "content/GunInfo.h"
#include "content/Stats_Missions.h"
#include "content/UnitInfo.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "frontend/shell/HomeScene.h"

namespace {

constexpr int kTicks = 300;

// What the caches hold of the names a load and unload touched.
struct CacheState {
    std::size_t textures = 0;
    std::set<std::string> skeletons;
    std::set<std::string> atlases;
    std::set<std::string> frameFiles;

    bool operator==(const CacheState&) const = default;
};

void PrintTo(const CacheState& state, std::ostream* out) {
    *out << state.textures << " textures, " << state.skeletons.size() << " skeletons, " << state.atlases.size()
         << " atlases, " << state.frameFiles.size() << " frame files";
}

// The second word of every recorded line that starts with `verb`.
std::set<std::string> namesOf(const std::vector<std::string>& lines, const std::string& verb) {
    std::set<std::string> names;
    for (const std::string& line : lines) {
        if (line.rfind(verb + " ", 0) != 0) continue;
        const std::string rest = line.substr(verb.size() + 1);
        names.insert(rest.substr(0, rest.find(' ')));
    }
    return names;
}

// The fighters' skin pictures stay cached for the next dressing; which of
// them a battle shows depends on its draws.
std::size_t cachedSkinPictures() {
    std::size_t count = 0;
    for (const char* team : {"", "enemy/"}) {
        for (int hero = 1; hero <= 12; ++hero) {
            for (const char* part : {"head", "foot", "leglow", "legup", "armup", "armlow", "hand", "waist", "body",
                                     "head_b", "foot_b", "leglow_b", "body_b", "legup_b"}) {
                const std::string file =
                    std::string("playerBone/") + team + "hero" + std::to_string(hero) + "/" + part + ".png";
                if (engine::TextureCache::getInstance()->getTextureForKey(file)) ++count;
            }
        }
    }
    return count;
}

// The home scene the unload returns to shows its own pages' pictures; they
// stay cached while it runs. The campaign map's description is counted apart.
std::size_t cachedHomePictures() {
    constexpr std::string_view kShared[] = {"/ui/public/bg.jpg", "/ui/public/returnBtn.png",
                                            "/ui/public/returnBtned.png"};
    const auto isHome = [&kShared](std::string_view key) {
        if (key.find("/ui/main/") != std::string_view::npos) return key.find("/ui/main/map/") == std::string_view::npos;
        return std::any_of(std::begin(kShared), std::end(kShared), [key](std::string_view shared) {
            return key.size() >= shared.size() && key.substr(key.size() - shared.size()) == shared;
        });
    };
    const std::vector<std::string> keys = engine::TextureCache::getInstance()->getTextureKeys();
    return static_cast<std::size_t>(std::count_if(keys.begin(), keys.end(), isHome));
}

CacheState cacheState(const std::vector<std::string>& lines) {
    CacheState state;
    state.textures = testsupport::texturesOutsideHud() - cachedSkinPictures() - cachedHomePictures();
    auto* factory = engine::skeleton::SkeletonFactory::getInstance();
    for (const std::string& name : namesOf(lines, "load")) {
        if (factory->getSkeletonData(name)) state.skeletons.insert(name);
        if (factory->getTextureAtlas(name)) state.atlases.insert(name);
    }
    for (const std::string& plist : namesOf(lines, "frames+"))
        if (engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(plist)) state.frameFiles.insert(plist);
    return state;
}

class FightLoadingBattleTest : public testsupport::LoadedBattleFixture {
protected:
    void SetUp() override {
        LoadedBattleFixture::SetUp();
        ASSERT_NE(useStage([](const Stats_Missions& row) { return row.map == "construction"; }), nullptr);
    }

    // Load, the start banner's "disapear", kTicks ticks, unload.
    void playOneBattle() {
        director->replaceScene(FightLoading::create(true));
        ASSERT_TRUE(stepUntil([this] { return runningBattle() != nullptr; }, 3));
        Game* battle = runningBattle();
        EXPECT_FALSE(battle->units.empty());
        ASSERT_TRUE(stepUntil([battle] { return battle->tick > 0; }, 10)) << "no \"disapear\"";
        const int first = battle->tick;
        ASSERT_TRUE(stepUntil([battle, first] { return battle->tick >= first + kTicks; }, 30));
        EXPECT_EQ(battle->tick, first + kTicks);
        EXPECT_FALSE(FightLoading::spawns.empty());

        director->replaceScene(FightLoading::create(false));
        ASSERT_TRUE(stepUntil([this] { return dynamic_cast<HomeScene*>(director->getRunningScene()) != nullptr; },
                              3));
        step();
        EXPECT_TRUE(FightLoading::spawns.empty());
        EXPECT_FALSE(FightLoading::pGuideImage1);
    }
};

TEST_F(FightLoadingBattleTest, AGeneratedMapLoadsRunsAndUnloadsLeavingTheCachesAsTheyWere) {
    // The names are known once a battle has been through; a dry round fills them in.
    const std::vector<std::string> lines = [this] {
        testsupport::RecordingAssets dry;
        BattleAssets::use(&dry);
        engine::RefPtr<FightLoading> loading(FightLoading::create(true));
        loading->start(0);
        FightLoading::freeBattle();
        BattleAssets::use(&assets);
        return dry.lines;
    }();
    const CacheState before = cacheState(lines);

    playOneBattle();

    CacheState expected = before;
    // The start banner's data stays loaded (the battle layer drops only its
    // textures), and so does the shared mask picture the front end draws too.
    expected.skeletons.insert("start_game");
    expected.atlases.insert("start_game");
    expected.textures += 1;
    // The unload loads the campaign map's description, the loot box's chests
    // and the slot machine for the front end.
    for (const char* frontEnd : {"map_point", "box1", "box2", "slot", "slotmachine"}) {
        expected.skeletons.insert(frontEnd);
        expected.atlases.insert(frontEnd);
        expected.textures += 1;
    }
    // The map markers', the fighters' bars', laser sights' and dropped clips'
    // own pictures are no battle asset: they stay cached.
    for (const char* picture : {"arena/Node/panel.png", "arena/Node/NodePickup/green.png",
                                "arena/Node/NodePickup/white.png", "arena/Node/NodePickup/yellow.png",
                                "fight/hp.png", "fight/hp1.png", "fight/LaserDot.png", "fight/LaserSight.png",
                                "playerBone/gun/clip/clip.png"})
        if (engine::TextureCache::getInstance()->getTextureForKey(picture)) ++expected.textures;
    const CacheState afterFirst = cacheState(lines);
    EXPECT_EQ(afterFirst, expected);
    EXPECT_NE(engine::TextureCache::getInstance()->getTextureForKey("ui/public/public_mask.png"), nullptr);

    // Nothing builds up from one battle to the next.
    playOneBattle();
    EXPECT_EQ(cacheState(lines), afterFirst);
}

} // namespace
