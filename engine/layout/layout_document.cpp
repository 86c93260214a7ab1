/*
 * Parses layout JSON and then runs the schema check on it, so true means that both succeeded,
 * while a syntax error is reported by line and column.
 */
#include "engine/layout/layout_document.h"

#include <rapidjson/error/en.h>

#include "engine/layout/layout_schema.h"

namespace engine::layout_document {

bool parse(std::string_view json, rapidjson::Document& document, std::string& error) {
    // Iterative parsing: deeply nested input cannot exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (document.HasParseError()) {
        std::size_t line = 1;
        std::size_t column = 1;
        const std::size_t offset = std::min(document.GetErrorOffset(), json.size());
        for (std::size_t i = 0; i < offset; ++i) {
            column = json[i] == '\n' ? 1 : column + 1;
            line += json[i] == '\n' ? 1 : 0;
        }
        error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                rapidjson::GetParseError_En(document.GetParseError());
        return false;
    }
    return layout_schema::checkDocument(document, error);
}

}  // namespace engine::layout_document
