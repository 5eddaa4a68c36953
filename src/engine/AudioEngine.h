#pragma once

#include "engine/AudioBackend.h"

#include <memory>
#include <string>

namespace engine {

class RecordingAudioBackend;

// Game-facing sound calls, forwarded to the installed backend (a silent
// recording one until the host installs a real one). Main thread only.
class AudioEngine {
public:
    static AudioEngine* getInstance();

    // Returns the effect id for `stopEffect`. Pan is clamped to [-1, 1], gain
    // to [0, 1]; a pitch that is not positive plays at normal pitch.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    void stopAllEffects();

    void playBackgroundMusic(const std::string& path, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;

    // Null installs a fresh recording backend.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() const { return *backend_; }
    // The backend when it is the recording one, otherwise null.
    RecordingAudioBackend* recording() const;

private:
    AudioEngine();

    std::unique_ptr<AudioBackend> backend_;
};

} // namespace engine
