/*
 * Stands in for the real renderer in tests: every draw call made through the engine's Renderer
 * interface is stored as plain data that a test can compare. Each draw override appends its
 * arguments to a list of its own kind and a short word to calls, so the typed lists hold the
 * details and calls holds the order across kinds. A test installs it on the director, runs a
 * frame, then reads the lists; beginFrame empties them, so results must be read before the next
 * frame begins.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace testsupport {

// Keeps what the last frame drew, in call order.
class RecordingRenderer : public engine::Renderer {
public:
    struct TextureDraw {
        // Borrowed, not owned: it is good for comparing with a texture the test still holds.
        const engine::Texture2D* texture;
        engine::Rect textureRect;
        bool rotated;
        engine::Rect quad;
        engine::AffineTransform toWorld;
        engine::Color4B tint;
    };
    struct TextDraw {
        std::string text;
        std::string font;
        float fontSize;
        // The transform passed to drawText is not recorded, so box is as it was before that
        // transform. The same holds for polygon points and segment ends.
        engine::Rect box;
        engine::Color4B color;
    };
    struct PolygonDraw {
        std::vector<engine::Vec2> points;
        engine::Color4F fill;
        float borderWidth;
        engine::Color4F border;
    };
    struct SegmentDraw {
        engine::Vec2 from;
        engine::Vec2 to;
        float radius;
        engine::Color4F color;
    };

    // Installs a recorder on the director; the director owns it.
    static RecordingRenderer& install(engine::Director& director) {
        auto renderer = std::make_unique<RecordingRenderer>();
        // The reference is taken before the move. Moving the unique_ptr leaves the object where it
        // is, so the reference holds for as long as the director keeps this renderer.
        RecordingRenderer& recorder = *renderer;
        director.setRenderer(std::move(renderer));
        return recorder;
    }

    void beginFrame(const engine::Size& designSize) override {
        Renderer::beginFrame(designSize);
        textures.clear();
        texts.clear();
        polygons.clear();
        segments.clear();
        clips.clear();
        calls.clear();
    }
    void drawTexture(const engine::Texture2D* texture, const engine::Rect& textureRect, bool rotated,
                     const engine::Rect& quad, const engine::AffineTransform& toWorld, engine::Color4B tint) override {
        textures.push_back({texture, textureRect, rotated, quad, toWorld, tint});
        calls.push_back("texture");
    }
    void drawText(const std::string& text, const std::string& font, float fontSize, const engine::Rect& box,
                  const engine::AffineTransform&, engine::Color4B color) override {
        texts.push_back({text, font, fontSize, box, color});
        calls.push_back("text");
    }
    void drawPolygon(const std::vector<engine::Vec2>& points, const engine::AffineTransform&, engine::Color4F fill,
                     float borderWidth, engine::Color4F border) override {
        polygons.push_back({points, fill, borderWidth, border});
        calls.push_back("polygon");
    }
    void drawSegment(engine::Vec2 from, engine::Vec2 to, float radius, const engine::AffineTransform&,
                     engine::Color4F color) override {
        segments.push_back({from, to, radius, color});
        calls.push_back("segment");
    }
    void pushClipRect(const engine::Rect& worldRect) override {
        // Popping leaves this list alone, so it holds every rectangle pushed in the frame. Nesting
        // shows only in calls, for example push, texture, pop.
        clips.push_back(worldRect);
        calls.push_back("push");
    }
    void popClipRect() override { calls.push_back("pop"); }

    std::vector<TextureDraw> textures;
    std::vector<TextDraw> texts;
    std::vector<PolygonDraw> polygons;
    std::vector<SegmentDraw> segments;
    std::vector<engine::Rect> clips;
    std::vector<std::string> calls;
};

} // namespace testsupport
