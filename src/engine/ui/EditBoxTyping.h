#pragma once

#include <string>

namespace engine::ui {

class EditBox;

// Stands in for the on-screen keyboard in tests and host scripts: drives an
// edit box through the same calls a platform keyboard makes.
class EditBoxTyping {
public:
    // Begins editing when needed, then enters `text` one code point at a
    // time. False when the box is null or cannot be edited.
    static bool type(EditBox* box, const std::string& text);
    // Deletes `count` characters from the end. False unless editing.
    static bool backspace(EditBox* box, int count = 1);
    // Presses return: the delegate hears the return, then editing ends.
    // False unless editing.
    static bool submit(EditBox* box);
};

} // namespace engine::ui
