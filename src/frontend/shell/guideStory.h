#pragma once

#include <cstddef>
#include <string>

#include "engine/Layer.h"

namespace engine {
class Label;
namespace ui {
class Button;
}
} // namespace engine

// The opening story before the first match: a city backdrop scrolling
// slowly behind three paragraphs typed out one after the other. Its button
// shows the next paragraph once one is typed, and after the last it starts
// the story campaign (or, on platform 1, marks the story seen and returns
// to the front end).
class guideStory : public engine::Layer {
public:
    static constexpr int kParagraphs = 3;
    static constexpr float kTypeSeconds = 0.05f;
    // Bytes more on each typing step.
    static constexpr std::size_t kTypeStep = 3;
    static constexpr float kScrollSeconds = 70;

    static guideStory* create();
    void onEnter() override;
    void onExit() override;

    // What the button does.
    void onSkip();

    int getParagraph() const { return paragraph_; }
    bool isTyping() const { return typing_; }
    engine::Label* getText() const { return text_; }
    engine::ui::Button* getButton() const { return button_; }

    // The first n bytes of text, cut back to whole characters.
    static std::string typedPart(const std::string& text, std::size_t n);

private:
    void addScenery();
    void showParagraph(int n);
    void typeNext(float dt);
    void endStory();

    int paragraph_ = 0;
    std::string full_;
    std::size_t typed_ = 0;
    bool typing_ = false;
    engine::Label* text_ = nullptr;
    engine::ui::Button* button_ = nullptr;
};
