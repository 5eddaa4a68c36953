#pragma once

#include <string>

// Every sound of the game by short name, played through the engine's audio
// and gated by the player's settings: gVar::game_conf[1] for music,
// gVar::game_conf[2] for sound effects, voices and interface sounds.
class SH {
public:
    SH() = delete;

    // The last track asked for, audible or not; empty until then.
    static std::string playingMusic;

    static void Init();

    // "sound/<name>.mp3" once, at normal pitch, centred, full gain.
    static void playSound(const std::string& name);
    // "sound/voice/<name>.mp3".
    static void playVoice(const std::string& name);
    // "sound/UI/<name>.mp3" ("warning", "click", "menu" ...).
    static void playUISound(const std::string& name);

    // Loops "sound/<name>.mp3" as the background music, replacing any other
    // track; the name is remembered even while the music is switched off.
    static void playMusic(const std::string& name);
    // Stops the track; resuming starts the remembered one from its beginning.
    static void pauseMusic();
    static void resumeMusic();

private:
    static bool soundOn();
    static bool musicOn();
    static void playEffect(const std::string& path);
};
