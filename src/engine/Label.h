#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/Node.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

struct TTFConfig {
    TTFConfig(std::string path = "", float size = 12, int outline = 0)
        : fontFilePath(std::move(path)), fontSize(size), outlineSize(outline) {}

    std::string fontFilePath;
    float fontSize = 12;
    int outlineSize = 0;
    bool distanceFieldEnabled = false;
    bool italics = false;
    bool bold = false;
    bool underline = false;
    bool strikethrough = false;
};

// A text node. There is no font rasteriser behind it: text is measured with
// fixed advances (0.6 em per code point, 1 em from U+2E80 up for CJK and
// wide scripts, lines 1.2 em apart), which keeps layout deterministic. With a
// width set, lines wrap at spaces, or between any two characters when
// breaking without spaces and around CJK characters; "\n" always breaks.
class Label : public Node {
public:
    static Label* create();
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size(0, 0),
                                       TextHAlignment hAlignment = TextHAlignment::Left,
                                       TextVAlignment vAlignment = TextVAlignment::Top);
    // A font file that cannot be found is reported once and the text is
    // still laid out.
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::Left, float maxLineWidth = 0);

    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Code points in the string.
    std::size_t getStringLength() const;
    std::size_t getStringNumLines() const { return lines_.size(); }
    // The laid-out lines, without the spaces dropped at wrap points.
    const std::vector<std::string>& getLines() const { return lines_; }

    void setSystemFontName(const std::string& fontName);
    const std::string& getSystemFontName() const { return systemFontName_; }
    // Applies while the label uses the system font.
    void setSystemFontSize(float fontSize);
    float getSystemFontSize() const { return systemFontSize_; }
    // Switches the label to the TTF font.
    void setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return ttfConfig_; }
    bool isTTF() const { return usesTTF_; }
    float getRenderingFontSize() const { return usesTTF_ ? ttfConfig_.fontSize : systemFontSize_; }
    float getLineHeight() const { return getRenderingFontSize() * 1.2f; }

    // Multiplied by the node colour and opacity when drawn.
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }

    // Zero leaves that side to the text.
    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    void setHeight(float height) { setDimensions(dimensions_.width, height); }
    float getWidth() const { return dimensions_.width; }
    float getHeight() const { return dimensions_.height; }
    // Wrap width used while no dimension width is set.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    void setLineBreakWithoutSpace(bool breakWithoutSpace);
    bool isLineBreakWithoutSpace() const { return lineBreakWithoutSpace_; }

    void setAlignment(TextHAlignment h) { hAlignment_ = h; }
    void setAlignment(TextHAlignment h, TextVAlignment v) {
        hAlignment_ = h;
        vAlignment_ = v;
    }
    void setHorizontalAlignment(TextHAlignment h) { hAlignment_ = h; }
    void setVerticalAlignment(TextVAlignment v) { vAlignment_ = v; }
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // Effects are drawing hints only; they do not change the layout.
    void enableOutline(const Color4B& color, int size = 1);
    void enableShadow(const Color4B& color = Color4B::BLACK, const Size& offset = Size(2, -2), int blurRadius = 0);
    void enableGlow(const Color4B& color);
    void disableEffect();
    int getOutlineSize() const { return outlineSize_; }
    const Color4B& getOutlineColor() const { return outlineColor_; }
    bool isShadowEnabled() const { return shadowEnabled_; }
    const Color4B& getShadowColor() const { return shadowColor_; }
    const Size& getShadowOffset() const { return shadowOffset_; }
    int getShadowBlurRadius() const { return shadowBlur_; }
    bool isGlowEnabled() const { return glowEnabled_; }
    const Color4B& getGlowColor() const { return glowColor_; }

    // Each line's box in node space, aligned inside the content size.
    Rect getLineRect(std::size_t line) const;
    void draw(Renderer& renderer, const AffineTransform& toWorld) override;

private:
    void relayout();
    float wrapWidth() const;
    const std::string& fontName() const { return usesTTF_ ? ttfConfig_.fontFilePath : systemFontName_; }

    std::string text_;
    std::string systemFontName_;
    float systemFontSize_ = 12;
    TTFConfig ttfConfig_;
    bool usesTTF_ = false;
    Color4B textColor_ = Color4B::WHITE;
    Size dimensions_;
    float maxLineWidth_ = 0;
    bool lineBreakWithoutSpace_ = false;
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;

    int outlineSize_ = 0;
    Color4B outlineColor_;
    bool shadowEnabled_ = false;
    Color4B shadowColor_ = Color4B::BLACK;
    Size shadowOffset_;
    int shadowBlur_ = 0;
    bool glowEnabled_ = false;
    Color4B glowColor_;

    std::vector<std::string> lines_;
    std::vector<float> lineWidths_;
};

} // namespace engine
