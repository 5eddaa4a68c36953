#pragma once

#include <cstddef>
#include <optional>

#include "engine/ActionInterval.h"
#include "engine/Animation.h"
#include "engine/Ref.h"
#include "engine/SpriteFrame.h"

namespace engine {

class Sprite;

// Plays an animation on a Sprite target: frame i of each loop is shown from
// i * delayPerUnit seconds into the loop, and the last frame stays at the
// end. Lasts frames * delayPerUnit * loops seconds. A target that is not a
// sprite is left alone.
class Animate : public ActionInterval {
public:
    // Autoreleased; null without an animation.
    static Animate* create(Animation* animation);

    bool init(Animation* animation);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animate* clone() const override;
    Animate* reverse() const override;
    Animation* getAnimation() const { return animation_.get(); }

private:
    Sprite* sprite() const;

    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
    std::optional<std::size_t> shownUnit_;
};

} // namespace engine
