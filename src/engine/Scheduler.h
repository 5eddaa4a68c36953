#pragma once

#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class Ref;

// Frame-driven timers. A timer fires at most once per frame and does not
// catch up: when it fires its elapsed time restarts from zero, so a 0.02 s
// timer at 60 frames per second fires every second frame.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();

    // `repeat` counts the extra firings after the first; kRepeatForever loops.
    void schedule(Callback fn, Ref* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void schedule(Callback fn, Ref* target, float interval, bool paused, const std::string& key) {
        schedule(std::move(fn), target, interval, kRepeatForever, 0.0f, paused, key);
    }
    void scheduleUpdate(Callback fn, Ref* target, int priority, bool paused);

    void unschedule(const std::string& key, Ref* target);
    void unscheduleUpdate(Ref* target);
    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const Ref* target) const;

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // Runs per-frame updates, then timers. Timers due in the same frame fire
    // in the order they were first scheduled, also when they were scheduled
    // on different frames or targets; rescheduling a key keeps its place,
    // unscheduling and scheduling it again puts it last.
    void update(float dt);

    float getTimeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }

    // A stable key for a member function, so callers can schedule and
    // unschedule by the method itself.
    template <class M>
    static std::string keyForMethod(M method) {
        char bytes[sizeof(M)];
        std::memcpy(bytes, &method, sizeof(M));
        std::string key = "method:";
        static const char* const hex = "0123456789abcdef";
        for (char c : bytes) {
            key += hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            key += hex[static_cast<unsigned char>(c) & 0xF];
        }
        return key;
    }

private:
    struct Timer {
        Callback fn;
        Ref* target = nullptr;
        std::string key;
        double interval = 0;
        double delay = 0;
        double elapsed = 0;
        unsigned repeat = kRepeatForever;
        unsigned timesFired = 0;
        bool delayDone = false;
        bool alive = true;
    };
    struct Update {
        Callback fn;
        Ref* target = nullptr;
        int priority = 0;
        bool alive = true;
    };

    bool fireIfDue(Timer& timer, float dt);
    void removeDead();

    std::vector<std::shared_ptr<Timer>> timers_;
    std::vector<std::shared_ptr<Update>> updates_;
    std::unordered_set<const Ref*> pausedTargets_;
    float timeScale_ = 1.0f;
};

} // namespace engine
