/*
 * Converts, escapes and filters text byte by byte, with no notion of whole characters outside
 * iconv. The conversion works on copies and replaces the caller's text only at the end, which
 * getShowStr() relies on for its fallback. checkLaw() joins the word search to the toast shown on
 * a refusal.
 */
#include "core/Chinese.h"

#include <array>
#include <string_view>
#include <vector>

#include <iconv.h>

#include "frontend/toolkit/ToastNode.h"

namespace {

// Short obscenities, insults and cheating words refused in names and chat;
// matched byte for byte, case-sensitive, anywhere in the text.
constexpr std::array<std::string_view, 25> kBannedWords = {
    "fuck",   "shit",   "bitch",  "asshole", "aimbot",
    "傻逼",   "操你",   "他妈的", "贱人",    "婊子",
    "混蛋",   "王八蛋", "去死",   "白痴",    "脑残",
    "狗日",   "草泥马", "尼玛",   "废物",    "外挂",
    "开挂",   "作弊",   "修改器", "破解",    "刷钻",
};

// Closes the converter however the conversion ends.
class IconvHandle {
public:
    // iconv_open takes the target set first, the reverse of this constructor's order.
    IconvHandle(const char* from, const char* to) : cd_(iconv_open(to, from)) {}
    ~IconvHandle() {
        if (isOpen()) iconv_close(cd_);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;

    // iconv_open reports failure as -1 cast to iconv_t, not as null; such a value must not reach
    // iconv_close.
    bool isOpen() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

std::unique_ptr<engine::TTFConfig> Chinese::ttfConfig;

int Chinese::GBKToUTF8(std::string& text, const char* from, const char* to) {
    if (!from || !to) return -1;
    IconvHandle converter(from, to);
    // Tested before the empty-text shortcut, so an unknown character set gives -1 even for an
    // empty text.
    if (!converter.isOpen()) return -1;
    // iconv wants an output buffer, which an empty text would not get.
    if (text.empty()) return 0;

    std::string input = text;
    // Four output bytes per input byte leave ample room for GBK to UTF-8, where a two-byte
    // character typically becomes three. A conversion needing more fails.
    std::vector<char> output(input.size() * 4);
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    // Any stop (EILSEQ, EINVAL for a cut sequence, E2BIG) is a failure.
    if (iconv(converter.get(), &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) return -1;
    // The call without input writes out whatever the converter still holds, such as the closing
    // shift sequence of a stateful character set.
    if (iconv(converter.get(), nullptr, nullptr, &out, &outLeft) == static_cast<std::size_t>(-1)) return -1;

    const std::string converted(output.data(), output.size() - outLeft);
    // Without a zero byte find() gives npos, and substr() then takes the whole text.
    text = converted.substr(0, converted.find('\0'));
    return 0;
}

std::string Chinese::getShowStr(const char* cText) {
    if (!cText) return {};
    std::string text = cText;
    // The result can be ignored, because a failed conversion leaves text untouched.
    GBKToUTF8(text, "gbk", "utf-8");
    return text;
}

std::string Chinese::UrlEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size() * 3);
    for (const char ch : text) {
        // Where char is signed, a byte such as 0xE5 would be negative and index outside kHex; as
        // unsigned it gives 14 and 5, hence "%E5".
        const auto byte = static_cast<unsigned char>(ch);
        if (isUnreserved(byte)) {
            encoded += ch;
            continue;
        }
        encoded += '%';
        encoded += kHex[byte >> 4];
        encoded += kHex[byte & 0x0F];
    }
    return encoded;
}

// An escaped letter, digit or URL punctuation stays escaped.
bool Chinese::keepsEscaped(unsigned char byte) {
    return byte == '!' || byte == '$' || (byte >= '&' && byte <= ';') || byte == '=' || (byte >= '?' && byte <= 'Z') ||
           byte == '_' || (byte >= 'a' && byte <= 'z');
}

std::string Chinese::UrlDecode(const std::string& text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '+') {
            decoded += ' ';
            continue;
        }
        // Both digits must lie inside the text: a trailing "%4" is no escape and is copied as it
        // stands.
        const bool escape = ch == '%' && i + 2 < text.size();
        const int high = escape ? hexValue(text[i + 1]) : -1;
        // low stays -1 when the first digit is bad, so the single test below covers every
        // malformed case.
        const int low = high >= 0 ? hexValue(text[i + 2]) : -1;
        if (low < 0) {
            decoded += ch;
            continue;
        }
        const auto byte = static_cast<unsigned char>(high * 16 + low);
        if (keepsEscaped(byte))
            decoded.append(text, i, 3);
        else
            decoded += static_cast<char>(byte);
        // Skips the two digits; the loop's own step passes the "%".
        i += 2;
    }
    return decoded;
}

bool Chinese::checkLaw(const std::string& text) {
    // An empty text passes, since no banned word is empty.
    if (!containsBannedWord(text)) return true;
    showRefusal();
    return false;
}

bool Chinese::containsBannedWord(const std::string& text) {
    const std::string_view haystack(text);
    for (const std::string_view word : kBannedWords)
        if (haystack.find(word) != std::string_view::npos) return true;
    return false;
}

void Chinese::showRefusal() { ToastNode::refuse("catwordLaw"); }
