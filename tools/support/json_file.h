// JSON files parsed with RapidJSON, with errors that name the line and column.
#pragma once

#include <rapidjson/document.h>

#include <string>

namespace tools {

// Parses the file into `doc`; false with `error` ("file:line:column: reason") on failure.
bool parseJsonFile(const std::string& path, rapidjson::Document& doc, std::string& error);

// Parses text that came from `path` (used in messages only).
bool parseJsonText(const std::string& path, const std::string& text, rapidjson::Document& doc,
                   std::string& error);

}  // namespace tools
