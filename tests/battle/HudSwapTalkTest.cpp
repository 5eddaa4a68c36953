/*
 * Checks how a gun swap at the tutorial's swap step replaces the talk on screen, and that talks
 * stay closed outside the campaign. Talks are read back from the scene as "speaker key" strings,
 * so one comparison covers their number, order and content. The swap starts the old talk's
 * closing, and the next talk appears after the slide time, so the tests must advance the time
 * between the two checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudFixture.h"
#include "SceneTalks.h"
#include "battle/MatchSettings.h"
#include "frontend/shell/TalkDialog.h"

namespace {

constexpr int kSwapStep = 17;

// The tutorial's swap step: the talk up when the player swaps guns gives
// way to the next one.
class HudSwapTalkTest : public testsupport::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        enterBattle();
        game->guideStep = kSwapStep;
    }

    // Puts the talk on the scene only; the caller must also store it in game->talkDialog for the
    // swap to find it.
    TalkDialog* openTalk(const std::string& textKey) const {
        TalkDialog* talk = TalkDialog::Create("cammander", textKey, textKey);
        talk->setAnchorPoint({0, 0});
        scene->addChild(talk);
        return talk;
    }

    std::vector<std::string> talkKeys() const {
        std::vector<std::string> keys;
        for (const TalkDialog* talk : testsupport::talksOn(*scene)) keys.push_back(talk->speaker + " " + talk->textKey);
        return keys;
    }
};

TEST_F(HudSwapTalkTest, SwappingAtTheSwapStepReplacesTheTalkUpByTheNext) {
    game->talkDialog = openTalk("guide_16");
    hud->swapGun(nullptr);
    EXPECT_EQ(talkKeys(), std::vector<std::string>{"cammander guide_16"});
    // The old talk is still up right after the swap. The extra 0.05 s carries the clock past the
    // end of the slide.
    stepSeconds(TalkDialog::kSlideSeconds + 0.05f);
    EXPECT_EQ(talkKeys(), std::vector<std::string>{"cammander guide_171"});
    ASSERT_NE(game->talkDialog, nullptr);
    EXPECT_EQ(game->talkDialog->textKey, "guide_171");
    EXPECT_EQ(game->talkDialog->voiceKey, "guide_7");
    EXPECT_EQ(game->talkDialog->getParent(), scene);
}

TEST_F(HudSwapTalkTest, WithoutATalkUpTheSwapOpensNone) {
    hud->swapGun(nullptr);
    stepSeconds(1);
    EXPECT_TRUE(talkKeys().empty());
    EXPECT_EQ(game->talkDialog, nullptr);
}

// Calls the close handler directly. No talk reaches the scene in these match types, so the game's
// pointer must stay null.
TEST_F(HudSwapTalkTest, OutsideTheCampaignTheNextTalkLeavesNoPointerBehind) {
    for (const int type : {MatchSettings::arenaMatch, MatchSettings::chatDuel}) {
        MatchSettings::matchType = type;
        game->talkDialog = nullptr;
        hud->onSwapTalkClosed();
        EXPECT_EQ(game->talkDialog, nullptr) << type;
        EXPECT_TRUE(talkKeys().empty()) << type;
    }
}

TEST_F(HudSwapTalkTest, OutsideTheCampaignAStoryTalkGivesTheTalkFreeFlagBack) {
    for (const int type : {MatchSettings::arenaMatch, MatchSettings::chatDuel}) {
        MatchSettings::matchType = type;
        // Set afresh for each type, so a flag left false by one type cannot affect the next. The
        // campaign case below shows the opposite: a talk that does open keeps the flag taken.
        game->speechAllowed = true;
        player->status->openTalk("terr1", "enimytalk1", "enemy1");
        EXPECT_TRUE(game->speechAllowed) << type;
        EXPECT_TRUE(talkKeys().empty()) << type;
    }
    MatchSettings::matchType = MatchSettings::campaignMatch;
    player->status->openTalk("terr1", "enimytalk1", "enemy1");
    EXPECT_FALSE(game->speechAllowed);
    EXPECT_EQ(talkKeys(), std::vector<std::string>{"terr1 enimytalk1"});
}

} // namespace
