/*
 * Reads typed attributes from XML nodes and collects faults in one place. A failed read records
 * its message and still returns a usable value, so callers can read several fields in a row and
 * test failed() once, before they use the results.
 */
#include "engine/skeleton/xml_fields.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace engine::skeleton {

float XmlFields::number(const pugi::xml_node& node, const char* attribute, float fallback) {
    const pugi::xml_attribute found = node.attribute(attribute);
    if (!found) {
        return fallback;
    }
    const char* value = found.value();
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it, so an old ERANGE would reject a
    // good number.
    errno = 0;
    const float parsed = std::strtof(value, &end);
    // Rejects empty text, trailing characters as in "12px", values out of range, and "inf" or
    // "nan", which strtof accepts.
    if (end == value || *end != '\0' || errno == ERANGE || !std::isfinite(parsed)) {
        fail("<" + std::string(node.name()) + "> " + attribute + "=\"" + value +
             "\" is not a number");
        return fallback;
    }
    return parsed;
}

std::string XmlFields::text(const pugi::xml_node& node, const char* attribute) const {
    // pugixml gives an empty string for a missing attribute, so absent and empty look the same
    // here.
    return node.attribute(attribute).value();
}

std::string XmlFields::required(const pugi::xml_node& node, const char* attribute) {
    std::string value = text(node, attribute);
    if (value.empty()) {
        fail("<" + std::string(node.name()) + "> has no " + attribute);
    }
    return value;
}

Transform XmlFields::transform(const pugi::xml_node& owner) {
    const pugi::xml_node node = owner.child("transform");
    Transform t;
    if (node) {
        t.x = number(node, "x", 0);
        t.y = number(node, "y", 0);
        t.skewX = number(node, "skX", 0);
        t.skewY = number(node, "skY", 0);
        t.scaleX = number(node, "scX", 1);
        t.scaleY = number(node, "scY", 1);
    }
    return t;
}

void XmlFields::fail(const std::string& message) {
    if (error_.empty()) {
        error_ = message;
    }
}

pugi::xml_node parseRoot(const std::string& text, const char* rootName,
                         pugi::xml_document& document, std::string& error) {
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
    if (!result) {
        error = std::string("not well-formed XML (") + result.description() + " at byte " +
                std::to_string(result.offset) + ")";
        return {};
    }
    // The node is only a handle into document, so the caller must keep document alive while using
    // it.
    pugi::xml_node root = document.child(rootName);
    if (!root) {
        error = std::string("the root element is not <") + rootName + ">";
    }
    return root;
}

}  // namespace engine::skeleton
