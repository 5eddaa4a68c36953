/*
 * Drives SkillButton through its cycle: a press asks a gate, runs an action, and starts a cooldown
 * that covers and disables the button until the time is up. show() builds a button whose listeners
 * count into gateCalls and actions, and press() sends a real tap through the input injector. Time
 * moves either with stepSeconds or by calling countDown by hand. The tests read the cover, timer,
 * label and scheduler state to tell a ready button from a cooling one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolkitImages.h"
#include "WidgetImages.h"
#include "engine/InputInjector.h"
#include "frontend/toolkit/SkillButton.h"

namespace {

constexpr const char* kNormal = "skill/normal.png";
constexpr const char* kPressed = "skill/pressed.png";
constexpr const char* kMask = "skill/mask.png";

class SkillButtonTest : public testsupport::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        addPicture(kNormal, 60, 60);
        addPicture(kPressed, 60, 60);
        addPicture(kMask, 90, 90);
    }

    // Two gates and two actions are registered on purpose. The second gate refuses and the second
    // action adds 100, so a successful press with actions at 1 proves that only the first of each
    // is used.
    SkillButton* show(float cooldown, bool allowed = true) {
        SkillButton* button = SkillButton::create(kNormal, kPressed, kMask, cooldown);
        button->setPosition(300, 200);
        button->canClick([this, allowed] {
            ++gateCalls;
            return allowed;
        });
        button->canClick([] { return false; });
        button->skillAction([this] { ++actions; });
        button->skillAction([this] { actions += 100; });
        scene->addChild(button);
        return button;
    }

    static bool press(const SkillButton& button) { return engine::InputInjector::shared().tapNode(button.getButton()); }

    // The cover, timer and label must agree. A state with only some of them visible fails both
    // this check and coolingDownHidden.
    static bool coolingDownShown(const SkillButton& button) {
        return button.getMaskSprite()->isVisible() && button.getProgressTimer()->isVisible() &&
               button.getLabel()->isVisible();
    }
    static bool coolingDownHidden(const SkillButton& button) {
        return !button.getMaskSprite()->isVisible() && !button.getProgressTimer()->isVisible() &&
               !button.getLabel()->isVisible();
    }

    int gateCalls = 0;
    int actions = 0;
};

TEST_F(SkillButtonTest, IsBuiltReadyWithItsCoverTimerAndLabelHiddenInTheirLayers) {
    SkillButton* button = show(2.5f);
    EXPECT_FLOAT_EQ(button->getCDTime(), 2.5f);
    // Before any press the time left already equals the full cooldown.
    EXPECT_FLOAT_EQ(button->getTimeLeft(), 2.5f);
    EXPECT_TRUE(button->getButton()->isEnabled());
    EXPECT_TRUE(coolingDownHidden(*button));

    // Higher z orders draw later, so the cover lies over the button, the timer over the cover and
    // the label on top.
    const std::pair<engine::Node*, int> layers[] = {{button->getButton(), -100},
                                                    {button->getMaskSprite(), 0},
                                                    {button->getProgressTimer(), 100},
                                                    {button->getLabel(), 200}};
    for (const auto& [node, z] : layers) {
        EXPECT_EQ(node->getParent(), button) << z;
        EXPECT_EQ(node->getLocalZOrder(), z);
        EXPECT_EQ(node->getPosition(), engine::Vec2(0, 0)) << z;
    }
    EXPECT_TRUE(testsupport::ToolkitImages::shows(*button->getMaskSprite(), kMask));
    EXPECT_TRUE(testsupport::ToolkitImages::shows(*button->getProgressTimer()->getSprite(), kNormal));
    EXPECT_EQ(button->getProgressTimer()->getType(), engine::ProgressTimer::Type::Radial);
    EXPECT_FLOAT_EQ(button->getLabel()->getSystemFontSize(), 30);
    EXPECT_EQ(button->getLabel()->getColor(), (engine::Color3B{255, 0, 0}));
}

TEST_F(SkillButtonTest, ACoverOfTheButtonsOwnPictureIsThatPictureDarkened) {
    // The same picture is passed for the normal state and the cover. The button then tints the
    // cover black at opacity 100 of 255, so that it can be told from the picture under it.
    SkillButton* button = SkillButton::create(kNormal, kPressed, kNormal, 1);
    EXPECT_TRUE(testsupport::ToolkitImages::shows(*button->getMaskSprite(), kNormal));
    EXPECT_EQ(button->getMaskSprite()->getColor(), engine::Color3B::BLACK);
    EXPECT_EQ(button->getMaskSprite()->getOpacity(), 100);
    // The label is 20 here with a 60 x 60 cover, against 30 in the test above with a 90 x 90 one.
    EXPECT_FLOAT_EQ(button->getLabel()->getSystemFontSize(), 20);
}

TEST_F(SkillButtonTest, APressTheGateAllowsRunsTheFirstActionAndStartsTheCooldown) {
    SkillButton* button = show(1);
    ASSERT_TRUE(press(*button));
    EXPECT_EQ(gateCalls, 1);
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(button->getButton()->isEnabled());
    EXPECT_TRUE(coolingDownShown(*button));
    EXPECT_TRUE(button->isScheduled(&SkillButton::countDown));

    // The disabled button takes no second press.
    press(*button);
    EXPECT_EQ(gateCalls, 1);
    EXPECT_EQ(actions, 1);
}

TEST_F(SkillButtonTest, ARefusedPressChangesNothing) {
    SkillButton* button = show(1, false);
    // The tap does reach the gate, as gateCalls shows, but the refusal leaves the button enabled
    // and no countdown scheduled.
    press(*button);
    EXPECT_EQ(gateCalls, 1);
    EXPECT_EQ(actions, 0);
    EXPECT_TRUE(button->getButton()->isEnabled());
    EXPECT_TRUE(coolingDownHidden(*button));
    EXPECT_FALSE(button->isScheduled(&SkillButton::countDown));
}

TEST_F(SkillButtonTest, TheLabelCountsDownInTenthsAndTheTimerFillsOverTheCooldown) {
    SkillButton* button = show(2);
    press(*button);
    // With the scheduled countdown removed, only the calls below change the label, which makes the
    // texts independent of frame timing: 2 becomes 1.9, 1.8, then 1.7.
    button->unschedule(&SkillButton::countDown);
    const std::vector<std::string> texts = {"1.9", "1.8", "1.7"};
    for (const std::string& text : texts) {
        button->countDown(SkillButton::kStep);
        EXPECT_EQ(button->getLabel()->getString(), text);
    }
    // The radial timer advances on its own and not through countDown, so it still runs here. One
    // second of a two second cooldown gives about 50 percent.
    stepSeconds(1);
    EXPECT_NEAR(button->getProgressTimer()->getPercentage(), 50, 2);
}

TEST_F(SkillButtonTest, AfterTheCooldownTheButtonIsReadyAgain) {
    SkillButton* button = show(1);
    press(*button);
    stepSeconds(0.5f);
    EXPECT_FALSE(button->getButton()->isEnabled());
    EXPECT_LT(button->getTimeLeft(), 1);
    // The total is now 1.1 s, just past the one second cooldown.
    stepSeconds(0.6f);
    EXPECT_TRUE(button->getButton()->isEnabled());
    EXPECT_TRUE(coolingDownHidden(*button));
    EXPECT_FLOAT_EQ(button->getProgressTimer()->getPercentage(), 0);
    // The time left goes back to the full cooldown, ready for the next press, rather than staying
    // at 0.
    EXPECT_FLOAT_EQ(button->getTimeLeft(), 1);
    EXPECT_FALSE(button->isScheduled(&SkillButton::countDown));

    press(*button);
    // One action for each of the two presses; a cooldown that left state behind would block the
    // second.
    EXPECT_EQ(actions, 2);
}

TEST_F(SkillButtonTest, EmptyListenersAreNotAddedAndAPressWithoutListenersStillCoolsDown) {
    SkillButton* button = SkillButton::create(kNormal, kPressed, kMask, 1);
    // Empty listeners must be dropped when they are added, as calling one during the press would
    // fail. With no gate at all the press counts as allowed, so the button still goes into its
    // cooldown.
    button->canClick({});
    button->skillAction({});
    button->setPosition(300, 200);
    scene->addChild(button);
    press(*button);
    EXPECT_FALSE(button->getButton()->isEnabled());
}

} // namespace
