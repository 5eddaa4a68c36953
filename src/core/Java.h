#pragma once

#include <string>

// Calls into the app's Java bridge class: leaving the app, the channel's
// other games, banners and full-screen ads. Each call answers what the Java
// side returned, 0 when it could not be reached. The ad calls do nothing
// (and answer 0) while gVar::supportAdver is off. Main thread only.
class Java {
public:
    Java() = delete;

    static constexpr const char* bridgeClass = "JavaInterface";

    // "com/tarnix/tools/" + name.
    static std::string getPackageName(const std::string& name);

    static int exitApp();
    static int moreGame();
    // 0 on the home page, 1 after the player's death.
    static int showBanner(int value);
    static int destroyBanner();
    // 0 pause or back key, 2 a menu screen, 3 after the player's death,
    // 4 + type a rewarded video.
    static int showAdScreen(int code);
    static int showKaiAdScreen();
    // The app updates itself through its store; nothing to do here.
    static void update(const std::string& address);
};
