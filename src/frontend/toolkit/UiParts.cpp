/*
 * Builds common widgets with fixed settings so that screens supply only the content and a place.
 * The makers share one pattern: create the node, set its anchor to (0, 0) so that the position
 * means its lower-left corner, attach it to the parent and return it for further changes. No state
 * is kept between calls, and the parent must not be null.
 */
#include "frontend/toolkit/UiParts.h"

#include <cstddef>
#include <utility>

#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"

engine::Sprite* UiParts::picture(engine::Node* parent, const std::string& name, engine::Vec2 at) {
    engine::Sprite* sprite = engine::Sprite::create(name);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(at);
    parent->addChild(sprite);
    return sprite;
}

engine::Label* UiParts::label(engine::Node* parent, const std::string& text, float size, engine::Color3B colour,
                              engine::Vec2 at, engine::Size box) {
    // The default box is zero in both directions, which leaves the text unwrapped at its natural
    // size.
    engine::Label* label = engine::Label::createWithSystemFont(text, "Arial", size, box);
    label->setTextColor(engine::Color4B(colour));
    label->setAnchorPoint({0, 0});
    label->setPosition(at);
    parent->addChild(label);
    return label;
}

engine::ProgressTimer* UiParts::leftBar(engine::Node* parent, const std::string& picture, engine::Vec2 at) {
    engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create(picture));
    bar->setType(engine::ProgressTimer::Type::Bar);
    // The midpoint pins the left edge and the change rate lets only the width follow the
    // percentage: at 25 the left quarter shows at full height.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setAnchorPoint({0, 0});
    bar->setPosition(at);
    parent->addChild(bar);
    return bar;
}

engine::ui::Button* UiParts::button(engine::Node* parent, const std::string& normal, const std::string& pressed,
                                   const std::string& disabled, const std::string& name, engine::Vec2 at,
                                   std::function<void()> onClick) {
    engine::ui::Button* button = engine::ui::Button::create(normal, pressed, disabled);
    button->setName(name);
    button->setAnchorPoint({0, 0});
    button->setPosition(at);
    // The button's listener owns the callback, so whatever it captures by pointer must live as
    // long as the button can be clicked. It must not be empty, since calling an empty
    // std::function throws.
    button->addClickEventListener([onClick = std::move(onClick)](engine::Ref*) { onClick(); });
    parent->addChild(button);
    return button;
}

void UiParts::cardName(engine::Node* card, const std::string& text) {
    constexpr float kSize = 14;
    // The black copy is added first so that the white text draws over it.
    label(card, text, kSize, engine::Color3B::BLACK, {9, 196});
    label(card, text, kSize, engine::Color3B::WHITE, {8, 195});
}

engine::ui::ScrollView* UiParts::scrollList(engine::Node* parent, engine::ui::ScrollView::Direction direction,
                                            engine::Size size, engine::Size inner, engine::Vec2 at) {
    engine::ui::ScrollView* list = engine::ui::ScrollView::create();
    list->setDirection(direction);
    list->setBounceEnabled(true);
    list->setContentSize(size);
    // The scrolling distance is the difference between the two sizes: an inner height of 500 in a
    // view of 200 leaves 300 units.
    list->setInnerContainerSize(inner);
    list->setAnchorPoint({0, 0});
    list->setPosition(at);
    parent->addChild(list);
    return list;
}

void UiParts::selectTab(std::span<engine::ui::Button* const> buttons, int selected) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Disabling the selected tab stops it from being tapped again, and each call re-enables
        // the one chosen before. An index outside the span, such as -1, leaves every tab enabled.
        const bool other = static_cast<int>(i) != selected;
        buttons[i]->setEnabled(other);
        buttons[i]->setBright(other);
    }
}
