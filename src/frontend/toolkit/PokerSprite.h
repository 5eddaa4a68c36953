#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Sprite.h"

// A card that flips between its back and its face: the showing side turns
// edge-on in half the time, then the other side turns in from edge-on.
// It shows its back until opened.
class PokerSprite : public engine::Sprite {
public:
    // The reward card: the item's sprite frame (itemName + ".png") on the
    // card face. Null when a picture cannot be loaded.
    static PokerSprite* create(const std::string& itemName);
    // A card of two given sides; null when one is missing.
    static PokerSprite* create(engine::Sprite* face, engine::Sprite* back);
    using engine::Sprite::init;
    bool init(engine::Sprite* face, engine::Sprite* back);

    // Turns to the face, or back to the back, in `seconds`.
    void open(float seconds);
    void close(float seconds);

    engine::Sprite* getFace() const { return face_.get(); }
    engine::Sprite* getBack() const { return back_.get(); }

private:
    static void flip(engine::Sprite* from, engine::Sprite* to, float seconds);

    engine::RefPtr<engine::Sprite> face_;
    engine::RefPtr<engine::Sprite> back_;
};
