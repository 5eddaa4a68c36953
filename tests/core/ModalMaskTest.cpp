/*
 * Injects taps and counts which of them get past a ModalMask to a touch counter below the mask's
 * owner. SetUp writes both backdrop pictures into a temporary folder, puts that folder on the
 * search path, installs the counter and only then adds the owner node to the scene. The backdrop
 * test sends no taps and looks at the sprite's parent, texture, position and scale instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "EngineFixture.h"
#include "core/ModalMask.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/FileUtils.h"
#include "engine/InputInjector.h"
#include "engine/Sprite.h"
#include "engine/TestImages.h"
#include "engine/TextureCache.h"

namespace {

class ModalMaskTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        for (const char* name : {"public_mask", "public_mask_blank"}) {
            const std::string file = std::string("ui/public/") + name + ".png";
            std::filesystem::create_directories(std::filesystem::path(images_.pathOf(file)).parent_path());
            ASSERT_FALSE(images_.writePng(file, 4, 4).empty()) << file;
        }
        // Lets relative names such as ui/public/public_mask.png resolve to the pictures just
        // written.
        engine::FileUtils::getInstance()->addSearchPath(images_.pathOf(""), true);
        touchesBelow = addTouchCounter();
        owner = engine::Node::create();
        scene->addChild(owner);
    }

    static void tap() { engine::InputInjector::shared().tapWorld({100, 400}); }

    int* touchesBelow = nullptr;
    engine::Node* owner = nullptr;

private:
    testsupport::TempImageDir images_;
};

TEST_F(ModalMaskTest, SwallowsEveryTouchUntilSwitchedOff) {
    ModalMask mask;
    mask.swallowTouches(owner);
    EXPECT_TRUE(mask.isSwallowing());
    tap();
    tap();
    EXPECT_EQ(*touchesBelow, 0);

    mask.stopSwallowing();
    EXPECT_FALSE(mask.isSwallowing());
    tap();
    EXPECT_EQ(*touchesBelow, 1);
}

TEST_F(ModalMaskTest, SwitchingOnTwiceNeedsOnlyOneSwitchOff) {
    ModalMask mask;
    mask.swallowTouches(owner);
    mask.swallowTouches(owner);
    mask.stopSwallowing();
    mask.stopSwallowing();
    tap();
    EXPECT_EQ(*touchesBelow, 1);
}

// A node drawn above the owner, such as one of its buttons, still hears first.
TEST_F(ModalMaskTest, NodesAboveTheOwnerStillGetTouches) {
    ModalMask mask;
    mask.swallowTouches(owner);
    engine::Node* above = engine::Node::create();
    owner->addChild(above);
    // The listener holds a reference to this local, so no tap may reach it after the test body
    // ends.
    int heard = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&heard](engine::Touch*, engine::Event*) {
        ++heard;
        return true;
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, above);
    tap();
    // Heard above and still kept from the counter below: the mask acts at its owner's depth and
    // not in front of the whole scene.
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(*touchesBelow, 0);
    mask.stopSwallowing();
}

TEST_F(ModalMaskTest, BackdropCoversTheWindowWithItsPicture) {
    struct Case {
        ModalMask::Backdrop backdrop;
        const char* picture;
    };
    for (const Case& c : {Case{ModalMask::Backdrop::Clear, "ui/public/public_mask_blank.png"},
                          Case{ModalMask::Backdrop::Dimming, "ui/public/public_mask.png"}}) {
        engine::Sprite* sprite = ModalMask::addBackdrop(owner, c.backdrop);
        EXPECT_EQ(sprite->getParent(), owner) << c.picture;
        // Loading the same name again gives the cached texture, so equal pointers show which
        // picture the sprite uses. Two failed loads would be equal as well, hence the null check
        // that follows.
        EXPECT_EQ(sprite->getTexture(), engine::TextureCache::getInstance()->addImage(c.picture)) << c.picture;
        EXPECT_NE(sprite->getTexture(), nullptr) << c.picture;
        // The centre of the 854 x 480 window.
        EXPECT_FLOAT_EQ(sprite->getPosition().x, 427) << c.picture;
        EXPECT_FLOAT_EQ(sprite->getPosition().y, 240) << c.picture;
        EXPECT_FLOAT_EQ(sprite->getScaleX(), 20) << c.picture;
        EXPECT_FLOAT_EQ(sprite->getScaleY(), 20) << c.picture;
    }
}

} // namespace
