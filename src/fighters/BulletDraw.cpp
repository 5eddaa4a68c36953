/*
 * Draws straight tracer segments as sprites. A caller sets the style first, then places the pen,
 * then asks for segments; each segment copies the current tint, thickness and opacity when it is
 * made, so a later style change leaves earlier segments as they are. The segments stay children of
 * the drawer and go with it.
 */
#include "fighters/BulletDraw.h"

#include <array>
#include <cmath>

#include "core/UT.h"
#include "engine/DrawNode.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

namespace {

constexpr float kThicknessFactor = 0.88f;
constexpr const char* kSegmentPicture = "white.png";

struct CodeColour {
    int code;
    engine::Color3B colour;
};

constexpr std::array<CodeColour, 9> kColours{{
    {0xFFFFC4, {255, 255, 192}},
    {0xCCCCCC, {204, 204, 204}},
    {0xEEEEEE, {238, 238, 238}},
    {0xFFFFCC, {255, 255, 204}},
    {0xCCFFFF, {204, 255, 255}},
    {0x99CC00, {153, 204, 0}},
    {0xCCFFCC, {204, 255, 204}},
    {0xFF0000, {255, 0, 0}},
    {0xFFFF00, {255, 255, 0}},
}};
constexpr engine::Color3B kOtherColour{255, 225, 196};

} // namespace

BulletDraw* BulletDraw::create() { return engine::createAutoreleased<BulletDraw>(); }

void BulletDraw::onEnter() {
    engine::Node::onEnter();
    drawNode = engine::DrawNode::create();
    addChild(drawNode);
}

void BulletDraw::onExit() { engine::Node::onExit(); }

engine::Color3B BulletDraw::colourOf(float colourCode) {
    const int code = static_cast<int>(colourCode);
    // The codes arrive as floats, but whole numbers up to 24 bits are exact in a float, so plain
    // equality is enough to find an entry.
    for (const CodeColour& entry : kColours)
        if (entry.code == code) return entry.colour;
    return kOtherColour;
}

void BulletDraw::lineStyle(float newThickness, float colourCode, float alpha) {
    thickness = newThickness * kThicknessFactor;
    colour = colourOf(colourCode);
    opacity = alpha * 255;
}

// The pen keeps whole pixels, cut toward zero: 12.9 becomes 12. Only the start of a segment is
// cut, its far end is not.
void BulletDraw::moveTo(float x, float y) {
    penX = static_cast<int>(x);
    penY = static_cast<int>(y);
}

void BulletDraw::lineTo(float x, float y) {
    const auto fromX = static_cast<float>(penX);
    const auto fromY = static_cast<float>(penY);
    engine::Sprite* segment = engine::Sprite::create(kSegmentPicture);
    // With the corner as anchor, the stretch and the turn both work from the pen position.
    segment->setAnchorPoint({0, 0});
    segment->setColor(colour);
    segment->setScaleY(thickness);
    segment->setScaleX(std::hypot(x - fromX, y - fromY));
    segment->setPosition(fromX, fromY);
    segment->setRotation(-(UT::getRotation(x, y, fromX, fromY) + 90));
    addChild(segment);
    // The cast drops the fraction: an alpha of 0.5 is stored as 127.5 and lands as 127.
    segment->setOpacity(static_cast<std::uint8_t>(static_cast<int>(opacity)));
}

void BulletDraw::curveTo(float cx, float cy, float x, float y) {
    moveTo(cx, cy);
    lineTo(x, y);
}
