/*
 * Checks what the back key does in a battle and on a menu scene: it opens a pause layer in the one
 * and a quit dialog in the other, and never a second on top of the first. Tests press keys through
 * the input injector, count the layers on the scene and compare KeyLayer::showing and the battle's
 * paused flag. The showing flag and the current map are static, so a test that changes them
 * affects whatever runs next.
 */
#include <gtest/gtest.h>

#include "ToolkitImages.h"
#include "battle/HudFixture.h"
#include "battle/MatchSettings.h"
#include "battle/Pause.h"
#include "content/Stats_Maps.h"
#include "core/ZOrder.h"
#include "engine/InputInjector.h"
#include "frontend/toolkit/DialogLayer.h"
#include "frontend/toolkit/KeyLayer.h"

namespace {

class KeyLayerTest : public testsupport::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        images_.searchFirst();
    }

    void TearDown() override {
        // One test switches to the tutorial map; this puts an ordinary map back for the tests that
        // follow.
        MatchSettings::useMap = Stats_Maps::getMap("construction");
        HudFixture::TearDown();
    }

    template <class T>
    int onScene() const {
        // Counts instead of stopping at the first match, so a layer opened twice is noticed.
        int count = 0;
        for (engine::Node* child : scene->getChildren())
            if (dynamic_cast<T*>(child)) ++count;
        return count;
    }

    static void back(engine::KeyCode key = engine::KeyCode::Back) { engine::InputInjector::shared().pressKey(key); }

    testsupport::ToolkitImages images_;
};

TEST_F(KeyLayerTest, InABattleTheBackKeyOpensOnePauseLayerAndTheNextOneAfterItCloses) {
    enterBattle();
    back();
    // Escape counts as a back key too, and with the pause layer already open it must not add
    // another.
    back(engine::KeyCode::Escape);
    EXPECT_EQ(onScene<Pause>(), 1);
    EXPECT_TRUE(game->paused);
    EXPECT_TRUE(KeyLayer::showing);
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<Pause*>(child)) layer->resumeBattle();
    EXPECT_FALSE(game->paused);
    EXPECT_FALSE(KeyLayer::showing);
    // Backspace is the third back key. A count of one also shows that the resumed layer has left
    // the scene.
    back(engine::KeyCode::Backspace);
    EXPECT_EQ(onScene<Pause>(), 1);
    EXPECT_TRUE(game->paused);
}

TEST_F(KeyLayerTest, ThePauseButtonAndTheBackKeyShareOnePauseLayer) {
    enterBattle();
    // Opens the layer by the button's path, so the key has to notice a pause it did not start
    // itself.
    hud->pauseAction();
    back();
    EXPECT_EQ(onScene<Pause>(), 1);
    EXPECT_TRUE(game->paused);
}

TEST_F(KeyLayerTest, OtherKeysDoNothing) {
    enterBattle();
    back(engine::KeyCode::Enter);
    back(engine::KeyCode::Menu);
    EXPECT_EQ(onScene<Pause>(), 0);
    EXPECT_FALSE(game->paused);
}

TEST_F(KeyLayerTest, AfterTheMatchHasEndedTheBackKeyDoesNothing) {
    enterBattle();
    game->endGame(false);
    back();
    EXPECT_EQ(onScene<Pause>(), 0);
    EXPECT_FALSE(KeyLayer::showing);
}

TEST_F(KeyLayerTest, UnderTheShootingModeDialogsPauseTheBackKeyLeavesTheBattlePaused) {
    enterBattle();
    // Paused without a pause layer, as under a dialog. The key must neither resume the battle nor
    // put a layer over it.
    game->paused = true;
    back();
    EXPECT_TRUE(game->paused);
    EXPECT_EQ(onScene<Pause>(), 0);
}

TEST_F(KeyLayerTest, OnTheTutorialMapTheBackKeyDoesNothing) {
    enterBattle();
    // Changed after the battle has begun, so the map has to be looked up when the key is pressed.
    MatchSettings::useMap = Stats_Maps::getMap("guide");
    back();
    EXPECT_EQ(onScene<Pause>(), 0);
    EXPECT_FALSE(game->paused);
}

TEST_F(KeyLayerTest, OnAMenuSceneBackTwiceOpensOneQuitDialogAndItsQuitButtonLetsTheNextOneOpen) {
    // Created without a battle, which makes the back key offer to quit instead of to pause.
    scene->addChild(KeyLayer::Create(nullptr));
    back();
    back();
    ASSERT_EQ(onScene<DialogLayer>(), 1);
    DialogLayer* dialog = nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* found = dynamic_cast<DialogLayer*>(child)) dialog = found;
    EXPECT_EQ(dialog->getLocalZOrder(), ZOrder::kQuitDialog);
    step();
    engine::Node* quit = dialog->findDescendantByName("quit");
    ASSERT_NE(quit, nullptr);
    ASSERT_TRUE(engine::InputInjector::shared().tapNode(quit));
    // If the button left the flag set, the next back key would be ignored.
    EXPECT_FALSE(KeyLayer::showing);
    step();
    back();
    EXPECT_TRUE(KeyLayer::showing);
}

TEST_F(KeyLayerTest, EnteringOrLeavingTheStageClearsTheFlag) {
    // Set by hand to stand for a flag left over from an earlier scene; entering must clear it, and
    // so must leaving.
    KeyLayer::showing = true;
    KeyLayer* keys = KeyLayer::Create(nullptr);
    scene->addChild(keys);
    EXPECT_FALSE(KeyLayer::showing);
    KeyLayer::showing = true;
    keys->removeFromParent();
    EXPECT_FALSE(KeyLayer::showing);
}

} // namespace
