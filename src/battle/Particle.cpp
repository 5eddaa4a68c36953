/*
 * Animates small battle effects, from rain to floating text. init fills the shared state, looks
 * the kind up in a table and runs its set-up; EnterFrame then calls that kind's tick, which moves
 * and draws the particle and, for some kinds, tests for hits. vy_ counts downwards, since ticks
 * subtract it from y_, so gravity adds to it and a negative value rises. state_ leaves 0 when a
 * particle settles, bounces or splashes, and finished_ stops all later ticks.
 */
#include "battle/Particle.h"

#include "battle/Arena.h"
#include "battle/Game.h"
#include "battle/MatchSettings.h"
#include "content/Stats_Maps.h"
#include "core/Math2.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "fighters/AI.h"

namespace {

constexpr float kGravity = 0.5f;
constexpr float kShellGravity = 1;
constexpr int kSolidRed = 255;
// Snow and leaves look at the map only every third tick of their age.
constexpr int kSettleTestEvery = 3;
constexpr int kSparkSplashTicks = 20;
constexpr int kGeiserSplashTicks = 14;
constexpr int kShellSettleTicks = 20;
constexpr int kLeafFadeStart = 60;
constexpr int kLeafGone = 89;
// The player's hit box: 40 x 50 below a top drawn in this range over the feet.
constexpr float kPlayerBoxHalfWidth = 20;
constexpr float kPlayerBoxWidth = 40;
constexpr float kPlayerBoxHeight = 50;
constexpr float kPlayerBoxTopLow = 55;
constexpr float kPlayerBoxTopHigh = 70;

} // namespace

// Pairs a kind with its two member functions. A new kind needs a row in rulesFor with both filled,
// since they are called without a null test.
struct Particle::KindRules {
    const char* kind;
    void (Particle::*setUp)();
    void (Particle::*tick)();
};

const Particle::KindRules* Particle::rulesFor(const std::string& kind) {
    static const KindRules kRules[] = {
        {"fairy", &Particle::setUpWobble, &Particle::tickFairy},
        {"fish", &Particle::setUpWobble, &Particle::tickFish},
        {"waterdrop", &Particle::setUpWaterdrop, &Particle::tickDrop},
        {"rain", &Particle::setUpRain, &Particle::tickDrop},
        {"snow", &Particle::setUpSnow, &Particle::tickSnow},
        {"shell", &Particle::setUpShell, &Particle::tickShell},
        {"spark", &Particle::setUpSpark, &Particle::tickSpark},
        {"geiser", &Particle::setUpGeiser, &Particle::tickGeiser},
        {"leaf", &Particle::setUpLeaf, &Particle::tickLeaf},
        {"move", &Particle::setUpMove, &Particle::tickMove},
        {"text", &Particle::setUpText, &Particle::tickText},
        {"slowText", &Particle::setUpSlowText, &Particle::tickText},
    };
    for (const KindRules& rules : kRules)
        if (kind == rules.kind) return &rules;
    // An unknown kind has no set-up and no tick: EnterFrame still ages it and advances its frame,
    // but neither draws nor finishes it.
    return nullptr;
}

Particle* Particle::Create(Game* game, float x, float y, const std::string& kind, int noHitTicks,
                           std::unique_ptr<TParticleObject> motion, const std::string& prefix,
                           const std::string& label, int startFrame) {
    return engine::createAutoreleased<Particle>(game, x, y, kind, noHitTicks, std::move(motion), prefix, label,
                                                startFrame);
}

bool Particle::init(Game* battle, float px, float py, const std::string& particleKind, int noHit,
                    std::unique_ptr<TParticleObject> motionRecord, const std::string& framePrefix,
                    const std::string& frameLabel, int startFrame) {
    if (!engine::Node::init()) return false;
    game_ = battle;
    x_ = px;
    y_ = py;
    kind_ = particleKind;
    noHitTicks_ = noHit;
    motion_ = motionRecord ? std::move(motionRecord) : std::make_unique<TParticleObject>();
    prefix_ = framePrefix;
    label_ = frameLabel;
    fixedFrame_ = startFrame != 0;
    currentFrame_ = fixedFrame_ ? startFrame : 1;
    frameCount_ = gVar::getEffectFrames(prefix_);
    rules_ = rulesFor(kind_);
    // Runs last because set-ups override values stored above, such as noHitTicks_ for a leaf and
    // fixedFrame_ for drops and text.
    if (rules_) (this->*rules_->setUp)();
    return true;
}

// ---- set-up by kind ----

void Particle::setUpWobble() {
    motion_->wobbleA = Math2::random0_1() * 360;
    motion_->wobbleB = Math2::random0_1() * 360;
}

void Particle::setUpWaterdrop() {
    fixedFrame_ = true;
    vx_ = UT::rand(-1, 1);
    vy_ = UT::rand(0, 1);
}

void Particle::setUpRain() {
    fixedFrame_ = true;
    vx_ = UT::rand(0, 1);
    vy_ = UT::rand(30, 38);
}

void Particle::setUpSnow() {
    vx_ = UT::rand(0, 1);
    vy_ = UT::rand(3, 5);
}

// Thrown back and up from the ejecting fighter's aim, each axis with its own
// scatter.
void Particle::setUpShell() {
    // A facing of 1 turns the aim by -110 and a facing of -1 by +110, so the throw mirrors with
    // the fighter.
    const float back = motion_->baseAngle - motion_->facing * 110;
    vx_ = UT::xMoveToRot(back + UT::rand(-15, 15), 8);
    vy_ = UT::yMoveToRot(back + UT::rand(-15, 15), 8);
}

void Particle::setUpSpark() {
    vx_ = UT::rand(-2, 2);
    vy_ = UT::rand(-1, 3);
    takeMotionOverrides();
}

void Particle::setUpGeiser() {
    vx_ = UT::rand(-2, 2);
    vy_ = UT::rand(-1, 0);
    takeMotionOverrides();
}

void Particle::takeMotionOverrides() {
    // Zero means not given: the random speed stays, so a record cannot ask for exactly 0.
    if (motion_->horizontalSpeed != 0) vx_ = motion_->horizontalSpeed;
    if (motion_->verticalSpeed != 0) vy_ = motion_->verticalSpeed;
}

void Particle::setUpLeaf() {
    // Replaces the value passed to Create. As a leaf tests the map at multiples of 3, the first
    // test that can hit comes at age 12.
    noHitTicks_ = 10;
    vx_ = UT::rand(0, 1);
    vy_ = UT::rand(0.5f, 3);
    phase_ = Math2::random0_1() * 360;
}

void Particle::setUpMove() {
    vx_ = motion_->horizontalSpeed;
    vy_ = motion_->verticalSpeed;
}

void Particle::setUpText() {
    vy_ = -1;
    // tickText finishes once the age exceeds this, so the text rises by 1 a tick for 21 ticks.
    life_ = 20;
    fixedFrame_ = true;
    currentFrame_ = 1;
}

void Particle::setUpSlowText() {
    vy_ = -0.7f;
    life_ = 35;
}

// ---- the tick ----

void Particle::EnterFrame() {
    if (game_->leaving || finished_) return;
    ++age_;
    if (rules_) (this->*rules_->tick)();
    // Advanced after the tick, so the tick works with the current frame first; past the last frame
    // it wraps to 1.
    if (!fixedFrame_ && ++currentFrame_ > frameCount_) currentFrame_ = 1;
}

void Particle::tickFairy() {
    motion_->wobbleA += 1;
    motion_->wobbleB += 2;
    x_ += UT::xMoveToRot(motion_->wobbleA, 1);
    y_ -= UT::yMoveToRot(motion_->wobbleB, 0.6f);
    draw();
}

// Frame 1 swims right, frame 2 left.
void Particle::tickFish() {
    motion_->wobbleA += 0.4f;
    motion_->wobbleB += 2;
    stepX_ = UT::xMoveToRot(motion_->wobbleA, 1);
    stepY_ = UT::yMoveToRot(motion_->wobbleB, 0.1f);
    x_ += stepX_;
    y_ -= stepY_;
    draw(stepX_ > 0 ? 1 : 2);
}

bool Particle::fallAndHit(bool inFlight) {
    x_ += vx_;
    y_ -= vy_;
    vy_ += kGravity;
    // The map is tested first, and the player only when it misses. A caller past its first hit
    // passes false and keeps moving under gravity without tests.
    return inFlight && (hitTest(0, 0) || hitTestPlayer());
}

// A drop stops on what it hits and plays its splash frames.
void Particle::tickDrop() {
    if (fallAndHit(state_ == 0)) {
        y_ -= vy_;
        vy_ = 0;
        state_ = 1;
    }
    draw();
    // With 6 frames, starting from frame 1, the splash ends on its fifth tick, counting the one
    // that hit.
    if (state_ != 0 && ++currentFrame_ == frameCount_) finished_ = true;
}

void Particle::tickSnow() {
    x_ += vx_;
    y_ -= vy_;
    if (age_ % kSettleTestEvery == 0 && hitTest(0, 0)) {
        finished_ = true;
        game_->createEffect(x_, y_, "snowSplash", "idle", false);
    }
    draw();
}

// A leaf sways down, lies a while once it settles, then fades.
void Particle::tickLeaf() {
    if (state_ == 0) {
        phase_ += 5;
        x_ += UT::xMoveToRot(phase_, 2) + vx_;
        y_ -= vy_;
        if (age_ % kSettleTestEvery == 0 && hitTest(0, 0)) state_ = 1;
    } else {
        ++state_;
        // States 61 to 69 show frame 4, 70 to 79 frame 5 and 80 to 89 frame 6; state 90 sets frame
        // 7 and finishes. This overrides the advance made by EnterFrame.
        if (state_ > kLeafFadeStart) currentFrame_ = (state_ - kLeafFadeStart) / 10 + 4;
        if (state_ > kLeafGone) finished_ = true;
    }
    draw();
}

// The first touch bounces a shell up; later touches damp its fall.
void Particle::tickShell() {
    x_ += vx_;
    y_ -= vy_;
    vy_ += kShellGravity;
    if (state_ == 0) {
        if (hitTest(0, 0)) {
            state_ = 1;
            vx_ *= 0.6f;
            // Falling at 5, the shell leaves at -6.5; the fixed 5 gives even a slow touch a clear
            // bounce.
            vy_ = vy_ * -0.3f - 5;
        }
    } else {
        if (hitTest(0, 0)) vy_ *= -0.6f;
        if (++state_ > kShellSettleTicks) finished_ = true;
    }
    draw();
}

void Particle::tickSpark() {
    if (fallAndHit(state_ == 0)) {
        vx_ *= 3;
        // Takes back the step just made, at the speed gravity has already raised: a spark that
        // fell 6 goes up 6.5, then rebounds at 1.3 to 3.25.
        y_ += vy_;
        vy_ = -(UT::rand(0.2f, 0.5f) * vy_);
        state_ = 1;
    }
    if (state_ == 0) {
        draw(1);
        return;
    }
    // The tick of the hit already counts as 2. Frame 2 shows below 10, frame 3 up to 19, and frame
    // 4 on the last tick at 20.
    if (++state_ == kSparkSplashTicks) finished_ = true;
    draw(state_ / 10 + 2);
}

// A geyser splashes when it hits something or as soon as it starts to fall.
void Particle::tickGeiser() {
    if (fallAndHit(state_ == 0)) {
        vx_ *= 10;
        vy_ = UT::rand(-2, 2);
        state_ = 1;
    }
    // From a start of -1, gravity brings vy_ to -0.5, 0 and 0.5, so a geyser that hits nothing
    // splashes on its third tick.
    if (state_ == 0 && vy_ > 0) state_ = 1;
    if (state_ == 0) {
        draw(1);
        return;
    }
    if (++state_ > kGeiserSplashTicks) finished_ = true;
    draw(state_ / 10 + 2);
}

void Particle::tickMove() {
    x_ += vx_;
    y_ -= vy_;
    if (currentFrame_ == frameCount_) finished_ = true;
    draw();
}

void Particle::tickText() {
    y_ -= vy_;
    draw();
    if (age_ > life_) finished_ = true;
}

// ---- collision ----

bool Particle::hitTest(int dx, int dy) const {
    if (age_ < noHitTicks_) return false;
    // The sides and the bottom count as solid. There is no test for the top, so a particle coming
    // in from above is not stopped by this line.
    if (x_ < 0 || x_ > static_cast<float>(MatchSettings::useMap->playWidth) || y_ < 0) return true;
    return game_->arena->pixelAt(x_ + static_cast<float>(dx), y_ - static_cast<float>(dy)).r == kSolidRed;
}

bool Particle::hitTestPlayer() const {
    const AI* player = game_->player;
    if (!player || player->isDead() || age_ < noHitTicks_) return false;
    // Drawn anew on each test, so drops splash at varying heights; the lower edge of the box lies
    // 5 to 20 over the feet.
    const float top = player->getPositionY() + UT::rand(kPlayerBoxTopLow, kPlayerBoxTopHigh);
    return UT::inBox(x_, y_, player->getPositionX() - kPlayerBoxHalfWidth, top, kPlayerBoxWidth, kPlayerBoxHeight);
}

// ---- drawing ----

// The frame is looked up only when it changes; most ticks just move the sprite.
void Particle::draw(int frame) {
    if (!sprite_) {
        sprite_ = engine::Sprite::createWithSpriteFrameName(frameName(frame));
        addChild(sprite_);
    } else if (frame != drawnFrame_) {
        sprite_->setSpriteFrame(frameName(frame));
    }
    drawnFrame_ = frame;
    sprite_->setPosition(x_, y_);
}

std::string Particle::frameName(int frame) const {
    // The label idle is left out of the name: frame 3 of snowSplash is then snowSplash3.png, while
    // other labels follow the prefix after an underscore.
    if (label_ == "idle") return prefix_ + std::to_string(frame) + ".png";
    return prefix_ + "_" + label_ + std::to_string(frame) + ".png";
}
