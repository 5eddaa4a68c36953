/*
 * Drives the dialog that offers manual or automatic aim over a running battle. The fixture opens
 * three stages and starts a battle, putUp() adds the dialog to the game node, and press() taps one
 * of its buttons through the input injector. Results are read from what outlives the dialog: the
 * pause flag, the aimer, the HUD's fire controls and the shoot mode in memory and on disk. A
 * choice takes the dialog out of the tree, so a test that reads the dialog afterwards must hold
 * its own reference.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/HudFixture.h"
#include "ToolkitImages.h"
#include "battle/Aimer.h"
#include "battle/JoyFireLayer.h"
#include "battle/Joystick.h"
#include "core/gVar.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/InputInjector.h"
#include "engine/Sprite.h"
#include "engine/TestImages.h"
#include "frontend/toolkit/DialogMaxLvl.h"

namespace {

// The choice over a started battle, as the battle layer puts it up, with
// its pictures sized so its buttons can be tapped.
class DialogMaxLvlTest : public testsupport::HudFixture {
protected:
    // The pictures and the search path are in place before enterBattle(), and so before any test
    // builds the dialog from them.
    void SetUp() override {
        HudFixture::SetUp();
        for (const char* picture : {"ui/dialog/bg_mode.png", "ui/public/public_mask.png"})
            EXPECT_FALSE(images_.writePng(picture, 450, 260).empty()) << picture;
        for (const char* picture : {"ui/dialog/mode1.png", "ui/dialog/mode2.png"})
            EXPECT_FALSE(images_.writePng(picture, 150, 60).empty()) << picture;
        engine::FileUtils::getInstance()->addSearchPath(images_.pathOf(""), true);
        // The loop variable is a reference, so the assignment reaches the array itself and not a
        // copy.
        for (int& flag : gVar::game_conf) flag = 1;
        openStages(3);
        enterBattle();
    }

    // Resets every slot to -1 before pushing, so a second call replaces the stages of the first:
    // openStages(1) after the three of SetUp() leaves one entry, not four.
    static void openStages(int count) {
        gVar::stages.fill(-1);
        for (int stage = 0; stage < count; ++stage) gVar::push_stages(0);
    }

    // The dialog becomes a child of the same game it was created for, which is the child list
    // onBattle() searches.
    DialogMaxLvl* putUp() {
        choice = DialogMaxLvl::Create(game);
        choice->setAnchorPoint({0, 0});
        game->addChild(choice);
        return choice;
    }

    // A failed ASSERT here returns from press() only; the calling test carries on and reports its
    // own failures too. The dialog must still be alive, because the button is looked up by name
    // below it.
    void press(const std::string& button) const {
        engine::Node* node = choice->findDescendantByName(button);
        ASSERT_NE(node, nullptr) << button;
        ASSERT_TRUE(engine::InputInjector::shared().tapNode(node)) << button;
    }

    // Compares pointers and never reads through choice, so it may be asked after the dialog has
    // closed and been released.
    bool onBattle() const {
        for (engine::Node* child : game->getChildren())
            if (child == choice) return true;
        return false;
    }

    // Looks the node up in the current HUD on each call, so it stays right after a new battle is
    // entered. Null when no child has the tag.
    engine::Node* hint() const { return hud->getChildByTag(Hud::kFirstStageHandTag); }

    // Counts matching calls still in the recording; a test that wants only the sounds of one step
    // clears the calls first.
    int uiSounds(const std::string& name) const {
        int count = 0;
        for (const engine::AudioCall& call : audio->calls())
            count += call.kind == engine::AudioCallKind::PlayEffect && call.path == "sound/UI/" + name + ".mp3";
        return count;
    }

    static bool shows(engine::Node* node, const std::string& picture) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite && testsupport::ToolkitImages::shows(*sprite, picture);
    }

    // Not owned. putUp() overwrites it each time, and a closed dialog may leave it dangling.
    DialogMaxLvl* choice = nullptr;
    testsupport::TempImageDir images_;
};

TEST_F(DialogMaxLvlTest, ItPausesTheBattleBehindItsTwoChoicesAndWarns) {
    audio->clearCalls();
    putUp();
    EXPECT_TRUE(game->paused);
    EXPECT_EQ(uiSounds("warning"), 1);
    // An ASSERT, because the next lines index both children. The backdrop must come first and the
    // panel second.
    ASSERT_EQ(choice->getChildrenCount(), 2u);
    engine::Node* backdrop = choice->getChildren()[0];
    engine::Node* panel = choice->getChildren()[1];
    EXPECT_TRUE(shows(backdrop, "ui/public/public_mask.png"));
    EXPECT_FLOAT_EQ(backdrop->getScaleX(), 20);
    EXPECT_TRUE(shows(panel, "ui/dialog/bg_mode.png"));
    EXPECT_FLOAT_EQ(panel->getPositionX(), 427);
    EXPECT_FLOAT_EQ(panel->getPositionY(), 240);
    const struct {
        const char* name;
        const char* picture;
        float x, y;
    } buttons[] = {{"manual", "ui/dialog/mode1.png", 44, -18}, {"automatic", "ui/dialog/mode2.png", 249, -18}};
    for (const auto& button : buttons) {
        engine::Node* node = choice->findDescendantByName(button.name);
        ASSERT_NE(node, nullptr) << button.name;
        EXPECT_EQ(node->getParent(), panel) << button.name;
        // With the anchor's x at 0 the x positions are left edges: a picture 150 wide at 44 ends
        // at 194, which leaves 55 before the second button at 249.
        EXPECT_FLOAT_EQ(node->getAnchorPoint().x, 0) << button.name;
        EXPECT_FLOAT_EQ(node->getPositionX(), button.x) << button.name;
        EXPECT_FLOAT_EQ(node->getPositionY(), button.y) << button.name;
    }
}

TEST_F(DialogMaxLvlTest, ManualAimShowsTheFireAreaResumesAndSavesTheMode) {
    // Mode and aim target start at values other than the expected ones, so the checks below can
    // pass only if the choice changed them.
    game->aimer->mode = 0;
    game->aimTarget = {10, 10};
    putUp();
    press("manual");
    EXPECT_FALSE(onBattle());
    EXPECT_FALSE(game->paused);
    EXPECT_EQ(game->aimTarget, engine::Vec2(-150, 15));
    EXPECT_EQ(game->aimer->mode, 1);
    EXPECT_TRUE(hud->fireLayer->isVisible());
    EXPECT_FALSE(hud->fireStick->isVisible());
    EXPECT_TRUE(shows(hud->shotModeItem->getNormalImage(), "fight/shot_manual.png"));
    EXPECT_EQ(gVar::shootMode, 1);
    // Checked apart from gVar::shootMode, because a mode changed in memory alone would be lost
    // with the process.
    EXPECT_EQ(storedOnDisk("shootMode"), "1");
}

TEST_F(DialogMaxLvlTest, AutomaticAimShowsTheFireStickAndLeavesTheAimTarget) {
    game->aimer->mode = 1;
    // Starts from manual in both the aimer and the saved mode, so that each 0 expected below is a
    // real change.
    gVar::selectMode(1);
    game->aimTarget = {10, 10};
    putUp();
    press("automatic");
    EXPECT_FALSE(onBattle());
    EXPECT_FALSE(game->paused);
    // Only the manual choice moves the aim target; here it keeps the value set before the dialog
    // opened.
    EXPECT_EQ(game->aimTarget, engine::Vec2(10, 10));
    EXPECT_EQ(game->aimer->mode, 0);
    EXPECT_FALSE(hud->fireLayer->isVisible());
    EXPECT_TRUE(hud->fireStick->isVisible());
    EXPECT_TRUE(shows(hud->shotModeItem->getNormalImage(), "fight/shot_auto.png"));
    EXPECT_EQ(gVar::shootMode, 0);
    EXPECT_EQ(storedOnDisk("shootMode"), "0");
}

TEST_F(DialogMaxLvlTest, TheHintFollowsTheChoiceOnTheVeryFirstStageOnly) {
    for (const int open : {1, 3}) {
        openStages(open);
        // The old battle is taken down and a new one entered, so that the HUD is built for the
        // number of stages just opened.
        game->removeFromParent();
        enterBattle();
        // Later stages have no hint of their own: one put there stays as it is.
        if (open != 1) hud->addChild(engine::Sprite::create(), 0, Hud::kFirstStageHandTag);
        for (const char* button : {"manual", "automatic"}) {
            ASSERT_NE(hint(), nullptr);
            // Made visible before each choice, so the result of the previous button cannot carry
            // over.
            hint()->setVisible(true);
            putUp();
            press(button);
            const bool manual = std::string(button) == "manual";
            // With one stage open, manual leaves the hint visible and automatic hides it. With
            // three open the left side is true for both buttons, so the hint must stay visible.
            EXPECT_EQ(hint()->isVisible(), open != 1 || manual) << open << " " << button;
        }
    }
}

TEST_F(DialogMaxLvlTest, NothingUnderItTakesATouchUntilAChoiceIsMade) {
    int touchesBelow = 0;
    engine::Node* below = engine::Node::create();
    scene->addChild(below, -1);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The count is at least 1 after the increment, so the listener claims each touch that reaches
    // it.
    listener->onTouchBegan = [&touchesBelow](engine::Touch*, engine::Event*) { return ++touchesBelow > 0; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, below);
    // A control tap without the dialog: it proves that the listener hears touches at this point,
    // without which the unchanged count below would mean nothing.
    engine::InputInjector::shared().tapWorld({5, 5});
    ASSERT_EQ(touchesBelow, 1);
    putUp();
    engine::InputInjector::shared().tapWorld({5, 5});
    EXPECT_EQ(touchesBelow, 1);
    // The tap hit neither button, so the dialog is still up and the battle still paused.
    EXPECT_TRUE(onBattle());
    EXPECT_TRUE(game->paused);
}

TEST_F(DialogMaxLvlTest, WithoutABattleAChoiceOnlyClosesIt) {
    gVar::selectMode(1);
    // The reference keeps the dialog alive once the tap has removed it from the scene, so its
    // parent can still be read.
    const engine::RefPtr<DialogMaxLvl> held(DialogMaxLvl::Create(nullptr));
    choice = held.get();
    scene->addChild(choice);
    press("automatic");
    EXPECT_EQ(choice->getParent(), nullptr);
    // Automatic would have stored 0; the mode set at the start stays because there is no game to
    // apply the choice to.
    EXPECT_EQ(gVar::shootMode, 1);
}

} // namespace
