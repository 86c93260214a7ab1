// Parsing of outside JSON text into a document without recursion and to a bounded depth.
#pragma once

#include <rapidjson/document.h>

#include <string>
#include <string_view>

namespace engine::json_text {

// Deeper than this an input is refused rather than parsed.
inline constexpr int kMaxDepth = 256;

// Parses `text` into `document` iteratively (deeply nested input cannot exhaust the stack) and
// refuses nesting deeper than `maxDepth`. Numbers are read exactly (a number written back reads
// the same again); one beyond a double is refused. On failure `document` is null and `error` says
// what and at which byte offset (never the text around it, which may hold a secret).
bool parse(std::string_view text, rapidjson::Document& document, std::string& error,
           int maxDepth = kMaxDepth);

}  // namespace engine::json_text
