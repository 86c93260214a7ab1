/*
 * Works out which characters a set of texts can show and which of them a font lacks.
 * charactersToCover replaces printf conversions with what they may print, decodes the result and
 * collects the visible characters. findMissingGlyphs looks each one up in the font through
 * FreeType, and describeCharacters makes the list readable for a message.
 */
#include "tools/font_check/glyph_coverage.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <memory>

#include "tools/string_check/string_table.h"
#include "tools/support/utf8.h"

namespace tools {

namespace {

// The ordinary space, 0x20, is outside these ranges, so the font must have it.
bool isInvisible(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064) || c == 0xFEFF;
}

// The last character of a conversion is its letter, as in "%5.2f", so the text must not be empty.
bool isNumericConversion(const std::string& placeholder) {
    return std::string("diouxXeEfFgGaA").find(placeholder.back()) != std::string::npos;
}

struct LibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

}  // namespace

bool charactersToCover(const std::vector<std::string>& texts, std::set<char32_t>& characters) {
    for (const std::string& text : texts) {
        std::string shown;
        size_t from = 0;
        for (const PrintfConversion& conversion : printfConversions(text)) {
            // Copies the plain text between two conversions; this relies on them coming in order
            // of position.
            shown += text.substr(from, conversion.position - from);
            from = conversion.position + conversion.text.size();
            if (conversion.text == "%%") {
                shown += "%";
            } else if (isNumericConversion(conversion.text)) {
                // The number is not known yet, so digits, sign and point stand in for it: "Lv %d"
                // becomes "Lv 0123456789-.". A conversion such as "%s" adds nothing.
                shown += "0123456789-.";
            }
        }
        shown += text.substr(from);
        std::vector<char32_t> decoded;
        // Characters from earlier texts stay in the set when a later one fails to decode.
        if (!decodeUtf8(shown, decoded)) {
            return false;
        }
        for (char32_t c : decoded) {
            if (!isInvisible(c)) {
                characters.insert(c);
            }
        }
    }
    return true;
}

bool findMissingGlyphs(const std::string& fontPath, const std::set<char32_t>& characters,
                       std::vector<char32_t>& missing, std::string& error) {
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0) {
        error = "FreeType cannot start";
        return false;
    }
    // Declared before the face so that it is destroyed after it; FreeType needs the library alive
    // while a face is released.
    std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library(rawLibrary);
    FT_Face rawFace = nullptr;
    if (FT_New_Face(library.get(), fontPath.c_str(), 0, &rawFace) != 0) {
        error = fontPath + " is not a font FreeType can read";
        return false;
    }
    std::unique_ptr<FT_FaceRec_, FaceDeleter> face(rawFace);
    if (FT_Select_Charmap(face.get(), FT_ENCODING_UNICODE) != 0) {
        error = fontPath + " has no Unicode character map";
        return false;
    }
    for (char32_t c : characters) {
        // FreeType returns index 0 for a character that the selected map lacks. Results are added
        // to `missing` in ascending order, and what it already holds is kept.
        if (FT_Get_Char_Index(face.get(), c) == 0) {
            missing.push_back(c);
        }
    }
    return true;
}

std::string describeCharacters(const std::vector<char32_t>& characters) {
    std::string out;
    for (char32_t c : characters) {
        char code[16];
        // Pads to at least four digits, so the euro sign reads "U+20AC €"; even eight digits fit
        // the buffer.
        std::snprintf(code, sizeof code, "U+%04X ", static_cast<unsigned>(c));
        out += (out.empty() ? "" : ", ") + std::string(code) + encodeUtf8(c);
    }
    return out;
}

}  // namespace tools
