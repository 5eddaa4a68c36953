#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

// A property-list value to be written: text, whole number, real, truth,
// dictionary (entries in the order added) or array.
class PlistValue {
public:
    enum class Kind { Text, Integer, Real, Boolean, Dict, Array };

    static PlistValue text(std::string value);
    static PlistValue integer(std::int64_t value);
    static PlistValue real(double value);
    static PlistValue boolean(bool value);
    static PlistValue dict();
    static PlistValue array();
    // A dictionary of texts, in key order.
    static PlistValue textDict(const std::map<std::string, std::string>& entries);

    // Dictionaries only; returns the added value.
    PlistValue& set(const std::string& key, PlistValue value);
    // Arrays only.
    void push(PlistValue value);

    // The XML plist document.
    std::string toXml() const;

private:
    explicit PlistValue(Kind kind) : kind_(kind) {}
    void appendXml(std::string& out, int depth) const;

    Kind kind_;
    std::string text_;
    std::int64_t integer_ = 0;
    double real_ = 0;
    bool boolean_ = false;
    std::vector<std::pair<std::string, PlistValue>> entries_;
    std::vector<PlistValue> items_;
};

} // namespace assetgen
