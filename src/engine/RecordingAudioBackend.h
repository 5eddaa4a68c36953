#pragma once

#include "engine/AudioBackend.h"

#include <set>
#include <string>
#include <vector>

namespace engine {

enum class AudioCallKind { PlayEffect, StopEffect, StopAllEffects, PlayMusic, StopMusic, PauseMusic, ResumeMusic };

// One command given to the backend; fields a command does not use keep
// their defaults.
struct AudioCall {
    AudioCallKind kind = AudioCallKind::PlayEffect;
    std::string path;
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
    unsigned effectId = 0;

    bool operator==(const AudioCall&) const = default;
};

enum class MusicState { Stopped, Playing, Paused };

// Silent backend for desktop runs and tests: keeps the commands it was given
// (queries are not recorded) and the state real playback would be in.
class RecordingAudioBackend : public AudioBackend {
public:
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;

    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;

    const std::vector<AudioCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    MusicState musicState() const { return musicState_; }
    // Empty when no track is loaded.
    const std::string& currentMusic() const { return currentMusic_; }
    bool isMusicLooping() const { return musicLooping_; }
    // Effects started and not stopped since; a silent backend never ends one.
    const std::set<unsigned>& activeEffects() const { return activeEffects_; }

private:
    void record(AudioCallKind kind);

    std::vector<AudioCall> calls_;
    std::set<unsigned> activeEffects_;
    unsigned lastEffectId_ = 0;
    MusicState musicState_ = MusicState::Stopped;
    std::string currentMusic_;
    bool musicLooping_ = false;
};

} // namespace engine
