/*
 * Turns both accepted JSON shapes into one ordered list of entries, which the comparison and the
 * writer then share. The list keeps repeated keys; the comparison resolves them through a map in
 * which the last value wins, while the writer emits them all in order. Placeholders are found by a
 * single regular expression, and two texts agree when their lists of conversions are identical.
 */
#include "tools/string_check/string_table.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <map>
#include <regex>
#include <set>

#include "tools/support/json_file.h"

namespace tools {

namespace {

// Stops at the first bad item, numbered from 0 in the message; entries read before it stay in the
// output list. The key is checked before the value so that a message about the value can name the
// key.
bool readArrayForm(const std::string& path, const rapidjson::Value& array,
                   std::vector<StringEntry>& entries, std::string& error) {
    for (rapidjson::SizeType i = 0; i < array.Size(); ++i) {
        const rapidjson::Value& item = array[i];
        const std::string where = path + ": entry " + std::to_string(i);
        if (!item.IsObject()) {
            error = where + " is not an object";
            return false;
        }
        const auto key = item.FindMember("key");
        const auto value = item.FindMember("value");
        if (key == item.MemberEnd() || !key->value.IsString()) {
            error = where + " has no text \"key\"";
            return false;
        }
        if (value == item.MemberEnd() || !value->value.IsString()) {
            error = where + " (key \"" + key->value.GetString() + "\") has no text \"value\"";
            return false;
        }
        // The explicit lengths keep a text whole even if it contains an escaped zero character.
        entries.push_back({std::string(key->value.GetString(), key->value.GetStringLength()),
                           std::string(value->value.GetString(), value->value.GetStringLength())});
    }
    return true;
}

// RapidJSON keeps repeated members of an object in file order, so a key given twice yields two
// entries here, just as in the array form.
bool readObjectForm(const std::string& path, const rapidjson::Value& object,
                    std::vector<StringEntry>& entries, std::string& error) {
    for (const auto& member : object.GetObject()) {
        const std::string key(member.name.GetString(), member.name.GetStringLength());
        if (!member.value.IsString()) {
            error = path + ": key \"" + key + "\" is not a text";
            return false;
        }
        entries.push_back(
            {key, std::string(member.value.GetString(), member.value.GetStringLength())});
    }
    return true;
}

// Assignment overwrites, so for a="1" followed by a="2" the table holds "2".
std::map<std::string, std::string> effective(const std::vector<StringEntry>& entries) {
    std::map<std::string, std::string> table;
    for (const StringEntry& entry : entries) {
        table[entry.key] = entry.value;
    }
    return table;
}

std::string joined(const std::vector<std::string>& items) {
    if (items.empty()) {
        return "none";
    }
    std::string out;
    for (const std::string& item : items) {
        out += (out.empty() ? "" : " ") + item;
    }
    return out;
}

}  // namespace

// Appends to the list without clearing it, so callers pass an empty one.
bool readStringTable(const std::string& path, std::vector<StringEntry>& entries,
                     std::string& error) {
    rapidjson::Document doc;
    if (!parseJsonFile(path, doc, error)) {
        return false;
    }
    if (doc.IsArray()) {
        return readArrayForm(path, doc, entries, error);
    }
    if (doc.IsObject()) {
        return readObjectForm(path, doc, entries, error);
    }
    error = path + ": the top level is neither an array nor an object";
    return false;
}

std::vector<PrintfConversion> printfConversions(std::string_view text) {
    // Built once, on the first call. "%-5.2f" matches as flag "-", width 5, precision ".2" and
    // type "f". In "50% de" the space after "%" fits no part of the pattern, so nothing matches.
    // The "%%" branch consumes both signs, so "100%%d" gives "%%" and leaves the "d" as text.
    static const std::regex conversion(
        R"(%(%|[-+#0]*(\*|[0-9]+)?(\.(\*|[0-9]+))?(hh|h|ll|l|L|z|j|t)?[diouxXeEfFgGaAcsp]))");
    std::vector<PrintfConversion> found;
    const std::string subject(text);
    for (auto it = std::sregex_iterator(subject.begin(), subject.end(), conversion);
         it != std::sregex_iterator(); ++it) {
        found.push_back({static_cast<size_t>(it->position()), it->str()});
    }
    return found;
}

std::vector<std::string> printfPlaceholders(std::string_view text) {
    std::vector<std::string> found;
    for (const PrintfConversion& conversion : printfConversions(text)) {
        // "%%" prints a percent sign and takes no argument, so a translation may use it more or
        // less often than English.
        if (conversion.text != "%%") {
            found.push_back(conversion.text);
        }
    }
    return found;
}

std::vector<std::string> compareWithReference(const std::vector<StringEntry>& reference,
                                              const std::string& path,
                                              const std::vector<StringEntry>& entries) {
    const auto english = effective(reference);
    const auto table = effective(entries);
    std::vector<std::string> problems;
    std::set<std::string> reported;
    for (const StringEntry& entry : reference) {
        // A repeated reference key is checked once, at its first position but against its last
        // value, which comes from the map.
        if (!reported.insert(entry.key).second) {
            continue;
        }
        const auto found = table.find(entry.key);
        if (found == table.end()) {
            problems.push_back(path + ": key \"" + entry.key + "\": missing");
            continue;
        }
        const auto expected = printfPlaceholders(english.at(entry.key));
        const auto actual = printfPlaceholders(found->second);
        // Order and spelling both count, since printf takes its arguments by position: "%d %s"
        // differs from "%s %d", and "%d" from "%5d".
        if (expected != actual) {
            problems.push_back(path + ": key \"" + entry.key + "\": placeholders " +
                               joined(actual) + " differ from English " + joined(expected));
        }
    }
    for (const StringEntry& entry : entries) {
        // The set shared with the first loop also makes an extra key that occurs several times
        // give one problem.
        if (english.count(entry.key) == 0 && reported.insert(entry.key).second) {
            problems.push_back(path + ": key \"" + entry.key + "\": not in English");
        }
    }
    return problems;
}

std::string gameStringFile(const std::vector<StringEntry>& entries) {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 2);
    writer.StartArray();
    for (const StringEntry& entry : entries) {
        writer.StartObject();
        writer.Key("key");
        writer.String(entry.key.data(), static_cast<rapidjson::SizeType>(entry.key.size()));
        writer.Key("value");
        writer.String(entry.value.data(), static_cast<rapidjson::SizeType>(entry.value.size()));
        writer.EndObject();
    }
    writer.EndArray();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

}  // namespace tools
