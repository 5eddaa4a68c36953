#pragma once

#include "engine/Application.h"

// Stands in for the game's own delegate until the game exists: sets up the
// view as a phone would and runs an empty scene.
class PlaceholderDelegate : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
