#pragma once

#include <functional>
#include <span>
#include <string>

#include "engine/Types.h"
#include "engine/ui/ScrollView.h"

namespace engine {
class Label;
class Node;
class ProgressTimer;
class Sprite;
namespace ui {
class Button;
} // namespace ui
} // namespace engine

// Node-building steps the toolkit's screens share. Each adds what it makes
// to parent and answers it.
class UiParts {
public:
    UiParts() = delete;

    // A picture with its lower-left corner at `at`.
    static engine::Sprite* picture(engine::Node* parent, const std::string& name, engine::Vec2 at);
    // An "Arial" label with its lower-left corner at `at`; a box wraps the text.
    static engine::Label* label(engine::Node* parent, const std::string& text, float size, engine::Color3B colour,
                                engine::Vec2 at, engine::Size box = {});
    // A bar of the picture that fills from the left, lower-left corner at `at`.
    static engine::ProgressTimer* leftBar(engine::Node* parent, const std::string& picture, engine::Vec2 at);
    // A button with its lower-left corner at `at`, named for the host's
    // scripts; a missing pressed or disabled picture shows the normal one.
    static engine::ui::Button* button(engine::Node* parent, const std::string& normal, const std::string& pressed,
                                      const std::string& disabled, const std::string& name, engine::Vec2 at,
                                      std::function<void()> onClick);
    // A card's name: white, over a black copy one unit right and up.
    static void cardName(engine::Node* card, const std::string& text);
    // A scroll view with bounce, `size` large over `inner`, lower-left corner at `at`.
    static engine::ui::ScrollView* scrollList(engine::Node* parent, engine::ui::ScrollView::Direction direction,
                                              engine::Size size, engine::Size inner, engine::Vec2 at);
    // Every tab button enabled and bright but the selected one.
    static void selectTab(std::span<engine::ui::Button* const> buttons, int selected);
};
