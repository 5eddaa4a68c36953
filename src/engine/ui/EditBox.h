#pragma once

#include <string>

#include "engine/Label.h"
#include "engine/Ref.h"
#include "engine/Scale9Sprite.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class EditBox;

// Told about an edit box's editing session. Not owned by the box.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
    virtual void editBoxReturn(EditBox* editBox) = 0;
};

// A one-field text input on a nine-slice background. Tapping it opens the
// keyboard (begins editing); the keyboard then enters text through
// insertText, deleteBackward and pressReturn, which is what a platform
// keyboard or EditBoxTyping calls. Lengths count UTF-8 code points.
class EditBox : public Widget {
public:
    // Only ANY accepts line breaks.
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    // PASSWORD shows every character as '*'; the others are keyboard hints.
    enum class InputFlag {
        PASSWORD,
        SENSITIVE,
        INITIAL_CAPS_WORD,
        INITIAL_CAPS_SENTENCE,
        INITIAL_CAPS_ALL_CHARACTERS,
        LOWERCASE_ALL_CHARACTERS
    };
    enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO, NEXT };

    // A missing pressed or disabled background falls back to the normal one.
    static EditBox* create(const Size& size, Scale9Sprite* normalBg, Scale9Sprite* pressedBg = nullptr,
                           Scale9Sprite* disabledBg = nullptr);
    static EditBox* create(const Size& size, const std::string& normalImage,
                           TextureResType texType = TextureResType::Local);

    bool init(const Size& size, Scale9Sprite* normalBg, Scale9Sprite* pressedBg, Scale9Sprite* disabledBg);
    bool init(const Size& size, const std::string& normalImage, TextureResType texType);

    // Cut to the maximum length; the delegate is not told.
    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeHolder_; }

    void setFont(const std::string& name, float size);
    void setFontName(const std::string& name);
    void setFontSize(float size);
    void setFontColor(const Color3B& color);
    void setFontColor(const Color4B& color);
    void setPlaceholderFont(const std::string& name, float size);
    void setPlaceholderFontName(const std::string& name);
    void setPlaceholderFontSize(float size);
    void setPlaceholderFontColor(const Color3B& color);
    void setPlaceholderFontColor(const Color4B& color);

    // Code points; zero or less means no limit. Text already longer is cut.
    void setMaxLength(int maxLength);
    int getMaxLength() const { return maxLength_; }
    void setInputMode(InputMode mode) { inputMode_ = mode; }
    InputMode getInputMode() const { return inputMode_; }
    void setInputFlag(InputFlag flag);
    InputFlag getInputFlag() const { return inputFlag_; }
    void setReturnType(KeyboardReturnType type) { returnType_ = type; }
    KeyboardReturnType getReturnType() const { return returnType_; }
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }

    // Begins editing unless already editing or disabled.
    void openKeyboard();
    // Ends editing, if editing.
    void closeKeyboard();
    bool isEditing() const { return editing_; }

    // Keyboard input; ignored unless editing. Each call that changes the
    // text is reported to the delegate once. Characters past the maximum
    // length, and line breaks outside ANY mode, are dropped.
    void insertText(const std::string& characters);
    void deleteBackward();
    // The delegate hears the return, then editing ends.
    void pressReturn();

    // The label showing the text, and the one showing the placeholder while
    // the text is empty.
    Label* getTextLabel() const { return textLabel_.get(); }
    Label* getPlaceholderLabel() const { return placeholderLabel_.get(); }

    void setEnabled(bool enabled) override;
    void setContentSize(const Size& size) override;
    // Leaving the stage ends editing without telling the delegate, which may
    // be leaving too.
    void onExit() override;

protected:
    void updateLook() override;
    void onReleasedInside() override;

private:
    void addBackground(RefPtr<Scale9Sprite>& slot, Scale9Sprite* background);
    void layout();
    void refreshLabels();
    void textChanged();
    std::string cutToMaxLength(const std::string& text) const;

    std::string text_;
    std::string placeHolder_;
    int maxLength_ = 0;
    InputMode inputMode_ = InputMode::SINGLE_LINE;
    InputFlag inputFlag_ = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
    KeyboardReturnType returnType_ = KeyboardReturnType::DEFAULT;
    EditBoxDelegate* delegate_ = nullptr;
    bool editing_ = false;
    RefPtr<Scale9Sprite> normalBg_;
    RefPtr<Scale9Sprite> pressedBg_;
    RefPtr<Scale9Sprite> disabledBg_;
    RefPtr<Label> textLabel_;
    RefPtr<Label> placeholderLabel_;
};

} // namespace engine::ui
