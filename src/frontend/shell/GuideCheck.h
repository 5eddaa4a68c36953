#pragma once

class Game;

// Decides whether a tutorial overlay is due on the screen just opened.
class GuideCheck {
public:
    GuideCheck() = delete;

    // The battle tutorial.
    static void RunFight(Game* game);
};
