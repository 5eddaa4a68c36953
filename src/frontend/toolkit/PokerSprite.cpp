/*
 * Builds a card from two sprites laid over each other and flips it with timed camera turns. Both
 * create overloads end in init, which centres the sides and hides the face; open and close are the
 * same flip with the sides swapped.
 */
#include "frontend/toolkit/PokerSprite.h"

#include "engine/ActionCamera.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace {

constexpr const char* kFacePicture = "ui/result/pai/pai2.png";
constexpr const char* kBackPicture = "ui/result/pai/pai1.png";
constexpr float kRadius = 1;

// Null when the picture cannot be loaded.
engine::Sprite* loadedSprite(const std::string& picture) {
    if (!engine::TextureCache::getInstance()->addImage(picture)) return nullptr;
    return engine::Sprite::create(picture);
}

// Turns by a quarter from the given angle: 0 ends edge-on at -90, and 90 ends facing the viewer at
// 0.
engine::OrbitCamera* turn(float seconds, float fromDegrees) {
    return engine::OrbitCamera::create(seconds, kRadius, 0, fromDegrees, -90, 0, 0);
}

} // namespace

PokerSprite* PokerSprite::create(const std::string& itemName) {
    engine::Sprite* face = loadedSprite(kFacePicture);
    engine::Sprite* back = loadedSprite(kBackPicture);
    engine::SpriteFrame* item = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(itemName + ".png");
    // A missing back is left for init to refuse; face and item are used before that.
    if (!face || !item) return nullptr;
    engine::Sprite* itemPicture = engine::Sprite::createWithSpriteFrame(item);
    itemPicture->setAnchorPoint({0, 0});
    face->addChild(itemPicture);
    return create(face, back);
}

PokerSprite* PokerSprite::create(engine::Sprite* face, engine::Sprite* back) {
    return engine::createAutoreleased<PokerSprite>(face, back);
}

bool PokerSprite::init(engine::Sprite* face, engine::Sprite* back) {
    if (!engine::Sprite::init() || !face || !back) return false;
    face_ = face;
    back_ = back;
    setContentSize(back->getContentSize());
    const engine::Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
    for (engine::Sprite* side : {face, back}) {
        side->setPosition(centre);
        addChild(side);
    }
    face->setVisible(false);
    return true;
}

void PokerSprite::open(float seconds) { flip(back_.get(), face_.get(), seconds); }

void PokerSprite::close(float seconds) { flip(face_.get(), back_.get(), seconds); }

void PokerSprite::flip(engine::Sprite* from, engine::Sprite* to, float seconds) {
    if (!from || !to) return;
    // A flip still under way is stopped, or its pending Show and Hide would act in the middle of
    // the new one.
    from->stopAllActions();
    to->stopAllActions();
    to->setVisible(false);
    const float half = seconds / 2;
    // In a flip of 0.6 s the first side turns away for 0.3 s and hides, while the other waits 0.3
    // s and turns in for the rest.
    from->runAction(engine::Sequence::create(engine::Show::create(), turn(half, 0), engine::Hide::create()));
    to->runAction(engine::Sequence::create(engine::DelayTime::create(half), engine::Show::create(), turn(half, 90)));
}
