#pragma once

#include "engine/Ref.h"
#include "engine/Scene.h"

// The scene between the entry and the login: no video is played, so it
// goes straight on to the login scene when it enters.
class VideoAdcene : public engine::Scene {
public:
    // The video player's events this scene answers.
    enum class VideoEvent { Playing, Paused, Stopped, Completed };

    static VideoAdcene* create();

    void onEnter() override;
    void showVideo();
    void videoPlayOverCallback();
    void videoEventCallback(engine::Ref* sender, VideoEvent event);
    void update2(float) {}
};
