/*
 * Builds a tree of property-list values and prints it as an XML plist. The factory functions fix a
 * value's kind, and set and push then grow dictionaries and arrays. toXml writes the document
 * frame and calls appendXml, which recurses through the children and appends to one shared output
 * string.
 */
#include "PlistValue.h"

#include "XmlText.h"

namespace assetgen {

PlistValue PlistValue::text(std::string value) {
    PlistValue v(Kind::Text);
    v.text_ = std::move(value);
    return v;
}

PlistValue PlistValue::integer(std::int64_t value) {
    PlistValue v(Kind::Integer);
    v.integer_ = value;
    return v;
}

PlistValue PlistValue::real(double value) {
    PlistValue v(Kind::Real);
    v.real_ = value;
    return v;
}

PlistValue PlistValue::boolean(bool value) {
    PlistValue v(Kind::Boolean);
    v.boolean_ = value;
    return v;
}

PlistValue PlistValue::dict() { return PlistValue(Kind::Dict); }
PlistValue PlistValue::array() { return PlistValue(Kind::Array); }

PlistValue PlistValue::textDict(const std::map<std::string, std::string>& entries) {
    PlistValue v = dict();
    for (const auto& [key, value] : entries) v.set(key, text(value));
    return v;
}

// A key already present gets the new value but keeps its place, so keys stay unique and print in
// order of first insertion. The returned reference points into the vector, so a later set that
// adds a key can invalidate it.
PlistValue& PlistValue::set(const std::string& key, PlistValue value) {
    for (auto& entry : entries_) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return entry.second;
        }
    }
    entries_.emplace_back(key, std::move(value));
    return entries_.back().second;
}

void PlistValue::push(PlistValue value) { items_.push_back(std::move(value)); }

std::string PlistValue::toXml() const {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    appendXml(out, 0);
    out += "</plist>\n";
    return out;
}

// Indents by two spaces per depth: the root is at 0, and an item inside a root array at depth 1
// gets two spaces.
void PlistValue::appendXml(std::string& out, int depth) const {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    switch (kind_) {
    case Kind::Text: out += indent + "<string>" + xmlEscaped(text_) + "</string>\n"; break;
    case Kind::Integer: out += indent + "<integer>" + std::to_string(integer_) + "</integer>\n"; break;
    case Kind::Real: out += indent + "<real>" + numberText(real_) + "</real>\n"; break;
    case Kind::Boolean: out += indent + (boolean_ ? "<true/>\n" : "<false/>\n"); break;
    case Kind::Dict:
        out += indent + "<dict>\n";
        for (const auto& [key, value] : entries_) {
            // The key is written one level in, so it lines up with its value at depth + 1.
            out += indent + "  <key>" + xmlEscaped(key) + "</key>\n";
            value.appendXml(out, depth + 1);
        }
        out += indent + "</dict>\n";
        break;
    case Kind::Array:
        out += indent + "<array>\n";
        for (const PlistValue& item : items_) item.appendXml(out, depth + 1);
        out += indent + "</array>\n";
        break;
    }
}

} // namespace assetgen
