/*
 * Implements a variant value whose getters convert between types instead of failing. Each getter
 * switches on the type derived from the variant's index and falls back to zero, false or an empty
 * result. Text goes through the parsing helpers, which trim it first, and numbers are clamped
 * before narrowing. Lists and maps live on the heap behind pointers that are never null while that
 * type is active; constructors, copies and moves all uphold this, so readers dereference them
 * without a check.
 */
#include "engine/Value.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {
namespace {

// Returns a view into the caller's characters, so it must not outlive them. Text made only of
// whitespace becomes empty.
std::string_view trimmed(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// from_chars refuses a leading '+', which people do write in data files.
std::string_view withoutPlus(std::string_view text) {
    // `+5` becomes `5`. `+-5` keeps its plus so that parsing rejects it instead of reading -5, and
    // a lone `+` is left as it is.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

// Parsing stops at the first character that does not fit, so `12abc` gives 12 and `3.7` gives 3.
// Text with no leading number gives 0.
std::int64_t parseInt64(std::string_view text) {
    std::string_view digits = withoutPlus(trimmed(text));
    std::int64_t result = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
    if (error == std::errc::result_out_of_range) {
        // Too large a number saturates by its sign. An out-of-range result implies digits were
        // present, so `front` is valid.
        return digits.front() == '-' ? std::numeric_limits<std::int64_t>::min()
                                     : std::numeric_limits<std::int64_t>::max();
    }
    return error == std::errc() ? result : 0;
}

// Accepts a numeric prefix like `parseInt64`, but understands fractions and exponents: `1e3` gives
// 1000.
double parseDouble(std::string_view text) {
    std::string_view digits = withoutPlus(trimmed(text));
    double result = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
    return error == std::errc() ? result : 0.0;
}

std::int64_t saturatingInt64(double v) {
    if (std::isnan(v)) return 0;
    // 2^63 is exactly representable; anything at or above it does not fit.
    constexpr double limit = 9223372036854775808.0;
    if (v >= limit) return std::numeric_limits<std::int64_t>::max();
    // -2^63 itself fits, so this comparison is strict while the upper one is not. Casting a value
    // outside the range would be undefined.
    if (v < -limit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The four-iterator form also compares lengths, so a mere prefix does not match. Only ASCII
    // letters are folded, independent of the locale.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// `to_chars` ignores the locale, so the decimal separator is always a dot. The buffer has ample
// room for any 64-bit integer or shortest-form double.
template <class Number>
std::string numberText(Number v) {
    std::array<char, 64> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string();
}

} // namespace

Value::Value() = default;
Value::Value(bool v) : storage_(v) {}
Value::Value(int v) : storage_(static_cast<std::int64_t>(v)) {}
Value::Value(std::int64_t v) : storage_(v) {}
// Widening keeps the float's exact value, so `0.1f` later prints as `0.10000000149011612`.
Value::Value(float v) : storage_(static_cast<double>(v)) {}
Value::Value(double v) : storage_(v) {}
// Without this overload a string literal would convert to `bool`. A null pointer becomes an empty
// String, not None.
Value::Value(const char* v) : storage_(std::string(v ? v : "")) {}
Value::Value(std::string v) : storage_(std::move(v)) {}
Value::Value(ValueVector v) : storage_(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : storage_(std::make_unique<ValueMap>(std::move(v))) {}

Value::Value(const Value& other) : storage_(copyOf(other.storage_)) {}
// A moved-from value is None rather than a container with no storage.
Value::Value(Value&& other) noexcept : storage_(std::exchange(other.storage_, std::monostate{})) {}
Value& Value::operator=(const Value& other) {
    // The copy is complete before the old contents are released, so assigning a value from inside
    // its own list works, and a failed allocation leaves the target unchanged.
    if (this != &other) storage_ = copyOf(other.storage_);
    return *this;
}
Value& Value::operator=(Value&& other) noexcept {
    // The source is emptied into a temporary first, so moving a value onto itself, or a child onto
    // its parent, keeps the data.
    storage_ = std::exchange(other.storage_, std::monostate{});
    return *this;
}
Value::~Value() = default;

Value::Storage Value::copyOf(const Storage& storage) {
    return std::visit(
        [](const auto& v) -> Storage {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::unique_ptr<ValueVector>> ||
                          std::is_same_v<T, std::unique_ptr<ValueMap>>) {
                // Copying the container copies each element through the `Value` copy constructor,
                // so nested trees are duplicated in full and share nothing.
                return std::make_unique<typename T::element_type>(*v);
            } else {
                return v;
            }
        },
        storage);
}

// Relies on `Type` listing its members in the same order as the alternatives of `Storage`; change
// both together.
Value::Type Value::getType() const { return static_cast<Type>(storage_.index()); }

std::string Value::asString() const {
    switch (getType()) {
    case Type::Bool: return std::get<bool>(storage_) ? "true" : "false";
    case Type::Integer: return numberText(std::get<std::int64_t>(storage_));
    case Type::Real: return numberText(std::get<double>(storage_));
    case Type::String: return std::get<std::string>(storage_);
    default: return {};
    }
}

int Value::asInt() const {
    // Clamps before narrowing, so 5000000000 becomes 2147483647 instead of wrapping.
    return static_cast<int>(std::clamp<std::int64_t>(asInt64(), std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

std::int64_t Value::asInt64() const {
    switch (getType()) {
    case Type::Bool: return std::get<bool>(storage_) ? 1 : 0;
    case Type::Integer: return std::get<std::int64_t>(storage_);
    case Type::Real: return saturatingInt64(std::get<double>(storage_));
    case Type::String: return parseInt64(std::get<std::string>(storage_));
    default: return 0;
    }
}

float Value::asFloat() const {
    // Out of float's range the conversion itself would be undefined.
    const double value = asDouble();
    // Infinity and NaN have float counterparts and pass through; clamping would turn infinity into
    // the largest finite float.
    if (!std::isfinite(value)) return static_cast<float>(value);
    return static_cast<float>(std::clamp(value, -static_cast<double>(std::numeric_limits<float>::max()),
                                         static_cast<double>(std::numeric_limits<float>::max())));
}

double Value::asDouble() const {
    switch (getType()) {
    case Type::Bool: return std::get<bool>(storage_) ? 1.0 : 0.0;
    case Type::Integer: return static_cast<double>(std::get<std::int64_t>(storage_));
    case Type::Real: return std::get<double>(storage_);
    case Type::String: return parseDouble(std::get<std::string>(storage_));
    default: return 0.0;
    }
}

bool Value::asBool() const {
    switch (getType()) {
    case Type::Bool: return std::get<bool>(storage_);
    case Type::Integer: return std::get<std::int64_t>(storage_) != 0;
    case Type::Real: return std::get<double>(storage_) != 0.0;
    case Type::String: {
        std::string_view text = trimmed(std::get<std::string>(storage_));
        // ` Yes ` and `0.5` are true. `no`, `false` and empty text parse as 0 and are therefore
        // false.
        return equalsIgnoringCase(text, "true") || equalsIgnoringCase(text, "yes") ||
               parseDouble(text) != 0.0;
    }
    default: return false;
    }
}

const ValueVector& Value::asValueVector() const {
    static const ValueVector empty;
    const auto* vector = std::get_if<std::unique_ptr<ValueVector>>(&storage_);
    // The reference points into this value and holds only until it is changed or destroyed; the
    // fallback lives for the whole program.
    return vector ? **vector : empty;
}

const ValueMap& Value::asValueMap() const {
    static const ValueMap empty;
    const auto* map = std::get_if<std::unique_ptr<ValueMap>>(&storage_);
    return map ? **map : empty;
}

bool Value::operator==(const Value& other) const {
    // No numeric conversion takes place, so Integer 1 and Real 1.0 are different.
    if (getType() != other.getType()) return false;
    switch (getType()) {
    // Comparing `storage_` directly would compare pointer addresses, so containers are compared by
    // their contents.
    case Type::Vector: return asValueVector() == other.asValueVector();
    case Type::Map: return asValueMap() == other.asValueMap();
    default: return storage_ == other.storage_;
    }
}

} // namespace engine
