// Conversion between the engine's values and jansson's, as the kit's messages carry them.
#include <cstdio>
#include <string>

#include "platform/vq_platform_ludrix_helper.h"

namespace zubrel {
namespace {

// A real in the shorter of fixed and exponent notation, six significant digits.
std::string realText(double value) {
    char text[32];
    // The longest results, such as "-1.79769e+308", fit well within the buffer. 0.5 gives "0.5"
    // and 1234567.0 gives "1.23457e+06".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

// Recurses through maps and vectors and returns a new reference the caller must release or hand
// on. Only maps, vectors and strings convert; other types give null and are left out by the
// enclosing container, so later vector items move up by one.
json_t* VQPlatformLudrixHelper::jsonFromObject(const engine::Value& object) {
    switch (object.type()) {
        case engine::Value::Type::Map: {
            json_t* json = json_object();
            for (const auto& [key, member] : object.asMap()) {
                if (json_t* converted = jsonFromObject(member)) {
                    // The _new call takes over the reference to `converted`, so it is not released
                    // here.
                    json_object_set_new(json, key.c_str(), converted);
                }
            }
            return json;
        }
        case engine::Value::Type::Vector: {
            json_t* json = json_array();
            for (const engine::Value& item : object.asVector()) {
                if (json_t* converted = jsonFromObject(item)) {
                    json_array_append_new(json, converted);
                }
            }
            return json;
        }
        case engine::Value::Type::String:
            // Built with an explicit length, so the text may contain zero bytes. jansson returns
            // null for text that is not valid UTF-8, which drops the entry.
            return json_stringn(object.asString().data(), object.asString().size());
        default:
            return nullptr;
    }
}

// Borrows `json` and leaves its reference count alone. Scalars all arrive as text, so handlers
// read strings whatever the JSON type was: {"a":7,"b":true,"c":null} becomes a map with "a" as "7"
// and "b" as "1", and no "c".
engine::Value VQPlatformLudrixHelper::objectFromJson(const json_t* json) {
    if (json == nullptr) {
        return {};
    }
    switch (json_typeof(json)) {
        case JSON_OBJECT: {
            engine::ValueMap map;
            const char* key = nullptr;
            json_t* member = nullptr;
            // The iteration macro takes a non-const object; nothing is changed through it.
            json_object_foreach(const_cast<json_t*>(json), key, member) {
                engine::Value converted = objectFromJson(member);
                if (!converted.isNull()) {
                    map.emplace(key, std::move(converted));
                }
            }
            return map;
        }
        case JSON_ARRAY: {
            engine::ValueVector items;
            for (std::size_t i = 0; i < json_array_size(json); ++i) {
                engine::Value converted = objectFromJson(json_array_get(json, i));
                // Null items are skipped, so positions can differ from the JSON array: [null,"x"]
                // gives one item, "x", at index 0.
                if (!converted.isNull()) {
                    items.push_back(std::move(converted));
                }
            }
            return items;
        }
        case JSON_STRING:
            return std::string(json_string_value(json), json_string_length(json));
        case JSON_INTEGER:
            return std::to_string(json_integer_value(json));
        case JSON_REAL:
            return realText(json_real_value(json));
        case JSON_TRUE:
            return "1";
        case JSON_FALSE:
            return "0";
        case JSON_NULL:
            return {};
    }
    return {};
}

std::string VQPlatformLudrixHelper::messageText(const std::string& method,
                                                const std::optional<engine::Value>& params) {
    json_t* message = json_object();
    json_object_set_new(message, kMethodKey, json_stringn(method.data(), method.size()));
    if (params) {
        // Parameters that cannot be converted leave the key out altogether, just as absent ones
        // do.
        if (json_t* converted = jsonFromObject(*params)) {
            json_object_set_new(message, kParamsKey, converted);
        }
    }
    char* dumped = json_dumps(message, JSON_COMPACT | JSON_ENSURE_ASCII);
    std::string text = dumped != nullptr ? dumped : "";
    std::free(dumped);
    // Releases the whole tree, including the method and parameters it took over.
    json_decref(message);
    return text;
}

}  // namespace zubrel
