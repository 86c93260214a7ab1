/*
 * Converts the settings map to and from one flat JSON object. Reading checks that the text is
 * JSON, then that the top level is an object, then each member's type, and hands the map over once
 * the last member has passed. Writing picks the JSON form by the value's type, so that a later
 * read finds the same types.
 */
#include "engine/store/settings_text.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "engine/base/json_text.h"

namespace engine::settings_text {

bool parse(std::string_view text, std::map<std::string, Value>& out, std::string& error) {
    out.clear();
    rapidjson::Document document;
    if (!json_text::parse(text, document, error)) {
        return false;
    }
    if (!document.IsObject()) {
        error = "not a JSON object";
        return false;
    }
    // Members gather in a local map, so a bad one halfway through leaves `out` empty instead of
    // half filled. A repeated key keeps its last value.
    std::map<std::string, Value> values;
    for (const auto& member : document.GetObject()) {
        std::string key(member.name.GetString(), member.name.GetStringLength());
        const auto& json = member.value;
        if (json.IsBool()) {
            values[key] = json.GetBool();
        } else if (json.IsInt()) {
            // Must be tested before IsNumber, which is also true for integers. 3000000000 does not
            // fit an int and is read as a double.
            values[key] = json.GetInt();
        } else if (json.IsNumber()) {
            values[key] = json.GetDouble();
        } else if (json.IsString()) {
            values[key] = std::string(json.GetString(), json.GetStringLength());
        } else {
            error = "a member is neither a bool, a number nor a text";
            return false;
        }
    }
    out = std::move(values);
    return true;
}

std::string serialise(const std::map<std::string, Value>& values) {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, value] : values) {
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        switch (value.type()) {
            case Value::Type::Bool:
                writer.Bool(value.asBool());
                break;
            case Value::Type::Int:
                writer.Int(value.asInt());
                break;
            case Value::Type::Double:
                // RapidJSON writes a whole real as 2.0, not 2, so parse reads it back as a double.
                writer.Double(value.asDouble());
                break;
            default: {
                const std::string text = value.asString();
                writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
                break;
            }
        }
    }
    writer.EndObject();
    return {buffer.GetString(), buffer.GetSize()};
}

}  // namespace engine::settings_text
