#pragma once

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

namespace testsupport {

// Damaged and random input for the readers of outside input. Fixed seed:
// every run feeds the same input.
class Noise {
public:
    explicit Noise(unsigned seed) : engine_(seed) {}

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }

    std::string bytes(std::size_t maxLength) {
        std::string text(static_cast<std::size_t>(below(static_cast<int>(maxLength) + 1)), '\0');
        for (char& c : text) c = static_cast<char>(below(256));
        return text;
    }

    const std::string& pick(const std::vector<std::string>& pieces) {
        return pieces[static_cast<std::size_t>(below(static_cast<int>(pieces.size())))];
    }

    // Text made of the pieces a reader reacts to.
    std::string fragments(const std::vector<std::string>& pieces, int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += pick(pieces);
        return text;
    }

    // Mostly small numbers near the tables' sizes, sometimes the int limits.
    int number() {
        switch (below(5)) {
        case 0: return INT_MIN + below(3);
        case 1: return INT_MAX - below(3);
        case 2: return std::uniform_int_distribution<int>(INT_MIN, INT_MAX)(engine_);
        default: return below(200) - 20;
        }
    }

    // A few edits: a byte changed, a range removed or doubled, the tail cut,
    // and, when odd values are given, a quoted value swapped for one of them.
    std::string mutate(std::string text, const std::vector<std::string>& oddQuoted = {}) {
        const int edits = 1 + below(4);
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const auto at = static_cast<std::size_t>(below(static_cast<int>(text.size())));
            const auto span = std::min<std::size_t>(text.size() - at, static_cast<std::size_t>(1 + below(60)));
            switch (below(oddQuoted.empty() ? 4 : 6)) {
            case 0: text[at] = static_cast<char>(below(256)); break;
            case 1: text.erase(at, span); break;
            case 2: text.insert(at, text.substr(at, span)); break;
            case 3: text.resize(at); break;
            default: swapQuotedValue(text, at, pick(oddQuoted)); break;
            }
        }
        return text;
    }

private:
    static void swapQuotedValue(std::string& text, std::size_t from, const std::string& value) {
        const std::size_t open = text.find('"', from);
        const std::size_t close = open == std::string::npos ? open : text.find('"', open + 1);
        if (close != std::string::npos) text.replace(open, close - open + 1, value);
    }

    std::mt19937 engine_;
};

} // namespace testsupport
