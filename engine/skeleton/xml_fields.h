// Typed attribute reads for the skeleton and atlas readers, keeping the first error found.
#pragma once

#include <string>

#include <pugixml.hpp>

#include "engine/skeleton/skeleton_data.h"

namespace engine::skeleton {

// Reads attributes; the first malformed value or failed check becomes the error.
class XmlFields {
  public:
    // The attribute as a finite number, or `fallback` when it is absent.
    float number(const pugi::xml_node& node, const char* attribute, float fallback);
    // The attribute's text; empty when absent.
    std::string text(const pugi::xml_node& node, const char* attribute) const;
    // The attribute's text, which must be present and non-empty.
    std::string required(const pugi::xml_node& node, const char* attribute);
    // x, y, skX, skY, scX and scY of a <transform> child (identity when there is none).
    Transform transform(const pugi::xml_node& owner);

    // Records an error unless one is already recorded.
    void fail(const std::string& message);
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

  private:
    std::string error_;
};

// Parses the whole document and returns its root element, which must be `rootName`; a null
// node with the fault in `error` otherwise.
pugi::xml_node parseRoot(const std::string& text, const char* rootName,
                         pugi::xml_document& document, std::string& error);

}  // namespace engine::skeleton
