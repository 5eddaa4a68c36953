/*
 * Puts the update notice into a live scene, presses its buttons with injected taps, and reads back
 * label geometry, recorded sounds and the dialog's parent. The notice takes its text and address
 * from static fields, which SetUp fills before show() creates a dialog. The tests that judge a
 * button's sound clear the recording after show(), because opening already plays a warning.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "InventoryImages.h"
#include "ToolkitFixture.h"
#include "core/ZOrder.h"
#include "engine/AudioEngine.h"
#include "engine/InputInjector.h"
#include "engine/Label.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Ref.h"
#include "frontend/toolkit/DialogTipUpdate.h"

namespace {

class DialogTipUpdateTest : public testsupport::ToolkitFixture {
protected:
    void SetUp() override {
        ToolkitFixture::SetUp();
        // Held in an optional so the pictures are built after the base SetUp and dropped before
        // the base TearDown.
        images_.emplace(std::initializer_list<testsupport::InventoryImages::Picture>{
            {"ui/dialog/bg_update.png", 450, 260},
            {"ui/dialog/download.png", 224, 60},
            {"ui/dialog/downloaded.png", 224, 60},
        });
        DialogTipUpdate::newVersion = "Version 2 is out";
        DialogTipUpdate::newVersionUrl = "http://example.invalid/app";
    }
    void TearDown() override {
        // Static strings outlive the fixture, so without this the text would leak into whichever
        // test runs next.
        DialogTipUpdate::newVersion.clear();
        DialogTipUpdate::newVersionUrl.clear();
        images_.reset();
        ToolkitFixture::TearDown();
    }

    DialogTipUpdate* show() {
        DialogTipUpdate* dialog = DialogTipUpdate::Create();
        scene->addChild(dialog, ZOrder::kDialog);
        step();
        return dialog;
    }

    static void clearSounds() { engine::AudioEngine::getInstance()->recording()->clearCalls(); }

    // A failed ASSERT leaves only this helper, not the calling test, which then carries on to its
    // own checks.
    static void press(const DialogTipUpdate& dialog, const std::string& button) {
        engine::Node* node = dialog.findDescendantByName(button);
        ASSERT_NE(node, nullptr) << button;
        ASSERT_TRUE(engine::InputInjector::shared().tapNode(node)) << button;
    }

private:
    std::optional<testsupport::InventoryImages> images_;
};

TEST_F(DialogTipUpdateTest, ShowsTheNewVersionTextInItsBoxAndWarns) {
    DialogTipUpdate* dialog = show();
    engine::Label* label = findLabel(dialog);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Version 2 is out");
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), 20);
    EXPECT_FLOAT_EQ(label->getDimensions().width, 240);
    EXPECT_FLOAT_EQ(label->getDimensions().height, 130);
    EXPECT_FLOAT_EQ(label->getPosition().x, 224);
    EXPECT_FLOAT_EQ(label->getPosition().y, 90);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"sound/UI/warning.mp3"});
}

TEST_F(DialogTipUpdateTest, DownloadCanBePressedAgainAndKeepsTheDialogOpen) {
    DialogTipUpdate* dialog = show();
    clearSounds();
    press(*dialog, "download");
    // The second tap shows that the first one neither closed the dialog nor disabled the button.
    press(*dialog, "download");
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"sound/UI/click.mp3", "sound/UI/click.mp3"}));
    EXPECT_EQ(dialog->getParent(), scene);
}

TEST_F(DialogTipUpdateTest, QuitClosesWithTheCloseSound) {
    // The reference keeps the dialog alive once it leaves the scene, so getParent() can still be
    // asked.
    engine::RefPtr<DialogTipUpdate> dialog(show());
    clearSounds();
    press(*dialog, "quit");
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"sound/UI/close.mp3"});
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(DialogTipUpdateTest, SwallowsTouchesWhileUp) {
    // Added before the dialog, so the counter lies beneath it.
    int* touchesBelow = addTouchCounter();
    show();
    engine::InputInjector::shared().tapWorld({20, 460});
    EXPECT_EQ(*touchesBelow, 0);
}

} // namespace
