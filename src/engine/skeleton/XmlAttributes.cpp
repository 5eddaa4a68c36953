/*
 * Reads the attributes of one XML element as typed values and keeps at most one error message. The
 * string for it belongs to the caller and can be shared by readers of several elements, so it must
 * be empty at the start, and its emptiness is the only sign of success. loadRoot comes first; the
 * same text is then handed to each reader, which turns an element's byte offset into a line
 * number.
 */
#include "engine/skeleton/XmlAttributes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace engine::skeleton {

// Source and error are held by reference and must outlive this reader.
XmlAttributes::XmlAttributes(const pugi::xml_node& element, const std::string& source, std::string& error)
    : element_(element), source_(source), error_(error) {}

void XmlAttributes::allowOnly(std::initializer_list<const char*> allowed) {
    for (const pugi::xml_attribute& attribute : element_.attributes()) {
        const bool known = std::any_of(allowed.begin(), allowed.end(),
                                       [&](const char* name) { return std::strcmp(name, attribute.name()) == 0; });
        if (!known) fail(std::string("unknown attribute '") + attribute.name() + "'");
    }
}

std::string XmlAttributes::text(const char* name, const std::string& fallback) const {
    const pugi::xml_attribute attribute = element_.attribute(name);
    // Still reads the real value after an error, unlike the number and flag reads. An attribute
    // that is present but empty gives an empty string, not the fallback.
    return attribute ? attribute.value() : fallback;
}

std::string XmlAttributes::requiredText(const char* name) const {
    std::string value = text(name);
    if (value.empty()) fail(std::string("missing attribute '") + name + "'");
    return value;
}

float XmlAttributes::number(const char* name, float fallback) const {
    const pugi::xml_attribute attribute = element_.attribute(name);
    if (!attribute || !ok()) return fallback;
    const char* first = attribute.value();
    const char* last = first + std::strlen(first);
    float value = 0;
    auto [end, status] = std::from_chars(first, last, value);
    // The parse must use up the whole text, so "12px" is refused. The finite check is needed
    // because from_chars also accepts "inf" and "nan".
    if (status != std::errc() || end != last || !std::isfinite(value)) {
        fail(std::string("attribute '") + name + "' is not a number: '" + first + "'");
        return fallback;
    }
    return value;
}

int XmlAttributes::integer(const char* name, int fallback) const {
    const pugi::xml_attribute attribute = element_.attribute(name);
    if (!attribute || !ok()) return fallback;
    const char* first = attribute.value();
    const char* last = first + std::strlen(first);
    int value = 0;
    auto [end, status] = std::from_chars(first, last, value);
    // "1.5" stops at the dot and is refused; a value too large for int is reported through the
    // status.
    if (status != std::errc() || end != last) {
        fail(std::string("attribute '") + name + "' is not a whole number: '" + first + "'");
        return fallback;
    }
    return value;
}

bool XmlAttributes::flag(const char* name, bool fallback) const {
    const pugi::xml_attribute attribute = element_.attribute(name);
    if (!attribute || !ok()) return fallback;
    const std::string value = attribute.value();
    if (value == "true" || value == "1") return true;
    if (value == "false" || value == "0") return false;
    fail(std::string("attribute '") + name + "' is not true or false: '" + value + "'");
    return fallback;
}

void XmlAttributes::fail(const std::string& problem) const {
    if (!ok()) return;
    std::string where = std::string("<") + element_.name();
    if (const pugi::xml_attribute named = element_.attribute("name")) where += std::string(" name=\"") + named.value() + "\"";
    error_ = "line " + std::to_string(line()) + ", " + where + ">: " + problem;
}

int XmlAttributes::line() const {
    const auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(element_.offset_debug(), 0));
    const auto end = source_.begin() + static_cast<std::ptrdiff_t>(std::min(offset, source_.size()));
    return 1 + static_cast<int>(std::count(source_.begin(), end, '\n'));
}

pugi::xml_node XmlAttributes::loadRoot(pugi::xml_document& document, const std::string& text, const char* rootName,
                                       std::string& error) {
    // load_buffer parses a copy, so `text` stays intact for counting lines later.
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
    if (!result) {
        error = std::string("not well-formed XML: ") + result.description() + " at byte " +
                std::to_string(result.offset);
        return {};
    }
    const pugi::xml_node root = document.document_element();
    if (std::strcmp(root.name(), rootName) != 0) {
        error = std::string("the root element is <") + root.name() + ">, not <" + rootName + ">";
        return {};
    }
    return root;
}

} // namespace engine::skeleton
