/*
 * Turns a label's UTF-8 text into wrapped lines, then places and draws them. Text is decoded into
 * glyphs that remember their byte ranges, split into paragraphs at newlines, tokenized and packed
 * by LineBreaker into strings with widths. Label::relayout keeps the result in lines_ and
 * lineWidths_, which share one index, and derives the content size from it. getLineRect and draw
 * work from those stored lines, so a setter that changes the text, font size or wrap width must
 * end in relayout, while alignment and colour take hold without it.
 */
#include "engine/Label.h"

#include <algorithm>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace engine {
namespace {

// Lies above kFirstWide, so each malformed byte measures a full em and may stand alone on a line.
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kFirstWide = 0x2E80;
// Room for rounding when summed advances meet the wrap width exactly.
constexpr float kWrapSlack = 0.01f;

// One code point and the half-open byte range it came from. Lines are cut from the source text
// through these ranges, so malformed bytes stay in the output as they were.
struct Glyph {
    std::size_t begin;
    std::size_t end;
    char32_t code;
};

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Bytes in the sequence a lead byte starts; 0 when it cannot start one.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII; above 0xF4
    // the code would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Malformed bytes decode one at a time to U+FFFD, so any input lays out.
std::vector<Glyph> decodeUtf8(const std::string& text) {
    std::vector<Glyph> glyphs;
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = sequenceLength(lead);
        // The length check has to come first: it keeps the continuation loop from reading past the
        // end when the text stops inside a sequence.
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) valid = isContinuation(static_cast<unsigned char>(text[i + k]));
        if (!valid) {
            glyphs.push_back({i, i + 1, kReplacement});
            // Steps over one byte only, so a good character right after a broken lead byte still
            // decodes: E2 41 gives U+FFFD, then "A".
            ++i;
            continue;
        }
        // The mask drops the length bits of the lead byte, then each continuation adds six bits.
        // For E2 82 AC the mask is 0x0F: 0x2, then 0x82, then 0x20AC.
        char32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        glyphs.push_back({i, i + length, code});
        i += length;
    }
    return glyphs;
}

bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }

float advance(char32_t c, float em) { return c >= kFirstWide ? em : 0.6f * em; }

// A run the breaker keeps whole when it can: a word, one space, or one
// character that may stand alone on a line.
struct Token {
    std::size_t firstGlyph;
    std::size_t lastGlyph;  // exclusive
    float width;
    bool space;
    bool word;
};

// Narrow characters join the word before them; spaces and wide characters stay single, so "ab 中c"
// gives "ab", " ", "中", "c". With breakAnywhere no words form and each character is its own token.
std::vector<Token> tokenize(const std::vector<Glyph>& glyphs, std::size_t first, std::size_t last, float em,
                            bool breakAnywhere) {
    std::vector<Token> tokens;
    for (std::size_t i = first; i < last; ++i) {
        char32_t c = glyphs[i].code;
        float width = advance(c, em);
        bool space = isSpace(c);
        bool word = !space && !breakAnywhere && c < kFirstWide;
        if (word && !tokens.empty() && tokens.back().word) {
            tokens.back().lastGlyph = i + 1;
            tokens.back().width += width;
            continue;
        }
        tokens.push_back({i, i + 1, width, space, word});
    }
    return tokens;
}

struct LaidOutLine {
    std::string text;
    float width;
};

// Greedy line filling for one paragraph. Spaces at a wrap point end the
// line they follow and take no width; a word wider than the limit is split
// between characters.
class LineBreaker {
public:
    LineBreaker(const std::string& text, const std::vector<Glyph>& glyphs, float em, float limit,
                std::vector<LaidOutLine>& out)
        : text_(text), glyphs_(glyphs), em_(em), limit_(limit), out_(out) {}

    void run(std::size_t firstGlyph, std::size_t lastGlyph, bool breakAnywhere) {
        // After a trailing newline the paragraph starts past the last glyph, so the byte offset
        // comes from the text size instead.
        startLine(firstGlyph < glyphs_.size() ? glyphs_[firstGlyph].begin : text_.size(), false);
        for (const Token& token : tokenize(glyphs_, firstGlyph, lastGlyph, em_, breakAnywhere)) place(token);
        // The last line of a paragraph ends at end_, so its trailing spaces stay in both text and
        // width. An empty paragraph still adds one empty line.
        out_.push_back({text_.substr(begin_, end_ - begin_), width_});
    }

private:
    void startLine(std::size_t at, bool afterWrap) {
        begin_ = end_ = contentEnd_ = at;
        width_ = contentWidth_ = 0;
        hasContent_ = false;
        afterWrap_ = afterWrap;
    }

    // A limit of zero or less turns wrapping off.
    bool overflows(float extra) const { return limit_ > 0 && width_ + extra > limit_ + kWrapSlack; }

    void place(const Token& token) {
        std::size_t tokenEnd = glyphs_[token.lastGlyph - 1].end;
        if (token.space) {
            if (!hasContent_ && afterWrap_) {
                startLine(tokenEnd, true);
                return;
            }
            // A space moves end_ and width_ but not the content pair, and is never tested against
            // the limit. If the next token wraps, the space is left out of the finished line.
            end_ = tokenEnd;
            width_ += token.width;
            return;
        }
        // With em 10 and limit 20, "ab cd" reaches width 18 after the space; "cd" would make it
        // 30, so "ab" is closed at width 12 and "cd" starts the next line.
        if (hasContent_ && overflows(token.width)) {
            out_.push_back({text_.substr(begin_, contentEnd_ - begin_), contentWidth_});
            startLine(glyphs_[token.firstGlyph].begin, true);
        }
        // Reached on a line without content, when even a whole line is too narrow for the word.
        // The more-than-one-glyph test ends the recursion: a single glyph is placed even if it
        // exceeds the limit. With em 10 and limit 20, "abcdefg" becomes "abc", "def", "g".
        if (!hasContent_ && overflows(token.width) && token.lastGlyph - token.firstGlyph > 1) {
            for (std::size_t i = token.firstGlyph; i < token.lastGlyph; ++i)
                place({i, i + 1, advance(glyphs_[i].code, em_), false, false});
            return;
        }
        end_ = contentEnd_ = tokenEnd;
        width_ += token.width;
        contentWidth_ = width_;
        hasContent_ = true;
    }

    const std::string& text_;
    const std::vector<Glyph>& glyphs_;
    float em_;
    float limit_;
    std::vector<LaidOutLine>& out_;
    // Byte offsets of the open line. contentEnd_ stops after the last non-space token, end_ also
    // covers the spaces behind it; contentWidth_ and width_ measure the same two spans.
    std::size_t begin_ = 0, end_ = 0, contentEnd_ = 0;
    float width_ = 0, contentWidth_ = 0;
    bool hasContent_ = false;
    bool afterWrap_ = false;
};

std::vector<LaidOutLine> layOut(const std::string& text, float em, float limit, bool breakAnywhere) {
    std::vector<LaidOutLine> lines;
    // Empty text has no lines at all, whereas a lone "\n" has two empty ones.
    if (text.empty()) return lines;
    std::vector<Glyph> glyphs = decodeUtf8(text);
    LineBreaker breaker(text, glyphs, em, limit, lines);
    std::size_t paragraphStart = 0;
    // Runs one step past the last glyph so the final paragraph is flushed without needing a
    // newline. The newline glyph itself belongs to no paragraph: "a\nb" runs glyphs 0 to 1, then 2
    // to 3, ends exclusive.
    for (std::size_t i = 0; i <= glyphs.size(); ++i) {
        if (i < glyphs.size() && glyphs[i].code != U'\n') continue;
        breaker.run(paragraphStart, i, breakAnywhere);
        paragraphStart = i + 1;
    }
    return lines;
}

// Treats 255 as one and rounds down: 128 by 128 gives 64, and 255 leaves the value unchanged. The
// product is computed as int, so it does not wrap.
std::uint8_t scale(std::uint8_t value, std::uint8_t by) { return static_cast<std::uint8_t>(value * by / 255); }

Color4B tinted(const Color4B& color, const Color3B& tint, std::uint8_t opacity) {
    return {scale(color.r, tint.r), scale(color.g, tint.g), scale(color.b, tint.b), scale(color.a, opacity)};
}

} // namespace

Label* Label::create() { return createAutoreleased<Label>(); }

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    Label* label = create();
    label->systemFontName_ = fontName;
    label->systemFontSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->setAlignment(hAlignment, vAlignment);
    // Comes last because it lays the text out, which needs the size and dimensions set above.
    label->setString(text);
    return label;
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlignment,
                            float maxLineWidth) {
    Label* label = create();
    label->maxLineWidth_ = maxLineWidth;
    label->setAlignment(hAlignment);
    // Assigned directly rather than through setString, since setTTFConfig does the one layout
    // needed.
    label->text_ = text;
    label->setTTFConfig(config);
    return label;
}

bool Label::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void Label::setString(const std::string& text) {
    text_ = text;
    relayout();
}

std::size_t Label::getStringLength() const { return decodeUtf8(text_).size(); }

// Needs no relayout: measuring uses the font size, and the name only goes to the renderer.
void Label::setSystemFontName(const std::string& fontName) { systemFontName_ = fontName; }

void Label::setSystemFontSize(float fontSize) {
    systemFontSize_ = fontSize;
    relayout();
}

void Label::setTTFConfig(const TTFConfig& config) {
    if (!FileUtils::getInstance()->isFileExist(config.fontFilePath))
        Log::warnOnce("font:" + config.fontFilePath, "font not found: " + config.fontFilePath);
    // Taken over even when the file is missing, because layout needs only the size. The config's
    // outline size also replaces one set earlier by enableOutline.
    ttfConfig_ = config;
    usesTTF_ = true;
    outlineSize_ = config.outlineSize;
    relayout();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(width, height);
    relayout();
}

void Label::setMaxLineWidth(float width) {
    maxLineWidth_ = width;
    relayout();
}

void Label::setLineBreakWithoutSpace(bool breakWithoutSpace) {
    lineBreakWithoutSpace_ = breakWithoutSpace;
    relayout();
}

void Label::enableOutline(const Color4B& color, int size) {
    outlineColor_ = color;
    outlineSize_ = size;
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    shadowEnabled_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
    shadowBlur_ = blurRadius;
}

void Label::enableGlow(const Color4B& color) {
    glowEnabled_ = true;
    glowColor_ = color;
}

void Label::disableEffect() {
    outlineSize_ = 0;
    shadowEnabled_ = false;
    glowEnabled_ = false;
}

float Label::wrapWidth() const { return dimensions_.width > 0 ? dimensions_.width : maxLineWidth_; }

void Label::relayout() {
    lines_.clear();
    lineWidths_.clear();
    float measuredWidth = 0;
    for (LaidOutLine& line : layOut(text_, getRenderingFontSize(), wrapWidth(), lineBreakWithoutSpace_)) {
        measuredWidth = std::max(measuredWidth, line.width);
        lines_.push_back(std::move(line.text));
        lineWidths_.push_back(line.width);
    }
    float measuredHeight = static_cast<float>(lines_.size()) * getLineHeight();
    // Each side is fixed or measured on its own: dimensions (100, 0) with three lines at size 10
    // give a content size of 100 by 36.
    setContentSize(Size(dimensions_.width > 0 ? dimensions_.width : measuredWidth,
                        dimensions_.height > 0 ? dimensions_.height : measuredHeight));
}

Rect Label::getLineRect(std::size_t line) const {
    if (line >= lines_.size()) return {};
    const Size& size = getContentSize();
    float lineHeight = getLineHeight();
    float textHeight = static_cast<float>(lines_.size()) * lineHeight;
    // Height of the text block's upper edge, with y growing upwards. In a box 100 high, two lines
    // of 12 centred give top 62, so the lines start at y 50 and 38.
    float top = vAlignment_ == TextVAlignment::Top      ? size.height
                : vAlignment_ == TextVAlignment::Center ? (size.height + textHeight) / 2
                                                        : textHeight;
    float width = lineWidths_[line];
    float x = hAlignment_ == TextHAlignment::Left     ? 0
              : hAlignment_ == TextHAlignment::Center ? (size.width - width) / 2
                                                      : size.width - width;
    return {x, top - static_cast<float>(line + 1) * lineHeight, width, lineHeight};
}

void Label::draw(Renderer& renderer, const AffineTransform& toWorld) {
    Color3B tint = getDisplayedColor();
    std::uint8_t opacity = getDisplayedOpacity();
    Color4B color = tinted(textColor_, tint, opacity);
    // White leaves the shadow colour free of the node's tint, while the node's opacity still fades
    // it.
    Color4B shadow = tinted(shadowColor_, Color3B::WHITE, opacity);
    Vec2 shadowShift(shadowOffset_.width, shadowOffset_.height);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // Skipped lines keep their index, so blank lines still take up height.
        if (lines_[i].empty()) continue;
        Rect box = getLineRect(i);
        // Submitted before the text so that the text lands over its shadow.
        if (shadowEnabled_)
            renderer.drawText(lines_[i], fontName(), getRenderingFontSize(), Rect(box.origin + shadowShift, box.size),
                              toWorld, shadow);
        renderer.drawText(lines_[i], fontName(), getRenderingFontSize(), box, toWorld, color);
    }
}

} // namespace engine
