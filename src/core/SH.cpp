/*
 * Short names become paths under "sound/": one-shot sounds go through playEffect, which drops them
 * while effects are off, and resumeMusic hands playingMusic back to playMusic, so a resumed track
 * passes the music switch as well.
 */
#include "core/SH.h"

#include "core/gVar.h"
#include "engine/AudioEngine.h"

std::string SH::playingMusic;

void SH::Init() {}

void SH::playSound(const std::string& name) { playEffect("sound/" + name + ".mp3"); }

void SH::playVoice(const std::string& name) { playEffect("sound/voice/" + name + ".mp3"); }

void SH::playUISound(const std::string& name) { playEffect("sound/UI/" + name + ".mp3"); }

void SH::playMusic(const std::string& name) {
    playingMusic = name;
    if (musicOn()) engine::AudioEngine::getInstance()->playBackgroundMusic("sound/" + name + ".mp3", true);
}

// Leaves playingMusic as it is, which is how resumeMusic still knows what to start.
void SH::pauseMusic() { engine::AudioEngine::getInstance()->stopBackgroundMusic(); }

void SH::resumeMusic() {
    // Before any track was asked for there is nothing to resume, and
    // "sound/.mp3" is no track.
    if (playingMusic.empty()) return;
    playMusic(playingMusic);
}

bool SH::soundOn() { return gVar::game_conf[2] != 0; }

bool SH::musicOn() { return gVar::game_conf[1] != 0; }

void SH::playEffect(const std::string& path) {
    if (soundOn()) engine::AudioEngine::getInstance()->playEffect(path, false, 1.0f, 0.0f, 1.0f);
}
