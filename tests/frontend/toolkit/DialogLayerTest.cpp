/*
 * Covers the yes/no dialog: its text, layout, sounds, listeners and the way it blocks touches. The
 * tests build a dialog from a text key or a literal string, show it on the scene and press its
 * buttons through the input injector, so a press takes the same route as a real touch. Pressing
 * either button plays a click, calls the first listener of that button if there is one and removes
 * the dialog. Tests that look at the dialog after it closes hold it in a RefPtr, since the scene's
 * reference is gone by then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "ToolkitImages.h"
#include "core/UT.h"
#include "core/ZOrder.h"
#include "engine/AudioEngine.h"
#include "engine/InputInjector.h"
#include "engine/Label.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "frontend/toolkit/DialogLayer.h"

namespace {

class DialogLayerTest : public testsupport::ToolkitFixture {
protected:
    // Appearing plays a warning sound, so the recorded calls are cleared here and the tests see
    // just the sounds of the press that follows.
    DialogLayer* show(DialogLayer* dialog) {
        scene->addChild(dialog, ZOrder::kDialog);
        step();
        engine::AudioEngine::getInstance()->recording()->clearCalls();
        return dialog;
    }

    // Finds the button by name at any depth, because it sits on the panel and not on the dialog
    // itself. The function returns void as the ASSERT macros require.
    static void press(const DialogLayer& dialog, const std::string& button) {
        engine::Node* node = dialog.findDescendantByName(button);
        ASSERT_NE(node, nullptr) << button;
        ASSERT_TRUE(engine::InputInjector::shared().tapNode(node)) << button;
    }
};

TEST_F(DialogLayerTest, ShowsTheTextOfItsKeyAndWarns) {
    DialogLayer* dialog = DialogLayer::Create("catwordLaw");
    // Added by hand instead of through show(), which would wipe the warning sound this test is
    // about.
    scene->addChild(dialog, ZOrder::kDialog);
    step();

    engine::Label* label = findLabel(dialog);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), UT::getConfStr("word", "catwordLaw"));
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), 20);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"sound/UI/warning.mp3"});
}

// On the 854 x 480 window.
TEST_F(DialogLayerTest, BackdropPanelTextAndButtonsSitAtTheirPlaces) {
    DialogLayer* dialog = show(DialogLayer::CreateStr("Sell it?"));
    // Child order is draw order: the backdrop first, the panel over it. The casts below rely on
    // these two positions.
    ASSERT_EQ(dialog->getChildrenCount(), 2u);
    auto* backdrop = dynamic_cast<engine::Sprite*>(dialog->getChildren()[0]);
    auto* panel = dynamic_cast<engine::Sprite*>(dialog->getChildren()[1]);
    ASSERT_NE(backdrop, nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(testsupport::ToolkitImages::shows(*backdrop, "ui/public/public_mask.png"));
    EXPECT_FLOAT_EQ(backdrop->getScaleX(), 20);
    EXPECT_FLOAT_EQ(backdrop->getScaleY(), 20);
    EXPECT_TRUE(testsupport::ToolkitImages::shows(*panel, "ui/dialog/bg.png"));

    struct Place {
        const char* what;
        engine::Node* node;
        engine::Node* parent;
        float x, y;
    };
    // Backdrop and panel are centred in window coordinates, 854 / 2 = 427 and 480 / 2 = 240. Text
    // and buttons are placed relative to the panel, which is why the parent is checked along with
    // the position.
    const Place places[] = {
        {"backdrop", backdrop, dialog, 427, 240},
        {"panel", panel, dialog, 427, 240},
        {"text", findLabel(panel), panel, 224, 128},
        {"confirm", dialog->findDescendantByName("confirm"), panel, -1, -1},
        {"quit", dialog->findDescendantByName("quit"), panel, 227, -1},
    };
    for (const Place& place : places) {
        ASSERT_NE(place.node, nullptr) << place.what;
        EXPECT_EQ(place.node->getParent(), place.parent) << place.what;
        EXPECT_FLOAT_EQ(place.node->getPosition().x, place.x) << place.what;
        EXPECT_FLOAT_EQ(place.node->getPosition().y, place.y) << place.what;
    }
    // With the anchor at 0, 0 the positions above are the buttons' lower left corners; a centred
    // anchor would shift them by half their size.
    for (const char* button : {"confirm", "quit"}) {
        const engine::Vec2 anchor = dialog->findDescendantByName(button)->getAnchorPoint();
        EXPECT_FLOAT_EQ(anchor.x, 0) << button;
        EXPECT_FLOAT_EQ(anchor.y, 0) << button;
    }
}

// A key without an entry falls back to the key itself, so a missing text is visible on screen
// instead of blank. CreateStr skips the lookup altogether.
TEST_F(DialogLayerTest, MissingKeyShowsTheKey) {
    EXPECT_EQ(DialogLayer::Create("no_such_key")->getText(), "no_such_key");
    EXPECT_EQ(DialogLayer::CreateStr("Sell it?")->getText(), "Sell it?");
}

// Listeners are kept in order but just the first one is called, with the dialog itself as
// argument. The quit listener is there to show that the two buttons do not share a list.
TEST_F(DialogLayerTest, ConfirmRunsOnlyTheFirstListenerAndCloses) {
    engine::RefPtr<DialogLayer> dialog(DialogLayer::CreateStr("Sell it?"));
    std::vector<std::string> called;
    DialogLayer* seen = nullptr;
    dialog->addConfirmListen([&](DialogLayer* d) {
        called.push_back("first");
        seen = d;
    });
    dialog->addConfirmListen([&](DialogLayer*) { called.push_back("second"); });
    dialog->addQuitListen([&](DialogLayer*) { called.push_back("quit"); });
    show(dialog.get());

    press(*dialog, "confirm");
    EXPECT_EQ(called, std::vector<std::string>{"first"});
    EXPECT_EQ(seen, dialog.get());
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"sound/UI/click.mp3"});
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_FALSE(dialog->isRunning());
}

// Mirrors the confirm test for the other button, so both lists follow the same first-listener
// rule.
TEST_F(DialogLayerTest, QuitRunsOnlyTheFirstQuitListenerAndCloses) {
    engine::RefPtr<DialogLayer> dialog(DialogLayer::CreateStr("Leave?"));
    std::vector<std::string> called;
    dialog->addConfirmListen([&](DialogLayer*) { called.push_back("confirm"); });
    dialog->addQuitListen([&](DialogLayer*) { called.push_back("quit1"); });
    dialog->addQuitListen([&](DialogLayer*) { called.push_back("quit2"); });
    show(dialog.get());

    press(*dialog, "quit");
    EXPECT_EQ(called, std::vector<std::string>{"quit1"});
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"sound/UI/click.mp3"});
    EXPECT_EQ(dialog->getParent(), nullptr);
}

// Each button needs its own dialog, because the first press already closes it. An empty listener
// list must be checked before its first entry is called.
TEST_F(DialogLayerTest, ButtonsWithoutListenersOnlyClickAndClose) {
    for (const char* button : {"confirm", "quit"}) {
        engine::RefPtr<DialogLayer> dialog(DialogLayer::CreateStr("Nothing to do"));
        show(dialog.get());
        press(*dialog, button);
        EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"sound/UI/click.mp3"}) << button;
        EXPECT_EQ(dialog->getParent(), nullptr) << button;
    }
}

// No RefPtr here, unlike in the tests above: the listener drops the scene's reference while the
// press is still being handled. The dialog's own closing step then finds it already removed and
// must cope, and the extra step() runs a frame to bring out any late use.
TEST_F(DialogLayerTest, ListenerThatRemovesTheDialogItselfIsSafe) {
    int calls = 0;
    DialogLayer* dialog = DialogLayer::CreateStr("Close me");
    dialog->addConfirmListen([&](DialogLayer* d) {
        ++calls;
        d->removeFromParent();
    });
    show(dialog);
    press(*dialog, "confirm");
    step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(DialogLayerTest, SwallowsTouchesToNodesBelowUntilClosed) {
    // The returned pointer refers to a live counter on a node below the dialog, so it can be read
    // again after each tap.
    int* touchesBelow = addTouchCounter();
    int confirmed = 0;
    DialogLayer* dialog = DialogLayer::CreateStr("Sure?");
    dialog->addConfirmListen([&](DialogLayer*) { ++confirmed; });
    show(dialog);

    // Two taps near opposite corners of the window, away from the buttons. The dialog must swallow
    // them without taking them as an answer or closing.
    engine::InputInjector::shared().tapWorld({20, 20});
    engine::InputInjector::shared().tapWorld({830, 460});
    EXPECT_EQ(*touchesBelow, 0);
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(dialog->getParent(), scene);

    press(*dialog, "confirm");
    EXPECT_EQ(confirmed, 1);
    step();
    // The same point as before now reaches the node below, which shows that the dialog was what
    // blocked it and that closing ends the block.
    engine::InputInjector::shared().tapWorld({20, 20});
    EXPECT_EQ(*touchesBelow, 1);
}

} // namespace
