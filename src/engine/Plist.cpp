/*
 * Reads property-list XML into a tree of Value objects. parseFile finds and loads the file, parse
 * builds the XML document and picks its root element, and Reader walks the elements recursively,
 * turning each into a map, list, text, number or boolean. Bad entries are reported through Source
 * and skipped or replaced, so one mistake does not lose the rest; malformed XML, a missing root or
 * too much nesting gives an empty Value.
 */
#include "engine/Plist.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstring>
#include <string_view>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Hostile files could otherwise nest deep enough to exhaust the stack.
constexpr int kMaxDepth = 256;

std::string_view trimmed(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Steps over comments and text between elements. Returns the node itself if it is already an
// element, and a null node at the end.
pugi::xml_node nextElement(pugi::xml_node node) {
    while (node && node.type() != pugi::node_element) node = node.next_sibling();
    return node;
}

// Accepts the text only if all of it is a number: " +42 " gives 42, while "12px", empty text and
// values out of range fail.
template <class Number>
bool parseWhole(std::string_view text, Number& out) {
    text = trimmed(text);
    // from_chars does not accept a leading plus sign.
    if (text.size() > 1 && text.front() == '+') text.remove_prefix(1);
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// Problems in a file are reported once per file and message, since the same
// asset is often loaded again and again.
struct Source {
    std::string name;
    bool isFile = false;

    void warn(const std::string& text) const {
        const std::string line = "plist " + name + ": " + text;
        if (isFile) {
            // The message is part of the key, so different problems in one file are each reported.
            Log::warnOnce("plist:" + name + ":" + text, line);
        } else {
            Log::warning(line);
        }
    }
};

class Reader {
public:
    explicit Reader(const Source& source) : source_(source) {}

    Value read(const pugi::xml_node& node, int depth) {
        if (depth > kMaxDepth) {
            // The flag is needed because an empty Value alone looks the same as any unreadable
            // element; parse checks it and drops the whole result.
            tooDeep_ = true;
            return {};
        }
        const std::string_view name = node.name();
        if (name == "dict") return readDict(node, depth);
        if (name == "array") return readArray(node, depth);
        // Dates and data stay as the text in the file; nothing is decoded.
        if (name == "string" || name == "date" || name == "data") return Value(node.text().get());
        if (name == "integer") return readNumber<std::int64_t>(node);
        if (name == "real") return readNumber<double>(node);
        if (name == "true") return Value(true);
        if (name == "false") return Value(false);
        warn("unknown element <" + std::string(name) + ">");
        return {};
    }

    bool tooDeep() const { return tooDeep_; }

private:
    Value readDict(const pugi::xml_node& node, int depth) {
        ValueMap map;
        for (pugi::xml_node child = nextElement(node.first_child()); child;
             child = nextElement(child.next_sibling())) {
            if (std::strcmp(child.name(), "key") != 0) {
                warn("expected <key> in <dict>, found <" + std::string(child.name()) + ">");
                // Only this element is skipped, and the search for a key goes on at the next one.
                continue;
            }
            const std::string key = child.text().get();
            const pugi::xml_node value = nextElement(child.next_sibling());
            // In key a, key b, integer 1, the key a is reported and dropped, and the loop
            // continues at b, giving one entry, b = 1.
            if (!value || std::strcmp(value.name(), "key") == 0) {
                warn("key '" + key + "' has no value");
                continue;
            }
            // A repeated key takes the later value.
            map.insert_or_assign(key, read(value, depth + 1));
            // Moves onto the value, so the loop's step goes past the whole pair.
            child = value;
        }
        return Value(std::move(map));
    }

    Value readArray(const pugi::xml_node& node, int depth) {
        ValueVector vector;
        for (pugi::xml_node child = nextElement(node.first_child()); child;
             child = nextElement(child.next_sibling())) {
            // An unreadable element still adds an empty Value, which keeps the later indexes in
            // place.
            vector.push_back(read(child, depth + 1));
        }
        return Value(std::move(vector));
    }

    template <class Number>
    Value readNumber(const pugi::xml_node& node) {
        Number number{};
        if (!parseWhole(node.text().get(), number)) {
            warn("<" + std::string(node.name()) + "> holds '" + node.text().get() + "', using 0");
            // Needed because parsing "12px" has already stored 12 before the leftover text makes
            // it fail.
            number = Number{};
        }
        return Value(number);
    }

    void warn(const std::string& text) const { source_.warn(text); }

    // Held by reference, so the Source must outlive the Reader.
    const Source& source_;
    bool tooDeep_ = false;
};

} // namespace

Value Plist::parse(const std::string& xml) { return parse(xml, "<text>", false); }

Value Plist::parseFile(const std::string& name) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    // Reports and later warnings use the name as given, not the resolved path.
    if (path.empty()) {
        Log::warnOnce("plist:" + name, "plist not found: " + name);
        return {};
    }
    return parse(FileUtils::getInstance()->getStringFromFile(path), name, true);
}

Value Plist::parse(const std::string& xml, const std::string& name, bool fromFile) {
    const Source source{name, fromFile};
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
    if (!result) {
        source.warn(std::string("malformed XML (") + result.description() + " at byte " +
                    std::to_string(result.offset) + ")");
        return {};
    }
    pugi::xml_node root = document.document_element();
    // The plist wrapper is optional: a document whose root is a bare dict or array is read as it
    // is.
    if (std::strcmp(root.name(), "plist") == 0) root = nextElement(root.first_child());
    if (!root) {
        source.warn("no root value");
        return {};
    }
    Reader reader(source);
    Value value = reader.read(root, 0);
    // Reported once here, however many branches went too deep.
    if (reader.tooDeep()) {
        source.warn("nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return {};
    }
    return value;
}

} // namespace engine
