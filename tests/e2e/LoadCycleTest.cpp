#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <malloc.h>
#include <ostream>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "battle/FightLoading.h"
#include "battle/Game.h"
#include "content/Stats_Missions.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/skeleton/SkeletonFactory.h"

namespace {

constexpr int kTicksPlayed = 150;
constexpr long kBytesPerMiB = 1024 * 1024;
// A stage of each mode family on maps of their own, played in turn, each
// on its own seed.
constexpr int kStages[] = {0, 2, 13, 43};
constexpr int kStageCount = static_cast<int>(std::size(kStages));
#ifdef __SANITIZE_ADDRESS__
// Under the sanitizer the cycles are there for its leak check; a few rounds
// keep the run inside the test time.
constexpr int kCycles = 2 * kStageCount;
#else
constexpr int kCycles = 100;
#endif

// What a battle load fills and its unload must empty again.
struct Leftovers {
    std::vector<std::string> textures;
    std::size_t frames = 0;
    std::size_t skeletons = 0;
    std::size_t atlases = 0;
    std::size_t nodes = 0;
    std::size_t mapNodes = 0;
    bool collisionImage = false;
    bool mapLoaded = false;

    static Leftovers now() {
        auto* factory = engine::skeleton::SkeletonFactory::getInstance();
        Leftovers seen;
        seen.textures = engine::TextureCache::getInstance()->getTextureKeys();
        seen.frames = engine::SpriteFrameCache::getInstance()->getSpriteFrameCount();
        seen.skeletons = factory->getSkeletonDataCount();
        seen.atlases = factory->getTextureAtlasCount();
        seen.nodes = engine::Node::liveCount();
        seen.mapNodes = FightLoading::spawns.size() + FightLoading::spawnsT1.size() + FightLoading::spawnsT2.size() +
                        FightLoading::waypoints.size() + FightLoading::aiactions.size() +
                        FightLoading::physboxes.size() + FightLoading::pickups.size() +
                        FightLoading::holdpoints.size() + FightLoading::ctfflags.size() +
                        FightLoading::guideActions.size();
        seen.collisionImage = static_cast<bool>(FightLoading::pGuideImage1);
        seen.mapLoaded = FightLoading::loadedMap().has_value();
        return seen;
    }

    bool operator==(const Leftovers&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Leftovers& seen) {
    return out << "textures " << seen.textures.size() << ", frames " << seen.frames << ", skeletons " << seen.skeletons
               << ", atlases " << seen.atlases << ", nodes " << seen.nodes << ", map nodes " << seen.mapNodes
               << ", collision image " << seen.collisionImage << ", map loaded " << seen.mapLoaded;
}

// The textures only one of the two holds.
std::string textureChanges(const Leftovers& before, const Leftovers& after) {
    std::vector<std::string> changed;
    std::set_symmetric_difference(before.textures.begin(), before.textures.end(), after.textures.begin(),
                                  after.textures.end(), std::back_inserter(changed));
    std::string text;
    for (const std::string& key : changed) text += key + " ";
    return text;
}

// Memory the program still holds. Freed blocks go back to the system
// first; resident pages alone vary with how many allocator arenas the
// machine's threads happened to open, whatever the program keeps.
long heldBytes() {
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>(info.uordblks + info.hblkhd);
}

// One battle loaded, played a few seconds and left the game's own way.
void playACycle(e2e::HeadlessGame& game, int cycle) {
    const int stage = kStages[cycle % kStageCount];
    Game* battle = game.startBattle({stage, 1, Stats_Missions::arenaStage}, stage);
    ASSERT_NE(battle, nullptr) << "stage " << stage;
    while (!battle->ended && battle->tick < kTicksPlayed) ASSERT_TRUE(e2e::HeadlessGame::stepTick(*battle));
    ASSERT_TRUE(e2e::HeadlessGame::leaveBattle(*battle)) << "stage " << stage;
}

// Some pictures stay cached for good once a battle has used them: those of
// the fighters' skeletons, which live as long as the process, and the HUD's
// (the radar's map, the mode's banner). A first round of the stages loads
// them; every battle after it leaves the counts where that round left them.
TEST(LoadCycleTest, AHundredBattlesLeaveTheCachesTheNodesAndTheMemoryAsTheyWere) {
    e2e::HeadlessGame game;
    ASSERT_TRUE(game.booted());
    for (int cycle = 0; cycle < kStageCount; ++cycle) {
        playACycle(game, cycle);
        if (HasFatalFailure()) return;
    }
    const Leftovers before = Leftovers::now();
    EXPECT_EQ(before.mapNodes, 0u);
    EXPECT_FALSE(before.collisionImage);
    EXPECT_FALSE(before.mapLoaded);
    [[maybe_unused]] long halfway = 0;
    for (int cycle = 1; cycle <= kCycles; ++cycle) {
        playACycle(game, cycle);
        if (HasFatalFailure()) return;
        const Leftovers after = Leftovers::now();
        ASSERT_EQ(after, before) << "after cycle " << cycle << "; textures left: " << textureChanges(before, after);
        if (cycle == kCycles / 2) halfway = heldBytes();
    }
#ifndef __SANITIZE_ADDRESS__
    // The sanitizer keeps freed memory quarantined: held memory says nothing there.
    EXPECT_LT(heldBytes() - halfway, kBytesPerMiB);
#endif
}

} // namespace
