#pragma once

#include <string>

namespace engine {

// What actually makes sound. Effect ids are never 0, so 0 can mean "none".
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;

    // Starting a track replaces the current one.
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
};

} // namespace engine
