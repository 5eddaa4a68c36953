/*
 * Types into text boxes through simulated taps and keyboard input and checks both the text that is
 * kept and the callbacks sent for it. A fixture places a 350 x 40 box in the scene with a delegate
 * that logs callbacks as strings, so the order and content of a whole session can be compared at
 * once. The typing helper opens editing on its own when needed, then feeds characters one by one,
 * so a begin entry precedes the changes. Limits and deletions work on characters and not on bytes,
 * which the multi-byte cases check.
 */
#include "engine/ui/EditBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/InputInjector.h"
#include "engine/Log.h"
#include "engine/Scale9Sprite.h"
#include "engine/ui/EditBoxTyping.h"

namespace {

using engine::InputInjector;
using engine::Scale9Sprite;
using engine::Size;
using engine::ui::EditBox;
using engine::ui::EditBoxDelegate;
using engine::ui::EditBoxTyping;

// Writes down every callback with the text the box holds at that moment.
class RecordingDelegate : public EditBoxDelegate {
public:
    void editBoxEditingDidBegin(EditBox* box) override { heard.push_back("begin:" + box->getText()); }
    void editBoxEditingDidEnd(EditBox* box) override { heard.push_back("end:" + box->getText()); }
    // Logs the text handed to the callback, where the other three ask the box for it.
    void editBoxTextChanged(EditBox*, const std::string& text) override { heard.push_back("changed:" + text); }
    void editBoxReturn(EditBox* box) override { heard.push_back("return:" + box->getText()); }

    std::vector<std::string> heard;
};

class EditBoxTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        box = EditBox::create(Size(350, 40), Scale9Sprite::create(), Scale9Sprite::create());
        box->setPosition(400, 240);
        // The box is given only the delegate's address. The delegate is a fixture member so that
        // it outlives the test body.
        box->setDelegate(&delegate);
        scene->addChild(box);
    }

    EditBox* box = nullptr;
    RecordingDelegate delegate;
};

TEST_F(EditBoxTest, TapBeginsEditing) {
    EXPECT_FALSE(box->isEditing());
    ASSERT_TRUE(InputInjector::shared().tapNode(box));
    EXPECT_TRUE(box->isEditing());
    // Nothing follows the colon because the box is still empty when editing begins.
    EXPECT_EQ(delegate.heard, (std::vector<std::string>{"begin:"}));
}

TEST_F(EditBoxTest, DelegateHearsBeginEachEditReturnThenEnd) {
    ASSERT_TRUE(EditBoxTyping::type(box, "ab"));
    ASSERT_TRUE(EditBoxTyping::backspace(box));
    ASSERT_TRUE(EditBoxTyping::submit(box));
    EXPECT_FALSE(box->isEditing());
    // Typing "ab" sends two changes, one per character, and the backspace a third. Return comes
    // before end, so a delegate sees the submission while the session is still open.
    EXPECT_EQ(delegate.heard, (std::vector<std::string>{"begin:", "changed:a", "changed:ab", "changed:a", "return:a",
                                                         "end:a"}));
    // The first submit closed the session, so a second one has nothing to act on and reports
    // false.
    EXPECT_FALSE(EditBoxTyping::submit(box));
}

TEST_F(EditBoxTest, MaxLengthCountsCodePoints) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    // The limit is 5 in each case. The last literal is split after \x80 because a hex escape runs
    // on through following hex digits and would swallow the "c", "d", "e" and "f".
    for (const Case& c : {Case{"hello world", "hello"}, Case{"héllo wörld", "héllo"},
                          Case{"\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C\xE5\x95\x8A\xE5\x93\x88",
                               "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C\xE5\x95\x8A"},
                          Case{"ab\xF0\x9F\x98\x80" "cdef", "ab\xF0\x9F\x98\x80" "cd"}}) {
        SCOPED_TRACE(c.typed);
        box->setText("");
        box->setMaxLength(5);
        // Closing the keyboard may log an end entry from the previous pass, so it comes before the
        // log is cleared. It also makes the next typing start with a fresh begin, which the count
        // of 6 includes.
        box->closeKeyboard();
        delegate.heard.clear();
        EditBoxTyping::type(box, c.typed);
        EXPECT_EQ(box->getText(), c.kept);
        // Begin, then one change per accepted character and none for the dropped ones.
        EXPECT_EQ(delegate.heard.size(), 6u);
    }
}

TEST_F(EditBoxTest, SetTextIsCutAtACodePointBoundary) {
    box->setMaxLength(3);
    box->setText("h\xC3\xA9llo");
    // Three characters are four bytes here, since the second takes two. A cut by bytes would have
    // lost the "l".
    EXPECT_EQ(box->getText(), "h\xC3\xA9l");
    // Lowering the limit shortens text already in the box, without another setText.
    box->setMaxLength(2);
    EXPECT_EQ(box->getText(), "h\xC3\xA9");
    // A limit of 0 means unlimited, not empty.
    box->setMaxLength(0);
    box->setText("no limit at all");
    EXPECT_EQ(box->getText(), "no limit at all");
    // Changes made by code are silent. The delegate hears only about edits from the keyboard.
    EXPECT_TRUE(delegate.heard.empty());
}

TEST_F(EditBoxTest, BrokenUtf8IsCountedAndCutSafely) {
    box->setMaxLength(2);
    EditBoxTyping::type(box, "\xC3\xFF\x80xyz");
    // Three malformed bytes fit a limit of 2, so a byte is not simply counted as a character, and
    // "x" is the first to be refused. The bytes that are kept stay unchanged.
    EXPECT_EQ(box->getText(), "\xC3\xFF\x80");
}

TEST_F(EditBoxTest, SingleLineDropsLineBreaks) {
    box->setInputMode(EditBox::InputMode::SINGLE_LINE);
    EditBoxTyping::type(box, "a\nb\r\n");
    EXPECT_EQ(box->getText(), "ab");
    // A dropped line break sends no change either, so five typed characters give only two change
    // entries.
    EXPECT_EQ(delegate.heard, (std::vector<std::string>{"begin:", "changed:a", "changed:ab"}));
}

TEST_F(EditBoxTest, AnyModeKeepsLineBreaks) {
    box->setInputMode(EditBox::InputMode::ANY);
    EditBoxTyping::type(box, "a\nb");
    EXPECT_EQ(box->getText(), "a\nb");
}

TEST_F(EditBoxTest, BackspaceRemovesAWholeCharacter) {
    EditBoxTyping::type(box, "a\xE4\xBD\xA0");
    // One backspace takes off all three bytes of the last character, leaving no broken remainder.
    EditBoxTyping::backspace(box);
    EXPECT_EQ(box->getText(), "a");
    // Asking for more deletions than there are characters stops at the empty text.
    EditBoxTyping::backspace(box, 5);
    EXPECT_EQ(box->getText(), "");
}

TEST_F(EditBoxTest, DisabledBoxCannotBeEdited) {
    box->setEnabled(false);
    InputInjector::shared().tapNode(box);
    EXPECT_FALSE(box->isEditing());
    // Typing reports failure when editing cannot be opened. A null box gets the same answer.
    EXPECT_FALSE(EditBoxTyping::type(box, "abc"));
    EXPECT_EQ(box->getText(), "");
    EXPECT_TRUE(delegate.heard.empty());
    EXPECT_FALSE(EditBoxTyping::type(nullptr, "abc"));
}

TEST_F(EditBoxTest, DisablingWhileEditingEndsEditing) {
    EditBoxTyping::type(box, "x");
    box->setEnabled(false);
    EXPECT_FALSE(box->isEditing());
    // Disabling closes the session as a normal end would, with the text typed so far still in
    // place.
    EXPECT_EQ(delegate.heard.back(), "end:x");
}

TEST_F(EditBoxTest, InputWithoutEditingIsIgnored) {
    // These calls go straight to the box and skip the helper, which would have opened editing
    // first.
    box->insertText("abc");
    box->deleteBackward();
    box->pressReturn();
    EXPECT_EQ(box->getText(), "");
    EXPECT_TRUE(delegate.heard.empty());
}

TEST_F(EditBoxTest, LabelShowsPlaceholderUntilThereIsText) {
    box->setPlaceHolder("Your name");
    box->setPlaceholderFontColor(engine::Color3B::GRAY);
    box->setFontColor(engine::Color3B::BLACK);
    EXPECT_EQ(box->getPlaceHolder(), "Your name");
    EXPECT_TRUE(box->getPlaceholderLabel()->isVisible());
    EXPECT_EQ(box->getPlaceholderLabel()->getString(), "Your name");
    // Exactly one of the two labels is visible at a time, chosen by whether the box holds text.
    EXPECT_FALSE(box->getTextLabel()->isVisible());

    box->setText("Ann");
    EXPECT_FALSE(box->getPlaceholderLabel()->isVisible());
    EXPECT_TRUE(box->getTextLabel()->isVisible());
    EXPECT_EQ(box->getTextLabel()->getString(), "Ann");
    EXPECT_EQ(box->getTextLabel()->getTextColor(), engine::Color4B::BLACK);
}

TEST_F(EditBoxTest, PasswordShowsOneStarPerCharacter) {
    box->setInputFlag(EditBox::InputFlag::PASSWORD);
    box->setText("p\xC3\xA4ss");
    EXPECT_EQ(box->getText(), "p\xC3\xA4ss");
    // Five bytes but four characters, so four stars. Only the label is masked, and getText still
    // returns the real text.
    EXPECT_EQ(box->getTextLabel()->getString(), "****");
}

TEST_F(EditBoxTest, DelegateMayEndEditingWhileTyping) {
    // Closes the keyboard from inside the change callback, so editing ends while the helper is
    // still partway through "abc". The "b" and "c" that follow must be ignored.
    struct Stopper : RecordingDelegate {
        void editBoxTextChanged(EditBox* box, const std::string& text) override {
            RecordingDelegate::editBoxTextChanged(box, text);
            box->closeKeyboard();
        }
    } stopper;
    box->setDelegate(&stopper);
    EditBoxTyping::type(box, "abc");
    EXPECT_EQ(box->getText(), "a");
}

TEST_F(EditBoxTest, MissingBackgroundStillGivesAWorkingBox) {
    std::vector<std::string> warnings;
    engine::Log::setSink([&](engine::LogLevel level, const std::string& text) {
        if (level == engine::LogLevel::Warning) warnings.push_back(text);
    });
    // This box is never added to the scene, so typing has to work off stage as well. The missing
    // image costs one warning and leaves the requested size alone.
    auto* fromFile = EditBox::create(Size(220, 35), "no/such/edit.png");
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getContentSize(), Size(220, 35));
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(EditBoxTyping::type(fromFile, "ok"));
    EXPECT_EQ(fromFile->getText(), "ok");
}

} // namespace
