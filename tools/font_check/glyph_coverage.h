// Which characters a font must draw, and which of them it has no glyph for (FreeType).
#pragma once

#include <set>
#include <string>
#include <vector>

namespace tools {

// The characters labels would draw for `texts`: printf placeholders are dropped (numeric ones
// add the digits, '-' and '.'), and so are control and invisible formatting characters.
// False when a text is not UTF-8.
bool charactersToCover(const std::vector<std::string>& texts, std::set<char32_t>& characters);

// The characters of `characters` that the font file (face 0 of a collection) maps to no glyph,
// in code-point order. False with `error` when the file is not a font.
bool findMissingGlyphs(const std::string& fontPath, const std::set<char32_t>& characters,
                       std::vector<char32_t>& missing, std::string& error);

// "U+0E01 ก, U+0E02 ข": the list a failing build prints.
std::string describeCharacters(const std::vector<char32_t>& characters);

}  // namespace tools
