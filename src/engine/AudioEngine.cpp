/*
 * Passes game sound calls to one owned backend, cleaning the pitch, pan and gain of effects on the
 * way so that a backend gets finite values. The constructor sets the backend and setBackend never
 * leaves it null, which is why the forwarding methods dereference it unchecked.
 */
#include "engine/AudioEngine.h"

#include "engine/RecordingAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float clampedOr(float value, float low, float high, float fallback) {
    // The finite test is needed because clamp would let NaN through. Infinity also takes the
    // fallback, so an infinite pan becomes 0.
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

float validPitch(float pitch) { return std::isfinite(pitch) && pitch > 0.0f ? pitch : 1.0f; }

} // namespace

AudioEngine::AudioEngine() : backend_(std::make_unique<RecordingAudioBackend>()) {}

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine instance;
    return &instance;
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    return backend_->playEffect(path, loop, validPitch(pitch), clampedOr(pan, -1.0f, 1.0f, 0.0f),
                                clampedOr(gain, 0.0f, 1.0f, 1.0f));
}

void AudioEngine::stopEffect(unsigned id) { backend_->stopEffect(id); }

void AudioEngine::stopAllEffects() { backend_->stopAllEffects(); }

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) { backend_->playMusic(path, loop); }

void AudioEngine::stopBackgroundMusic() { backend_->stopMusic(); }

void AudioEngine::pauseBackgroundMusic() { backend_->pauseMusic(); }

void AudioEngine::resumeBackgroundMusic() { backend_->resumeMusic(); }

bool AudioEngine::isBackgroundMusicPlaying() const { return backend_->isMusicPlaying(); }

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The replaced backend is destroyed here, so earlier results of backend() and recording() must
    // not be kept across this call.
    backend_ = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
}

RecordingAudioBackend* AudioEngine::recording() const {
    return dynamic_cast<RecordingAudioBackend*>(backend_.get());
}

} // namespace engine
