/*
 * Runs callbacks once per frame: updates in rising priority, then the timers that have waited long
 * enough. Unscheduling only clears an entry's alive flag, and the entry is erased after both loops
 * have finished. Targets are held as raw pointers between frames, so a target has to be
 * unscheduled before it is destroyed. Pausing is kept per target in a separate set, so it covers
 * the target's updates and timers together.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Ref.h"

namespace engine {
namespace {

// Guards against float drift so that, say, a 0.1 s timer at 60 frames per
// second fires on every sixth frame.
constexpr double kTimeEpsilon = 1e-6;

// Keeps a target alive while its callback runs, so a callback may free it.
class TargetGuard {
public:
    explicit TargetGuard(Ref* target) : target_(target) { if (target_) target_->retain(); }
    ~TargetGuard() { if (target_) target_->release(); }
    TargetGuard(const TargetGuard&) = delete;
    TargetGuard& operator=(const TargetGuard&) = delete;

private:
    Ref* target_;
};

} // namespace

void Scheduler::schedule(Callback fn, Ref* target, float interval, unsigned repeat, float delay, bool paused,
                         const std::string& key) {
    for (auto& timer : timers_) {
        // Dead entries do not match, so a key unscheduled and scheduled again within one frame
        // gets a new timer at the end.
        if (timer->alive && timer->target == target && timer->key == key) {
            // Rescheduling an existing key only changes its timing.
            timer->fn = std::move(fn);
            timer->interval = interval;
            timer->repeat = repeat;
            timer->delay = delay;
            // Elapsed time carries over: a timer 0.3 s into its wait whose interval becomes 0.5
            // fires after another 0.2 s. The paused argument is not applied on this path.
            return;
        }
    }
    auto timer = std::make_shared<Timer>();
    timer->fn = std::move(fn);
    timer->target = target;
    timer->key = key;
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = delay;
    timer->delayDone = delay <= 0;
    timers_.push_back(std::move(timer));
    // Pauses the target as a whole, entries scheduled earlier included. Passing false does not
    // resume a target that is already paused.
    if (paused) pauseTarget(target);
}

void Scheduler::scheduleUpdate(Callback fn, Ref* target, int priority, bool paused) {
    unscheduleUpdate(target);
    auto update = std::make_shared<Update>();
    update->fn = std::move(fn);
    update->target = target;
    update->priority = priority;
    // upper_bound inserts after entries of equal priority, so those run in the order they were
    // scheduled.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const std::shared_ptr<Update>& u) { return p < u->priority; });
    updates_.insert(at, std::move(update));
    if (paused) pauseTarget(target);
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    for (auto& timer : timers_)
        if (timer->target == target && timer->key == key) timer->alive = false;
}

void Scheduler::unscheduleUpdate(Ref* target) {
    for (auto& update : updates_)
        if (update->target == target) update->alive = false;
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    for (auto& timer : timers_)
        if (timer->target == target) timer->alive = false;
    unscheduleUpdate(target);
    // The set is keyed by address, so a leftover entry would pause a later object that happens to
    // be created at the same place.
    pausedTargets_.erase(target);
}

void Scheduler::unscheduleAll() {
    for (auto& timer : timers_) timer->alive = false;
    for (auto& update : updates_) update->alive = false;
    pausedTargets_.clear();
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const std::shared_ptr<Timer>& t) {
        return t->alive && t->target == target && t->key == key;
    });
}

void Scheduler::pauseTarget(Ref* target) { pausedTargets_.insert(target); }

void Scheduler::resumeTarget(Ref* target) { pausedTargets_.erase(target); }

bool Scheduler::isTargetPaused(const Ref* target) const { return pausedTargets_.count(target) != 0; }

void Scheduler::update(float dt) {
    dt *= timeScale_;
    // Work on copies: callbacks may add or remove entries.
    auto updates = updates_;
    for (auto& update : updates) {
        // Tested just before the call, so an entry unscheduled or paused by an earlier callback is
        // skipped in this same frame.
        if (!update->alive || isTargetPaused(update->target)) continue;
        TargetGuard guard(update->target);
        update->fn(dt);
    }
    // Copied after the updates have run: a timer scheduled by an update callback already receives
    // this frame's time, while one scheduled by a timer callback waits for the next frame.
    auto timers = timers_;
    for (auto& timer : timers) {
        if (!timer->alive || isTargetPaused(timer->target)) continue;
        TargetGuard guard(timer->target);
        // A repeat of 2 means three firings, so the timer dies when timesFired reaches 3.
        if (fireIfDue(*timer, dt) && timer->repeat != kRepeatForever && timer->timesFired > timer->repeat)
            timer->alive = false;
    }
    removeDead();
}

bool Scheduler::fireIfDue(Timer& timer, float dt) {
    timer.elapsed += dt;
    if (!timer.delayDone) {
        // The end of the delay is itself the first firing, with no interval added: delay 1 and
        // interval 0.5 fire at about 1 s and 1.5 s.
        if (timer.elapsed + kTimeEpsilon < timer.delay) return false;
        timer.delayDone = true;
    } else if (timer.elapsed + kTimeEpsilon < timer.interval) {
        return false;
    }
    float elapsed = static_cast<float>(timer.elapsed);
    timer.elapsed = 0;
    ++timer.timesFired;
    // Copy: the callback may reschedule this key and replace `fn`.
    Callback fn = timer.fn;
    // Passes the time really waited, not the interval: about 0.033 for a 0.02 s timer at 60 frames
    // per second.
    fn(elapsed);
    return true;
}

void Scheduler::removeDead() {
    std::erase_if(timers_, [](const std::shared_ptr<Timer>& t) { return !t->alive; });
    std::erase_if(updates_, [](const std::shared_ptr<Update>& u) { return !u->alive; });
}

} // namespace engine
