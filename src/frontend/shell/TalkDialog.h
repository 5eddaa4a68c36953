#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Layer.h"

namespace engine {
class Sprite;
}

// The story's speech panel: a portrait, the speaker's name and a line slide
// down from the top edge, maybe with a voice, and slide away again after a
// delay or on demand. Only the first callback given is ever called, once
// per closing. The panel shows in campaign stages only: in an arena fight
// or a duel it takes itself off the stage as it enters, and each closing
// asked of it calls back at once. After sliding away it stays off screen
// until its parent goes or a callback removes it.
class TalkDialog : public engine::Layer {
public:
    using Callback = std::function<void(engine::Node*)>;

    static constexpr float kSlideSeconds = 0.2f;
    // The panel's bottom edge above the screen's top edge while hidden, and
    // below it while shown.
    static constexpr float kHiddenRise = 90;
    static constexpr float kShownDrop = 88;

    // The voice key may be empty.
    static TalkDialog* Create(const std::string& speaker, const std::string& textKey, const std::string& voiceKey);
    using engine::Layer::init;
    bool init(const std::string& speaker, const std::string& textKey, const std::string& voiceKey);
    void onEnter() override;

    // Closes the panel after the delay.
    void dispearDelay(float seconds, const Callback& callback);
    void close(const Callback& callback);

    // The voice a voice key plays; empty for none.
    static std::string voiceOf(const std::string& voiceKey);
    // The entry of "conf/guideStory.xml" under key, the key itself when the
    // dictionary lacks it.
    static std::string storyText(const std::string& key);

    // Null until the panel is shown.
    engine::Sprite* getPanel() const { return panel_; }

    std::string speaker;
    std::string textKey;
    std::string voiceKey;

private:
    void buildView();
    void closeAction(float dt);
    void callFirst();

    std::vector<Callback> callbacks_;
    engine::Sprite* panel_ = nullptr;
    // Entered outside a campaign stage: never shown.
    bool dismissed_ = false;
};
