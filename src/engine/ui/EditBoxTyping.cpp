/*
 * Feeds text to an edit box as separate UTF-8 characters, and passes on deletions and the return
 * key. Typing opens the keyboard first, while deleting and returning need a box already in
 * editing.
 */
#include "engine/ui/EditBoxTyping.h"

#include <vector>

#include "engine/Ref.h"
#include "engine/ui/EditBox.h"

namespace engine::ui {
namespace {

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// One entry per key press: a lead byte with the continuation bytes after it.
std::vector<std::string> keyPresses(const std::string& text) {
    // The bytes 61 C3 A9 become two entries, 61 and C3 A9, so a character reaches the box whole.
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A continuation byte at the very start opens an entry, because back() needs a non-empty
        // vector.
        if (keys.empty() || !isContinuationByte(text[i]))
            keys.emplace_back(1, text[i]);
        else
            keys.back() += text[i];
    }
    return keys;
}

} // namespace

bool EditBoxTyping::type(EditBox* box, const std::string& text) {
    if (!box) return false;
    // Held because code run by the calls below may release the box.
    RefPtr<EditBox> keep(box);
    box->openKeyboard();
    if (!box->isEditing()) return false;
    for (const std::string& key : keyPresses(text)) {
        // The delegate may end editing part way through.
        if (!box->isEditing()) break;
        box->insertText(key);
    }
    return true;
}

bool EditBoxTyping::backspace(EditBox* box, int count) {
    if (!box || !box->isEditing()) return false;
    RefPtr<EditBox> keep(box);
    for (int i = 0; i < count && box->isEditing(); ++i) box->deleteBackward();
    return true;
}

bool EditBoxTyping::submit(EditBox* box) {
    if (!box || !box->isEditing()) return false;
    box->pressReturn();
    return true;
}

} // namespace engine::ui
