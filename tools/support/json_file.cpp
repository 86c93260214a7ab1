/*
 * Reads a file and parses it with RapidJSON, turning the byte offset of a parse error into a line
 * and column.
 */
#include "tools/support/json_file.h"

#include <rapidjson/error/en.h>

#include "tools/support/files.h"

namespace tools {

bool parseJsonFile(const std::string& path, rapidjson::Document& doc, std::string& error) {
    std::string text;
    if (!readFile(path, text)) {
        error = path + ": cannot be read";
        return false;
    }
    return parseJsonText(path, text, doc, error);
}

bool parseJsonText(const std::string& path, const std::string& text, rapidjson::Document& doc,
                   std::string& error) {
    // The flag makes malformed UTF-8 inside strings a parse error.
    doc.Parse<rapidjson::kParseValidateEncodingFlag>(text.data(), text.size());
    if (!doc.HasParseError()) {
        return true;
    }
    const size_t offset = doc.GetErrorOffset();
    size_t line = 1;
    size_t column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    error = path + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
            rapidjson::GetParseError_En(doc.GetParseError());
    return false;
}

}  // namespace tools
