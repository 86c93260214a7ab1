// Parsing of layout text into a checked JSON document, shared by the loader and its checks.
#pragma once

#include <rapidjson/document.h>

#include <string>
#include <string_view>

namespace engine::layout_document {

// Parses and checks the text; on failure `error` says where and what ("line 3, column 7: ..."
// for bad JSON, "node path: problem" for a bad layout).
bool parse(std::string_view json, rapidjson::Document& document, std::string& error);

}  // namespace engine::layout_document
