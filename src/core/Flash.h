#pragma once

#include <string>

// Substring helpers in the manner of the scripts the bot brain's action
// texts came from. Positions count bytes; a position beyond the text is
// taken as its end and a negative one as its start, so no call reads
// outside the text.
class Flash {
public:
    Flash() = delete;

    // From start to the end.
    static std::string substring(const std::string& text, int start);
    // From start up to but not including end; empty when end <= start.
    static std::string substring(const std::string& text, int start, int end);
    // The one byte at i as a text; empty outside the text.
    static std::string charAt(const std::string& text, int i);

private:
    static std::size_t clampPosition(const std::string& text, int position);
};
