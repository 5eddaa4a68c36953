#pragma once

#include <memory>
#include <string>

#include "engine/Label.h"

// Text helpers for names, chat lines and server texts: character-set
// conversion through iconv, escaping for query strings and the banned-word
// filter.
class Chinese {
public:
    Chinese() = delete;

    // The shared label font settings; made and filled by the entry scene.
    static std::unique_ptr<engine::TTFConfig> ttfConfig;

    // Converts text in place between the iconv character sets `from` and
    // `to` (for example "gbk" and "utf-8", either way). On success the text
    // becomes the converted bytes up to the first zero byte and 0 is
    // returned; when the converter cannot be opened or the input does not
    // convert, -1 is returned and the text is left as it was.
    static int GBKToUTF8(std::string& text, const char* from, const char* to);
    // A GBK C text as UTF-8; unchanged when it does not convert.
    static std::string getShowStr(const char* cText);

    // Percent-encodes every byte but ASCII letters, digits and "-_.~", with
    // upper-case hex digits, so a query value can never hold "&", "=" or
    // "?" of its own.
    static std::string UrlEncode(const std::string& text);
    // Undoes UrlEncode; "+" is also read as a space. A "%" without two hex
    // digits after it is kept as it stands.
    static std::string UrlDecode(const std::string& text);
    static bool keepsEscaped(unsigned char byte);

    // True when text holds none of the banned words. Otherwise the
    // "catwordLaw" toast is shown with the "warning" sound and false is
    // returned.
    static bool checkLaw(const std::string& text);

private:
    static bool containsBannedWord(const std::string& text);
    static void showRefusal();
};
