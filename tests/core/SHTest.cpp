/*
 * Checks which calls reach the audio backend when effects and music are requested, paused and
 * resumed. Each test sets entries of gVar::game_conf, makes its requests, then compares the
 * recorded calls with a list built by the fixture's helpers. The flags, the remembered track name
 * and the backend outlive a single test, so the fixture resets them before and after each one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/SH.h"
#include "core/gVar.h"
#include "engine/AudioEngine.h"
#include "engine/RecordingAudioBackend.h"

namespace {

using engine::AudioCall;
using engine::AudioCallKind;

class SHTest : public ::testing::Test {
protected:
    void SetUp() override {
        setAllFlags(1);
        SH::playingMusic.clear();
        // Passing null must leave a recording backend installed, which the assertion below
        // confirms. The pointer is fetched after this call so that it refers to the backend now in
        // use.
        engine::AudioEngine::getInstance()->setBackend(nullptr);
        audio = engine::AudioEngine::getInstance()->recording();
        ASSERT_NE(audio, nullptr);
    }
    void TearDown() override {
        setAllFlags(1);
        SH::playingMusic.clear();
        engine::AudioEngine::getInstance()->setBackend(nullptr);
    }

    static void setAllFlags(int value) {
        for (int& flag : gVar::game_conf) flag = value;
    }

    // Fields not set here keep their AudioCall defaults, so an expected call differs from a
    // default one only in kind, path and loop.
    static AudioCall call(AudioCallKind kind, const std::string& path = "", bool loop = false) {
        AudioCall c;
        c.kind = kind;
        c.path = path;
        c.loop = loop;
        return c;
    }
    static AudioCall effect(const std::string& path) { return call(AudioCallKind::PlayEffect, path); }
    static AudioCall music(const std::string& path) { return call(AudioCallKind::PlayMusic, path, true); }
    static AudioCall stopMusic() { return call(AudioCallKind::StopMusic); }

    std::vector<AudioCall> calls() const {
        // This is a copy, so zeroing the ids leaves the backend's own record untouched.
        std::vector<AudioCall> result = audio->calls();
        // Effect ids are the backend's business.
        for (AudioCall& call : result) call.effectId = 0;
        return result;
    }

    engine::RecordingAudioBackend* audio = nullptr;
};

struct EffectCase {
    const char* what;
    std::function<void(const std::string&)> play;
    const char* path;
};

const std::vector<EffectCase>& effectCases() {
    static const std::vector<EffectCase> cases = {
        {"sound", SH::playSound, "sound/shot.mp3"},
        {"voice", SH::playVoice, "sound/voice/shot.mp3"},
        {"ui", SH::playUISound, "sound/UI/shot.mp3"},
    };
    return cases;
}

TEST_F(SHTest, EffectsPlayOnceAtNormalPitchCentredAndFullGain) {
    for (const EffectCase& c : effectCases()) {
        // Without this the second case would also see the call made by the first.
        audio->clearCalls();
        c.play("shot");
        EXPECT_EQ(calls(), std::vector<AudioCall>{effect(c.path)}) << c.what;
    }
}

TEST_F(SHTest, SoundFlagOffSilencesEveryEffectButNotTheMusic) {
    // Entry 2 gates the three effect kinds; entry 1, which gates music, stays at 1.
    gVar::game_conf[2] = 0;
    for (const EffectCase& c : effectCases()) c.play("shot");
    EXPECT_TRUE(calls().empty());

    SH::playMusic("M_French");
    EXPECT_EQ(calls(), std::vector<AudioCall>{music("sound/M_French.mp3")});
}

TEST_F(SHTest, MusicLoopsAndIsRemembered) {
    SH::playMusic("M_French");
    EXPECT_EQ(calls(), std::vector<AudioCall>{music("sound/M_French.mp3")});
    EXPECT_EQ(SH::playingMusic, "M_French");
    EXPECT_EQ(audio->currentMusic(), "sound/M_French.mp3");
    EXPECT_TRUE(audio->isMusicLooping());
}

TEST_F(SHTest, MusicFlagOffPlaysNothingButRemembersTheTrackForResume) {
    gVar::game_conf[1] = 0;
    SH::playMusic("M_French");
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(SH::playingMusic, "M_French");

    // The flag is still 0, so resuming has to stay silent without losing the name.
    SH::resumeMusic();
    EXPECT_TRUE(calls().empty());

    gVar::game_conf[1] = 1;
    SH::resumeMusic();
    EXPECT_EQ(calls(), std::vector<AudioCall>{music("sound/M_French.mp3")});
}

TEST_F(SHTest, MusicFlagOffLeavesEffectsAlone) {
    gVar::game_conf[1] = 0;
    SH::playUISound("click");
    EXPECT_EQ(calls(), std::vector<AudioCall>{effect("sound/UI/click.mp3")});
}

TEST_F(SHTest, PauseStopsTheTrackAndResumeStartsItAgain) {
    SH::playMusic("M_Menu");
    // Pausing is recorded as a plain stop, so the kept name is what lets resumeMusic issue a new
    // play call.
    SH::pauseMusic();
    EXPECT_EQ(audio->musicState(), engine::MusicState::Stopped);
    EXPECT_EQ(SH::playingMusic, "M_Menu");

    SH::resumeMusic();
    EXPECT_EQ(calls(),
              (std::vector<AudioCall>{music("sound/M_Menu.mp3"), stopMusic(), music("sound/M_Menu.mp3")}));
    EXPECT_EQ(audio->musicState(), engine::MusicState::Playing);
}

TEST_F(SHTest, ResumeWithoutAnyTrackPlaysNothing) {
    // SetUp cleared playingMusic, so there is no name to resume.
    SH::resumeMusic();
    EXPECT_TRUE(calls().empty());
}

TEST_F(SHTest, OtherFlagsGateNothing) {
    for (int flag : {0, 3, 4}) gVar::game_conf[flag] = 0;
    SH::playSound("shot");
    SH::playMusic("M_French");
    EXPECT_EQ(calls(), (std::vector<AudioCall>{effect("sound/shot.mp3"), music("sound/M_French.mp3")}));
}

} // namespace
