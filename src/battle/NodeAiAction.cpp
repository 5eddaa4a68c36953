/*
 * Turns a map marker into a box node and tests points against it. Create scales the marker size to
 * whole pixels, and contains reads that stored size together with the node's current position.
 */
#include "battle/NodeAiAction.h"

#include <vector>

#include "battle/Arena.h"
#include "core/UT.h"

namespace {
constexpr float kMarkerWidth = 73;
constexpr float kMarkerHeight = 69;
} // namespace

NodeAiAction* NodeAiAction::Create(const std::string& slotName, float x, float y, float scaleX, float scaleY) {
    auto* box = engine::createAutoreleased<NodeAiAction>();
    std::vector<std::string> parts;
    UT::split(slotName, "_", parts);
    box->action = parts[0];
    // A slot name with no second part leaves waypointLetters empty.
    if (parts.size() > 1) box->waypointLetters = parts[1];
    box->width = Arena::toWholePixels(scaleX * kMarkerWidth);
    box->height = Arena::toWholePixels(scaleY * kMarkerHeight);
    box->setPosition(x, y);
    return box;
}

bool NodeAiAction::contains(float px, float py) const {
    return UT::inBox(px, py, getPositionX(), getPositionY(), static_cast<float>(width), static_cast<float>(height));
}
