/*
 * Drives the singleton audio engine and checks what reaches the backend behind it. With no backend
 * of its own installed, the engine falls back to a recorder, and the tests compare its list of
 * AudioCall values, its active effects and its music state with what they expect. Because the
 * engine outlives each test, the fixture puts the default backend in place before and after each
 * one. The last test swaps in a small counting backend to show that calls are forwarded there and
 * that the recorder is then unavailable.
 */
#include "engine/AudioEngine.h"
#include "engine/RecordingAudioBackend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {
namespace {

class AudioEngineTest : public ::testing::Test {
protected:
    // Passing null selects the default recorder with an empty history, which the tests that
    // compare whole call lists depend on.
    void SetUp() override { audio().setBackend(nullptr); }
    void TearDown() override { audio().setBackend(nullptr); }

    static AudioEngine& audio() { return *AudioEngine::getInstance(); }
    // Dereferences recording(), which is null while another backend is installed, so call this
    // only with the default backend in place.
    static RecordingAudioBackend& recorded() { return *audio().recording(); }
};

// The braces fill AudioCall in declaration order, so reordering its fields would silently mix up
// pitch, pan and gain, which are all floats.
AudioCall effectCall(const std::string& path, bool loop, float pitch, float pan, float gain, unsigned id) {
    return {AudioCallKind::PlayEffect, path, loop, pitch, pan, gain, id};
}

// Fields other than the kind keep their defaults, so comparing with this also checks that the
// engine filled in nothing else.
AudioCall simpleCall(AudioCallKind kind) {
    AudioCall call;
    call.kind = kind;
    return call;
}

TEST_F(AudioEngineTest, DefaultBackendRecordsEffectsWithIncreasingIds) {
    // Ids are compared only with zero and with each other, so the test does not depend on where
    // numbering starts.
    const unsigned hit = audio().playEffect("sfx/hit.ogg");
    const unsigned rain = audio().playEffect("sfx/rain.ogg", true, 1.5f, -0.5f, 0.25f);
    audio().stopEffect(hit);

    EXPECT_GT(hit, 0u);
    EXPECT_GT(rain, hit);
    AudioCall stop = simpleCall(AudioCallKind::StopEffect);
    stop.effectId = hit;
    const std::vector<AudioCall> expected = {
        effectCall("sfx/hit.ogg", false, 1.0f, 0.0f, 1.0f, hit),
        effectCall("sfx/rain.ogg", true, 1.5f, -0.5f, 0.25f, rain),
        stop,
    };
    EXPECT_EQ(recorded().calls(), expected);
    EXPECT_EQ(recorded().activeEffects(), std::set<unsigned>{rain});
}

TEST_F(AudioEngineTest, StopAllEffectsEndsEveryEffect) {
    audio().playEffect("a.ogg", true);
    audio().playEffect("b.ogg", true);
    audio().stopAllEffects();

    EXPECT_TRUE(recorded().activeEffects().empty());
    EXPECT_EQ(recorded().calls().back(), simpleCall(AudioCallKind::StopAllEffects));
}

TEST_F(AudioEngineTest, EffectParametersAreKeptInRange) {
    // Pitch falls back to 1 when it is zero, negative or NaN. Pan is clamped to -1..1 with NaN
    // giving 0, and gain to 0..1 with NaN giving 1. In the first row pan 3 and gain 4 both become
    // 1, while pitch 2 passes unchanged.
    struct Case {
        float pitch, pan, gain;
        float expectedPitch, expectedPan, expectedGain;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases = {
        {2.0f, 3.0f, 4.0f, 2.0f, 1.0f, 1.0f},
        {0.0f, -3.0f, -1.0f, 1.0f, -1.0f, 0.0f},
        {-1.0f, nan, nan, 1.0f, 0.0f, 1.0f},
        {nan, 0.25f, 0.5f, 1.0f, 0.25f, 0.5f},
    };
    for (const Case& c : cases) {
        // Emptying the history makes the call at index 0 belong to this row.
        recorded().clearCalls();
        audio().playEffect("x.ogg", false, c.pitch, c.pan, c.gain);
        const AudioCall& call = recorded().calls().at(0);
        EXPECT_EQ(call.pitch, c.expectedPitch);
        EXPECT_EQ(call.pan, c.expectedPan);
        EXPECT_EQ(call.gain, c.expectedGain);
    }
}

TEST_F(AudioEngineTest, MusicFollowsPlayPauseResumeStop) {
    struct Step {
        // A plain function pointer accepts only lambdas without captures; they can still reach the
        // engine because audio() is static.
        void (*action)();
        MusicState state;
        std::string track;
    };
    // The steps run in sequence on one engine, each starting from the state the previous one left.
    // Pausing while stopped, pausing twice and resuming after a stop must leave the state as it
    // was.
    const std::vector<Step> steps = {
        {[] { audio().pauseBackgroundMusic(); }, MusicState::Stopped, ""},
        {[] { audio().playBackgroundMusic("music/title.ogg"); }, MusicState::Playing, "music/title.ogg"},
        {[] { audio().pauseBackgroundMusic(); }, MusicState::Paused, "music/title.ogg"},
        {[] { audio().pauseBackgroundMusic(); }, MusicState::Paused, "music/title.ogg"},
        {[] { audio().resumeBackgroundMusic(); }, MusicState::Playing, "music/title.ogg"},
        {[] { audio().playBackgroundMusic("music/battle.ogg", true); }, MusicState::Playing, "music/battle.ogg"},
        {[] { audio().stopBackgroundMusic(); }, MusicState::Stopped, ""},
        {[] { audio().resumeBackgroundMusic(); }, MusicState::Stopped, ""},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        steps[i].action();
        EXPECT_EQ(recorded().musicState(), steps[i].state);
        EXPECT_EQ(recorded().currentMusic(), steps[i].track);
        EXPECT_EQ(audio().isBackgroundMusicPlaying(), steps[i].state == MusicState::Playing);
    }
    // Requests that change nothing are still recorded, so eight steps give eight calls.
    EXPECT_EQ(recorded().calls().size(), steps.size());
}

TEST_F(AudioEngineTest, PlayingMusicRecordsPathAndLoop) {
    audio().playBackgroundMusic("music/battle.ogg", true);

    AudioCall expected = simpleCall(AudioCallKind::PlayMusic);
    expected.path = "music/battle.ogg";
    expected.loop = true;
    EXPECT_EQ(recorded().calls(), std::vector<AudioCall>{expected});
    EXPECT_TRUE(recorded().isMusicLooping());
}

// Adds each command to a counter owned by the test. The isMusicPlaying query leaves the counter
// alone and answers true.
class CountingBackend : public AudioBackend {
public:
    // Keeps a reference, so the integer must outlive the backend.
    explicit CountingBackend(int& calls) : calls_(calls) {}
    // The offset makes the id recognisable: the first call raises the counter to 1 and returns
    // 101.
    unsigned playEffect(const std::string&, bool, float, float, float) override { return ++calls_ + 100u; }
    void stopEffect(unsigned) override { ++calls_; }
    void stopAllEffects() override { ++calls_; }
    void playMusic(const std::string&, bool) override { ++calls_; }
    void stopMusic() override { ++calls_; }
    void pauseMusic() override { ++calls_; }
    void resumeMusic() override { ++calls_; }
    bool isMusicPlaying() const override { return true; }

private:
    int& calls_;
};

TEST_F(AudioEngineTest, InstalledBackendReceivesTheCalls) {
    int calls = 0;
    audio().setBackend(std::make_unique<CountingBackend>(calls));

    EXPECT_EQ(audio().recording(), nullptr);
    EXPECT_EQ(audio().playEffect("a.ogg"), 101u);
    audio().playBackgroundMusic("m.ogg");
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    // The effect and the music start count; asking whether music is playing does not.
    EXPECT_EQ(calls, 2);

    audio().setBackend(nullptr);
    ASSERT_NE(audio().recording(), nullptr);
    EXPECT_TRUE(recorded().calls().empty());
}

} // namespace
} // namespace engine
