/*
 * Keeps a text field's content, editing state and labels in step. Keyboard input counts only
 * between openKeyboard and closeKeyboard; each accepted change updates the stored UTF-8 text, then
 * the labels, and then reaches the delegate. Text set by the program takes a shorter path that
 * cuts it and refreshes the labels without a report. Delegate calls come after the state has
 * changed, with a reference held so the box outlives the call.
 */
#include "engine/ui/EditBox.h"

#include <algorithm>

namespace engine::ui {
namespace {

constexpr int kBackgroundZ = -2;
constexpr int kLabelZ = -1;
constexpr float kTextPadding = 5;
constexpr float kDefaultFontSize = 20;

// UTF-8 continuation bytes start with the bits 10. In "é", bytes C3 A9, the second masks to 0x80
// and the first to 0xC0.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Stray continuation bytes count as characters of their own, so any byte
// string has a length and can be cut safely.
std::size_t codePointCount(const std::string& text) {
    // Counts the bytes that begin a character: "é!" is three bytes but two characters.
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i == 0 || !isContinuationByte(text[i])) ++count;
    return count;
}

// Bytes taken by the first `count` code points.
std::size_t prefixBytes(const std::string& text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 0 || !isContinuationByte(text[i])) {
            // This byte begins the character after the wanted ones, so a cut here splits none. For
            // "aé!" and a count of 2 the answer is 3. A count at or past the length gives the
            // whole text.
            if (seen == count) return i;
            ++seen;
        }
    }
    return text.size();
}

std::string withoutLineBreaks(std::string text) {
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    return text;
}

Label* makeLabel(const Color4B& color) {
    Label* label = Label::create();
    label->setSystemFontSize(kDefaultFontSize);
    label->setTextColor(color);
    // Anchored at the middle of the left edge, so layout can place the start of the text at the
    // padding.
    label->setAnchorPoint(Vec2(0, 0.5f));
    return label;
}

} // namespace

EditBox* EditBox::create(const Size& size, Scale9Sprite* normalBg, Scale9Sprite* pressedBg,
                         Scale9Sprite* disabledBg) {
    return createAutoreleased<EditBox>(size, normalBg, pressedBg, disabledBg);
}

EditBox* EditBox::create(const Size& size, const std::string& normalImage, TextureResType texType) {
    return createAutoreleased<EditBox>(size, normalImage, texType);
}

bool EditBox::init(const Size& size, Scale9Sprite* normalBg, Scale9Sprite* pressedBg, Scale9Sprite* disabledBg) {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    addBackground(normalBg_, normalBg);
    addBackground(pressedBg_, pressedBg);
    addBackground(disabledBg_, disabledBg);
    // Covers a null background as well as one refused for already having a parent. The normal slot
    // is the fallback for the other states, and updateLook does nothing while it is empty.
    if (!normalBg_) addBackground(normalBg_, Scale9Sprite::create());
    textLabel_ = makeLabel(Color4B::WHITE);
    placeholderLabel_ = makeLabel(Color4B(Color3B::GRAY));
    addChild(textLabel_.get(), kLabelZ);
    addChild(placeholderLabel_.get(), kLabelZ);
    // Comes after the backgrounds and labels are made, because it runs layout, which skips those
    // that do not exist yet.
    setContentSize(size);
    refreshLabels();
    updateLook();
    return true;
}

bool EditBox::init(const Size& size, const std::string& normalImage, TextureResType texType) {
    Scale9Sprite* background = texType == TextureResType::Plist ? Scale9Sprite::createWithSpriteFrameName(normalImage)
                                                                : Scale9Sprite::create(normalImage);
    return init(size, background, nullptr, nullptr);
}

void EditBox::setText(const std::string& text) {
    text_ = cutToMaxLength(text);
    refreshLabels();
}

void EditBox::setPlaceHolder(const std::string& text) {
    placeHolder_ = text;
    refreshLabels();
}

void EditBox::setFont(const std::string& name, float size) {
    setFontName(name);
    setFontSize(size);
}

void EditBox::setFontName(const std::string& name) { textLabel_->setSystemFontName(name); }

void EditBox::setFontSize(float size) { textLabel_->setSystemFontSize(size); }

void EditBox::setFontColor(const Color3B& color) { setFontColor(Color4B(color)); }

void EditBox::setFontColor(const Color4B& color) { textLabel_->setTextColor(color); }

void EditBox::setPlaceholderFont(const std::string& name, float size) {
    setPlaceholderFontName(name);
    setPlaceholderFontSize(size);
}

void EditBox::setPlaceholderFontName(const std::string& name) { placeholderLabel_->setSystemFontName(name); }

void EditBox::setPlaceholderFontSize(float size) { placeholderLabel_->setSystemFontSize(size); }

void EditBox::setPlaceholderFontColor(const Color3B& color) { setPlaceholderFontColor(Color4B(color)); }

void EditBox::setPlaceholderFontColor(const Color4B& color) { placeholderLabel_->setTextColor(color); }

void EditBox::setMaxLength(int maxLength) {
    maxLength_ = maxLength;
    // Passing the text through setText again applies the new limit. Raising the limit later does
    // not bring back what was cut.
    setText(text_);
}

void EditBox::setInputFlag(InputFlag flag) {
    inputFlag_ = flag;
    refreshLabels();
}

void EditBox::openKeyboard() {
    if (editing_ || !isEnabled()) return;
    // The delegate may release the box during the call; this reference keeps it alive until the
    // method ends.
    RefPtr<EditBox> keep(this);
    // Set before the delegate hears of it, so the callback can already insert text, and opening
    // again from there does nothing.
    editing_ = true;
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::closeKeyboard() {
    if (!editing_) return;
    RefPtr<EditBox> keep(this);
    // Cleared first, so a delegate that closes the keyboard again gets no second report.
    editing_ = false;
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
}

void EditBox::insertText(const std::string& characters) {
    if (!editing_) return;
    // Line breaks go before the room is measured, so they use up none of the limit.
    std::string accepted = inputMode_ == InputMode::ANY ? characters : withoutLineBreaks(characters);
    if (maxLength_ > 0) {
        std::size_t limit = static_cast<std::size_t>(maxLength_);
        std::size_t used = codePointCount(text_);
        // With a limit of 5 and 3 characters present the room is 2, and "abc" is cut to "ab". The
        // comparison keeps the unsigned subtraction from wrapping.
        std::size_t room = used < limit ? limit - used : 0;
        accepted.resize(prefixBytes(accepted, room));
    }
    // Input that was dropped entirely is no change, so the delegate is not told.
    if (accepted.empty()) return;
    text_ += accepted;
    textChanged();
}

void EditBox::deleteBackward() {
    if (!editing_ || text_.empty()) return;
    // Removes a whole character, not a byte: "aé" keeps one character, which is one byte. The text
    // is not empty here, so the count is at least 1 and the subtraction cannot wrap.
    text_.resize(prefixBytes(text_, codePointCount(text_) - 1));
    textChanged();
}

void EditBox::pressReturn() {
    if (!editing_) return;
    // Needed across both steps, since closeKeyboard still uses the box after the first callback.
    // If the delegate has closed the keyboard itself, that call does nothing.
    RefPtr<EditBox> keep(this);
    if (delegate_) delegate_->editBoxReturn(this);
    closeKeyboard();
}

void EditBox::setEnabled(bool enabled) {
    // The state changes before editing ends, so the delegate hears of the end from a box already
    // disabled.
    Widget::setEnabled(enabled);
    if (!enabled) closeKeyboard();
}

void EditBox::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    layout();
}

void EditBox::onExit() {
    // Cleared directly, because closeKeyboard would call the delegate.
    editing_ = false;
    Widget::onExit();
}

void EditBox::updateLook() {
    if (!normalBg_) return;
    Scale9Sprite* shown = normalBg_.get();
    // Without a disabled background the normal one shows, even while highlighted; the pressed one
    // needs a bright box.
    if (!isBright() && disabledBg_)
        shown = disabledBg_.get();
    else if (isBright() && isHighlighted() && pressedBg_)
        shown = pressedBg_.get();
    for (Scale9Sprite* background : {normalBg_.get(), pressedBg_.get(), disabledBg_.get()})
        if (background) background->setVisible(background == shown);
}

void EditBox::onReleasedInside() { openKeyboard(); }

void EditBox::addBackground(RefPtr<Scale9Sprite>& slot, Scale9Sprite* background) {
    // One picture cannot serve twice; that state falls back to the normal one.
    if (!background || background->getParent()) return;
    slot = background;
    // Adding the sprite gives it a parent, which is how a second use of the same sprite is noticed
    // above.
    addChild(background, kBackgroundZ);
}

void EditBox::layout() {
    const Size& size = getContentSize();
    for (Scale9Sprite* background : {normalBg_.get(), pressedBg_.get(), disabledBg_.get()}) {
        if (!background) continue;
        background->setAnchorPoint(Vec2(0.5f, 0.5f));
        background->setPosition(size.width / 2, size.height / 2);
        background->setContentSize(size);
    }
    for (Label* label : {textLabel_.get(), placeholderLabel_.get()})
        if (label) label->setPosition(kTextPadding, size.height / 2);
}

void EditBox::refreshLabels() {
    bool empty = text_.empty();
    // One star for each character, not each byte, so "é!" shows as "**".
    std::string shown = inputFlag_ == InputFlag::PASSWORD ? std::string(codePointCount(text_), '*') : text_;
    textLabel_->setString(shown);
    textLabel_->setVisible(!empty);
    placeholderLabel_->setString(placeHolder_);
    placeholderLabel_->setVisible(empty);
}

void EditBox::textChanged() {
    refreshLabels();
    RefPtr<EditBox> keep(this);
    // The delegate receives text_ itself, so calling setText from the callback changes the string
    // it is reading.
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

std::string EditBox::cutToMaxLength(const std::string& text) const {
    // Tested before the cast, which would turn a negative limit into a huge one.
    if (maxLength_ <= 0) return text;
    return text.substr(0, prefixBytes(text, static_cast<std::size_t>(maxLength_)));
}

} // namespace engine::ui
