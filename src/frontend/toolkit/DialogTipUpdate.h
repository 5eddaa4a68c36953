#pragma once

#include <string>

#include "core/ModalMask.h"
#include "engine/Layer.h"

// Tells the player that a newer version of the app exists and offers its
// download through the platform. Nothing opens it yet; whoever does fills
// the two texts first.
class DialogTipUpdate : public engine::Layer {
public:
    static std::string newVersion;    // the message shown
    static std::string newVersionUrl; // the download address handed to the platform

    static DialogTipUpdate* Create();
    bool init() override;

    void onEnter() override;
    void onExit() override;

private:
    void buildView();
    void onDownload();
    void onQuit();

    bool built_ = false;
    ModalMask modal_;
};
