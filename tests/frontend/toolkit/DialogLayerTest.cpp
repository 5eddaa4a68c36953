#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "engine/AudioEngine.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/InputInjector.h"
#include "engine/Label.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Ref.h"
#include "engine/TextureCache.h"
#include "frontend/toolkit/DialogLayer.h"

namespace {

constexpr int kDialogZ = 10002;

engine::Label* findLabel(engine::Node* node) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) return label;
    for (engine::Node* child : node->getChildren())
        if (engine::Label* label = findLabel(child)) return label;
    return nullptr;
}

// The dialog's pictures, so its buttons have a size to be tapped on.
class DialogImages {
public:
    DialogImages() : root_(std::filesystem::temp_directory_path() / ("dialog-images-" + std::to_string(::getpid()))) {
        write("ui/dialog/bg.png", 450, 260);
        for (const char* name : {"confirm", "confirmed", "quit", "quited"})
            write(std::string("ui/dialog/") + name + ".png", 224, 60);
        write("ui/public/public_mask.png", 8, 8);
    }
    ~DialogImages() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    DialogImages(const DialogImages&) = delete;
    DialogImages& operator=(const DialogImages&) = delete;

    std::string dir() const { return root_.string(); }

private:
    void write(const std::string& name, int width, int height) const {
        const std::filesystem::path path = root_ / name;
        std::filesystem::create_directories(path.parent_path());
        const std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4), 200);
        engine::Image image;
        ASSERT_TRUE(image.initWithRawData(rgba.data(), width, height));
        ASSERT_TRUE(image.saveToPNG(path.string()));
    }

    std::filesystem::path root_;
};

class DialogLayerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto* files = engine::FileUtils::getInstance();
        useGameAssets();
        files->addSearchPath(images_.dir(), true);
        for (int& flag : gVar::game_conf) flag = 1;
        engine::AudioEngine::getInstance()->setBackend(nullptr);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::AudioEngine::getInstance()->setBackend(nullptr);
    }

    DialogLayer* show(DialogLayer* dialog) {
        scene->addChild(dialog, kDialogZ);
        step();
        engine::AudioEngine::getInstance()->recording()->clearCalls();
        return dialog;
    }

    static void press(const DialogLayer& dialog, const std::string& button) {
        engine::Node* node = dialog.findDescendantByName(button);
        ASSERT_NE(node, nullptr) << button;
        ASSERT_TRUE(engine::InputInjector::shared().tapNode(node)) << button;
    }

    static std::vector<std::string> soundsPlayed() {
        std::vector<std::string> paths;
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->recording()->calls())
            paths.push_back(call.path);
        return paths;
    }


private:
    DialogImages images_;
};

TEST_F(DialogLayerTest, ShowsTheTextOfItsKeyAndWarns) {
    DialogLayer* dialog = DialogLayer::Create("catwordLaw");
    scene->addChild(dialog, kDialogZ);
    step();

    engine::Label* label = findLabel(dialog);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), UT::getConfStr("word", "catwordLaw"));
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), 20);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"sound/UI/warning.mp3"});
}

TEST_F(DialogLayerTest, MissingKeyShowsTheKey) {
    EXPECT_EQ(DialogLayer::Create("no_such_key")->getText(), "no_such_key");
    EXPECT_EQ(DialogLayer::CreateStr("Sell it?")->getText(), "Sell it?");
}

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

TEST_F(DialogLayerTest, ButtonsWithoutListenersOnlyClickAndClose) {
    for (const char* button : {"confirm", "quit"}) {
        engine::RefPtr<DialogLayer> dialog(DialogLayer::CreateStr("Nothing to do"));
        show(dialog.get());
        press(*dialog, button);
        EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"sound/UI/click.mp3"}) << button;
        EXPECT_EQ(dialog->getParent(), nullptr) << button;
    }
}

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
    int* touchesBelow = addTouchCounter();
    int confirmed = 0;
    DialogLayer* dialog = DialogLayer::CreateStr("Sure?");
    dialog->addConfirmListen([&](DialogLayer*) { ++confirmed; });
    show(dialog);

    engine::InputInjector::shared().tapWorld({20, 20});
    engine::InputInjector::shared().tapWorld({830, 460});
    EXPECT_EQ(*touchesBelow, 0);
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(dialog->getParent(), scene);

    press(*dialog, "confirm");
    EXPECT_EQ(confirmed, 1);
    step();
    engine::InputInjector::shared().tapWorld({20, 20});
    EXPECT_EQ(*touchesBelow, 1);
}

} // namespace
