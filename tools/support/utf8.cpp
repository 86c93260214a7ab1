/*
 * Converts between UTF-8 and code points using RapidJSON's encoder and decoder.
 */
#include "tools/support/utf8.h"

#include <rapidjson/encodings.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/stringbuffer.h>

namespace tools {

bool decodeUtf8(std::string_view text, std::vector<char32_t>& out) {
    rapidjson::MemoryStream stream(text.data(), text.size());
    // The position ends the loop, not a zero byte, so a zero inside the text is decoded too. On
    // failure the code points already decoded remain in the output.
    while (stream.Tell() < text.size()) {
        unsigned codePoint = 0;
        if (!rapidjson::UTF8<>::Decode(stream, &codePoint)) {
            return false;
        }
        out.push_back(static_cast<char32_t>(codePoint));
    }
    return true;
}

std::string encodeUtf8(char32_t codePoint) {
    rapidjson::StringBuffer buffer;
    rapidjson::UTF8<>::Encode(buffer, static_cast<unsigned>(codePoint));
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace tools
