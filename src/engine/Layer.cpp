/*
 * Gives layers their default size and fills coloured ones. LayerColor stores its fill as the
 * node's colour and opacity, and draw reads the displayed values back, so later changes to those
 * show in the fill.
 */
#include "engine/Layer.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (!layer->initWithColor(color, width, height)) {
        // Deleted directly because it has not been autoreleased yet; the pool must never hold a
        // deleted layer.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerColor::init() {
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(Color4B(0, 0, 0, 0), win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The qualified call matters: a virtual init() would reach LayerColor::init, which calls back
    // here without end. It also sets the window size, so the requested size must follow.
    Layer::init();
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& toWorld) {
    const Size& s = getContentSize();
    Color3B c = getDisplayedColor();
    Color4F fill{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, getDisplayedOpacity() / 255.0f};
    renderer.drawPolygon({{0, 0}, {s.width, 0}, {s.width, s.height}, {0, s.height}}, toWorld, fill, 0, fill);
}

} // namespace engine
