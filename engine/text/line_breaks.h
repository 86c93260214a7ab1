// Where a line of text may break, by the rules of the interface language (Unicode line breaking
// through ICU, with its dictionaries for languages written without spaces).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How lines break: an ICU locale ("th", "ja@lw=phrase", "zh"), or only after spaces (for a
// language whose words ICU would split, such as Korean syllables).
struct LineBreakStyle {
    std::string locale;
    bool atSpacesOnly = false;
};

// The style every text laid out from now on breaks by; the root locale's rules until set.
void setLineBreakStyle(LineBreakStyle style);
const LineBreakStyle& lineBreakStyle();

// Fills `breakable` with one flag per code point of `text`: whether a line may start there.
// The first code point is never breakable. Mandatory breaks ('\n') are the caller's.
void findLineBreaks(std::u32string_view text, const LineBreakStyle& style,
                    std::vector<uint8_t>& breakable);

}  // namespace engine
