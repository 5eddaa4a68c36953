#pragma once

#include "engine/Application.h"

// The game's application delegate: sets up the surface and the view and
// starts the entry scene; everything else is started from there.
class AppDelegate : public engine::Application {
public:
    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
