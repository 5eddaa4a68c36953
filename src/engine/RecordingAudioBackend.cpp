/*
 * Takes audio commands without making a sound, appending a record of each one and updating a small
 * model of what would be playing. Effects are a set of ids handed out by playEffect; music is a
 * single track with a state. A command is recorded even when it changes nothing in the model, and
 * clearing the records leaves the model as it is.
 */
#include "engine/RecordingAudioBackend.h"

namespace engine {

unsigned RecordingAudioBackend::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    // Ids start at 1, which keeps them apart from the 0 that other commands leave in effectId.
    const unsigned id = ++lastEffectId_;
    calls_.push_back({AudioCallKind::PlayEffect, path, loop, pitch, pan, gain, id});
    activeEffects_.insert(id);
    return id;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    AudioCall call;
    call.kind = AudioCallKind::StopEffect;
    call.effectId = id;
    calls_.push_back(call);
    activeEffects_.erase(id);
}

void RecordingAudioBackend::stopAllEffects() {
    record(AudioCallKind::StopAllEffects);
    activeEffects_.clear();
}

void RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
    AudioCall call;
    call.kind = AudioCallKind::PlayMusic;
    call.path = path;
    call.loop = loop;
    calls_.push_back(call);
    currentMusic_ = path;
    musicLooping_ = loop;
    musicState_ = MusicState::Playing;
}

void RecordingAudioBackend::stopMusic() {
    record(AudioCallKind::StopMusic);
    currentMusic_.clear();
    musicLooping_ = false;
    musicState_ = MusicState::Stopped;
}

void RecordingAudioBackend::pauseMusic() {
    record(AudioCallKind::PauseMusic);
    // Without this test, pausing and resuming while stopped would report music with no track.
    if (musicState_ == MusicState::Playing) musicState_ = MusicState::Paused;
}

void RecordingAudioBackend::resumeMusic() {
    record(AudioCallKind::ResumeMusic);
    if (musicState_ == MusicState::Paused) musicState_ = MusicState::Playing;
}

bool RecordingAudioBackend::isMusicPlaying() const { return musicState_ == MusicState::Playing; }

void RecordingAudioBackend::record(AudioCallKind kind) {
    AudioCall call;
    call.kind = kind;
    calls_.push_back(call);
}

} // namespace engine
