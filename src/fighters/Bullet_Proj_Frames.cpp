/*
 * Moves an animated puff that ages by one frame per sub-step and is removed at frame 15 or off the
 * map. Init applies any hit at the start and fixes the picture; EnterFrame changes vy and lets
 * puff move, paint and hit-test.
 */
#include "fighters/Bullet_Proj_Frames.h"

#include "battle/Game.h"
#include "core/SD.h"

namespace {

struct Picture {
    int code;
    const char* name;
};
// Pictures by the first shot parameter; others are "acid".
constexpr Picture kPictures[] = {{10003, "FT"}, {10004, "Ice"}};

const char* pictureOf(float code) {
    for (const Picture& picture : kPictures)
        if (static_cast<float>(picture.code) == code) return picture.name;
    return "acid";
}

} // namespace

std::unique_ptr<Bullet_Proj_Frames> Bullet_Proj_Frames::Create(Game* game, Unit* owner, float heading, float x, float y, int preSteps,
                                const Stats_Guns* gun, std::unique_ptr<TBulletExtra> extra) {
    return make<Bullet_Proj_Frames>(game, owner, heading, x, y, preSteps, gun, std::move(extra));
}

void Bullet_Proj_Frames::Init(Game* game, Unit* owner, float heading, float fromX, float fromY, int preSteps, const Stats_Guns* gun,
              std::unique_ptr<TBulletExtra> record) {
    init(game, owner, heading, fromX, fromY, preSteps, gun, true, std::move(record));
    doHitEffect(false, true);
    picture = pictureOf(shotParam(0));
    frame = 1;
}

void Bullet_Proj_Frames::EnterFrame() {
    if (removed) return;
    vy -= shotParam(2) * 0.1f;
    puff();
    if (frame >= frameLimit) removeMe();
    if (outsideMap(true)) removeMe();
}

// Sub-steps while frames are left; in the early, hurting frames the first
// sub-step applies what it found and ends the tick's flight.
void Bullet_Proj_Frames::puff() {
    // With parameter 1 at 3 and parameter 3 at 5, eight ticks make one sub-step each and reach
    // frame 9; the ninth tick goes through 10, 11 and 12, and the tenth ends at 15.
    for (int i = 0; frame < frameLimit && static_cast<float>(i) < shotParam(1); ++i) {
        x += vx;
        y += vy;
        paint(x, y, false, picture, "idle", frame);
        if (frame < frameLimit) ++frame;
        x += vx;
        y += vy;
        if (SD::graphPart != 0) paint(x, y, false, picture, "idle", frame);
        hitTestAll(0, 0, false);
        // Once frame reaches this bound, hits are still looked for but not applied.
        if (static_cast<float>(frame) < static_cast<float>(frameLimit) - shotParam(3)) {
            game->createEffectAtFrame(x, y, picture, "idle", frame, false);
            doHitEffect(false, true);
            return;
        }
    }
}
