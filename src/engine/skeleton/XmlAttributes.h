#pragma once

#include <initializer_list>
#include <string>

#include <pugixml.hpp>

namespace engine::skeleton {

// Typed attributes of one element of a skeleton or atlas file. The first
// problem met is written to the shared `error`, with the element and its
// line, and later reads return their fallbacks.
class XmlAttributes {
public:
    XmlAttributes(const pugi::xml_node& element, const std::string& source, std::string& error);

    // Fails on an attribute outside `allowed` (most likely a typing error).
    void allowOnly(std::initializer_list<const char*> allowed);

    std::string text(const char* name, const std::string& fallback = "") const;
    // Fails when missing or empty.
    std::string requiredText(const char* name) const;
    // Finite decimal numbers only.
    float number(const char* name, float fallback) const;
    int integer(const char* name, int fallback) const;
    // "true", "false", "1" or "0".
    bool flag(const char* name, bool fallback) const;

    // Records `problem` against this element unless an error came first.
    void fail(const std::string& problem) const;
    bool ok() const { return error_.empty(); }

    // Parses `text` into `document` and answers its root element when it is
    // named `rootName`; otherwise an empty node and the reason in `error`.
    static pugi::xml_node loadRoot(pugi::xml_document& document, const std::string& text, const char* rootName,
                                   std::string& error);

private:
    int line() const;

    pugi::xml_node element_;
    const std::string& source_;
    std::string& error_;
};

} // namespace engine::skeleton
