/*
 * Turns a string file's JSON into map entries. The checks that reject a whole text come before the
 * first write, so English entries loaded earlier survive a damaged file.
 */
#include "content/strings/string_table.h"

#include "engine/base/json_text.h"

namespace zubrel {

namespace {

// Has to hold before text() is called, since RapidJSON's operator[] requires the member to exist.
bool isStringMember(const rapidjson::Value& object, const char* name) {
    const auto member = object.FindMember(name);
    return member != object.MemberEnd() && member->value.IsString();
}

std::string text(const rapidjson::Value& object, const char* name) {
    const auto& value = object[name];
    return {value.GetString(), value.GetStringLength()};
}

}  // namespace

bool parseStringTable(std::string_view text, std::unordered_map<std::string, std::string>& table,
                      std::string& error) {
    rapidjson::Document document;
    if (!engine::json_text::parse(text, document, error)) {
        return false;
    }
    if (!document.IsArray()) {
        error = "not a list of strings";
        return false;
    }
    for (const auto& entry : document.GetArray()) {
        if (entry.IsObject() && isStringMember(entry, "key") && isStringMember(entry, "value")) {
            // Qualified because the parameter `text` hides the helper.
            table[zubrel::text(entry, "key")] = zubrel::text(entry, "value");
        }
    }
    return true;
}

}  // namespace zubrel
