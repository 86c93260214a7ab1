/*
 * Parses atlas number strings into points, sizes and rects. One scanner reads a fixed count of
 * numbers and the public functions only arrange its result. Braces are skipped, not matched, so
 * "1,2" reads the same as "{1,2}".
 */
#include "engine/sprites/atlas_strings.h"

#include <array>
#include <charconv>
#include <cmath>

namespace engine {

namespace {

// Reads exactly N numbers, ignoring braces and spaces between them; anything else fails.
template <std::size_t N>
std::optional<std::array<float, N>> parseNumbers(std::string_view text) {
    std::array<float, N> numbers{};
    std::size_t found = 0;
    std::size_t i = 0;
    // True from a number until the next comma, which rejects "1 2", ",1" and "1,,2".
    bool needSeparator = false;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '{' || c == '}' || c == ' ') {
            ++i;
            continue;
        }
        if (c == ',') {
            if (!needSeparator) {
                return std::nullopt;
            }
            needSeparator = false;
            ++i;
            continue;
        }
        // The count check also keeps a surplus number from being written past the end of the
        // array.
        if (needSeparator || found == N) {
            return std::nullopt;
        }
        float value = 0;
        const auto [end, error] =
            std::from_chars(text.data() + i, text.data() + text.size(), value);
        // from_chars accepts "inf" and "nan", so finiteness is tested separately.
        if (error != std::errc() || !std::isfinite(value)) {
            return std::nullopt;
        }
        numbers[found++] = value;
        // Goes on at the first character the number did not use; in "1x" the x then fails for want
        // of a comma.
        i = static_cast<std::size_t>(end - text.data());
        needSeparator = true;
    }
    if (found != N) {
        return std::nullopt;
    }
    return numbers;
}

}  // namespace

std::optional<Vec2> parseAtlasPoint(std::string_view text) {
    const auto n = parseNumbers<2>(text);
    if (!n) {
        return std::nullopt;
    }
    return Vec2{(*n)[0], (*n)[1]};
}

std::optional<Size> parseAtlasSize(std::string_view text) {
    const auto n = parseNumbers<2>(text);
    if (!n) {
        return std::nullopt;
    }
    return Size{(*n)[0], (*n)[1]};
}

std::optional<Rect> parseAtlasRect(std::string_view text) {
    const auto n = parseNumbers<4>(text);
    if (!n) {
        return std::nullopt;
    }
    return Rect{{(*n)[0], (*n)[1]}, {(*n)[2], (*n)[3]}};
}

}  // namespace engine
