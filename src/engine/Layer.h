#pragma once

#include "engine/Node.h"

namespace engine {

// Full-screen container node; the base of most screens.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

// A layer filled with one colour.
class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& toWorld) override;
};

} // namespace engine
