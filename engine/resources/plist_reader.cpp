/*
 * Parses XML property list text with pugixml and walks the tree recursively into engine values.
 * The first element inside the plist element is the root; conversion is chosen by element name,
 * and dict and array call back into it for their children, one depth level further down. The first
 * failure stores its message in the caller's error string and returns false through every level,
 * so the caller gets nothing rather than a partial value.
 */
#include "engine/resources/plist_reader.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <pugixml.hpp>

namespace engine {
namespace {

// Deeper nesting than any atlas or table needs; keeps hostile files from exhausting the stack.
constexpr int kMaxDepth = 64;

// Keeps a reference to the caller's error string, which must outlive it. `out` is written only on
// success.
class Converter {
  public:
    explicit Converter(std::string& error) : error_(error) {}

    bool convert(const pugi::xml_node& node, Value& out, int depth) {
        // The root has depth 0, so depth 64 is still accepted and 65 fails; a scalar inside a
        // container counts as a level too.
        if (depth > kMaxDepth) {
            return fail("nesting deeper than 64 levels");
        }
        const std::string_view name = node.name();
        if (name == "dict") {
            return convertDict(node, out, depth);
        }
        if (name == "array") {
            ValueVector items;
            for (const pugi::xml_node& child : node.children()) {
                if (isText(child)) {
                    continue;
                }
                if (!convert(child, items.emplace_back(), depth + 1)) {
                    return false;
                }
            }
            out = std::move(items);
            return true;
        }
        if (name == "string" || name == "date" || name == "data") {
            // The text is not trimmed or decoded, so data stays in its encoded form. pugixml's
            // default flags drop whitespace-only text, so a string of blanks arrives empty.
            out = std::string(node.child_value());
            return true;
        }
        if (name == "integer") {
            return convertInteger(node, out);
        }
        if (name == "real") {
            return convertReal(node, out);
        }
        if (name == "true" || name == "false") {
            out = name == "true";
            return true;
        }
        return fail("unknown element <" + std::string(name) + ">");
    }

  private:
    bool convertDict(const pugi::xml_node& node, Value& out, int depth) {
        ValueMap map;
        std::string key;
        // Keys and values must alternate; this flag tells which one is due next.
        bool haveKey = false;
        for (const pugi::xml_node& child : node.children()) {
            if (isText(child)) {
                continue;
            }
            if (!haveKey) {
                if (std::string_view(child.name()) != "key") {
                    return fail("dict entry <" + std::string(child.name()) + "> without a key");
                }
                key = child.child_value();
                haveKey = true;
                continue;
            }
            // A repeated key reuses its map entry, so the last value wins.
            if (!convert(child, map[key], depth + 1)) {
                return false;
            }
            haveKey = false;
        }
        if (haveKey) {
            return fail("key \"" + key + "\" has no value");
        }
        out = std::move(map);
        return true;
    }

    bool convertInteger(const pugi::xml_node& node, Value& out) {
        const std::string_view text = trimmed(node.child_value());
        long long number = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        // from_chars stops at the first character it cannot use, so the end check rejects "12abc".
        // Numbers beyond long long set the error code.
        if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
            return fail("bad integer \"" + std::string(text) + "\"");
        }
        // Values outside int keep their magnitude as a real rather than wrapping.
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            // 3000000000 takes this branch where int has 32 bits. A double is exact for integers
            // up to 2^53; larger ones may be rounded.
            out = static_cast<double>(number);
        } else {
            out = static_cast<int>(number);
        }
        return true;
    }

    bool convertReal(const pugi::xml_node& node, Value& out) {
        const std::string text(trimmed(node.child_value()));
        char* end = nullptr;
        const double number = std::strtod(text.c_str(), &end);
        // An overflow such as 1e999 becomes infinity and is refused here, as are "inf" and "nan",
        // which strtod itself accepts.
        if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(number)) {
            return fail("bad real \"" + text + "\"");
        }
        out = number;
        return true;
    }

    // Stray text between elements is not a value.
    static bool isText(const pugi::xml_node& node) { return node.type() != pugi::node_element; }

    static std::string_view trimmed(std::string_view text) {
        const auto first = text.find_first_not_of(" \t\r\n");
        if (first == std::string_view::npos) {
            return {};
        }
        const auto last = text.find_last_not_of(" \t\r\n");
        return text.substr(first, last - first + 1);
    }

    bool fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    std::string& error_;
};

}  // namespace

std::optional<Value> parsePlist(std::string_view xml, std::string& error) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        error = std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
        return std::nullopt;
    }
    const pugi::xml_node plist = document.child("plist");
    if (!plist) {
        error = "no <plist> root element";
        return std::nullopt;
    }
    // Skips comments and text ahead of the root element; further elements after it are ignored.
    const pugi::xml_node root = plist.find_child(
        [](const pugi::xml_node& node) { return node.type() == pugi::node_element; });
    if (!root) {
        error = "empty <plist>";
        return std::nullopt;
    }
    Value value;
    Converter converter(error);
    if (!converter.convert(root, value, 0)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace engine
