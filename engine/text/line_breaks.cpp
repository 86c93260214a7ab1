/*
 * Finds where a line may start in a text, and keeps the chosen style in the shared text defaults.
 * findLineBreaks uses the space rule alone when the style asks for it, else an ICU line iterator,
 * and turns to the space rule when that iterator cannot be had. The iterator lives in one static
 * cache and is moved by each walk, so two calls must not run at once.
 */
#include "engine/text/line_breaks.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

#include "engine/base/log.h"
#include "engine/text/text_defaults.h"

namespace engine {
namespace {

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Scripts written without spaces between words, for when ICU cannot be used.
bool breaksAnywhere(char32_t c) {
    return (c >= 0x0E00 && c <= 0x0E7F) || (c >= 0x2E80 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

// The line iterator of the locale last in use: building one loads its rules and dictionaries.
// A cache only: its next text starts it afresh.
struct CachedIterator {
    std::string locale;
    std::unique_ptr<icu::BreakIterator> iterator;
    bool failed = false;
};

// The cache keeps ownership: a call with another locale destroys the iterator returned before, so
// the pointer must not be kept.
icu::BreakIterator* iteratorFor(const std::string& locale) {
    static CachedIterator cached;
    if (cached.iterator && cached.locale == locale) {
        return cached.iterator.get();
    }
    // A locale that failed is neither tried nor logged again until another one is asked for.
    if (cached.failed && cached.locale == locale) {
        return nullptr;
    }
    UErrorCode status = U_ZERO_ERROR;
    cached.iterator.reset(
        icu::BreakIterator::createLineInstance(icu::Locale(locale.c_str()), status));
    cached.locale = locale;
    cached.failed = U_FAILURE(status) || !cached.iterator;
    if (cached.failed) {
        log("Text: no line breaking rules for \"%s\" (%s); breaking at spaces", locale.c_str(),
            u_errorName(status));
        cached.iterator.reset();
        return nullptr;
    }
    return cached.iterator.get();
}

void spaceBreaks(std::u32string_view text, bool anywhereInSpacelessScripts,
                 std::vector<uint8_t>& breakable) {
    for (std::size_t i = 1; i < text.size(); ++i) {
        // The break falls after the last space of a row: "a  b" gets the flags 0, 0, 0, 1, so the
        // spaces end the earlier line.
        const bool afterSpace = isSpace(text[i - 1]) && !isSpace(text[i]);
        const bool spaceless =
            anywhereInSpacelessScripts && (breaksAnywhere(text[i]) || breaksAnywhere(text[i - 1]));
        breakable[i] = afterSpace || spaceless ? 1 : 0;
    }
}

}  // namespace

void setLineBreakStyle(LineBreakStyle style) {
    TextDefaults::getInstance()->lineBreaks = std::move(style);
}

const LineBreakStyle& lineBreakStyle() {
    return TextDefaults::getInstance()->lineBreaks;
}

void findLineBreaks(std::u32string_view text, const LineBreakStyle& style,
                    std::vector<uint8_t>& breakable) {
    breakable.assign(text.size(), 0);
    if (text.size() < 2) {
        return;
    }
    if (style.atSpacesOnly) {
        spaceBreaks(text, false, breakable);
        return;
    }
    icu::BreakIterator* iterator = iteratorFor(style.locale);
    if (!iterator) {
        spaceBreaks(text, true, breakable);
        return;
    }
    const icu::UnicodeString units = icu::UnicodeString::fromUTF32(
        reinterpret_cast<const UChar32*>(text.data()), static_cast<int32_t>(text.size()));
    iterator->setText(units);
    // Walk the boundaries (UTF-16 offsets) and the code points together.
    std::size_t index = 0;
    int32_t offset = 0;
    // The first next() already moves past offset 0, so the first code point stays unflagged.
    for (int32_t boundary = iterator->next(); boundary != icu::BreakIterator::DONE;
         boundary = iterator->next()) {
        while (index < text.size() && offset < boundary) {
            // ICU counts UTF-16 units: with U+1F600 as the second of three letters, boundary 3
            // means index 2.
            offset += text[index] > 0xFFFF ? 2 : 1;
            ++index;
        }
        // The last boundary is the end of the text, where no code point is left to flag.
        if (offset == boundary && index < text.size()) {
            breakable[index] = 1;
        }
    }
    // The iterator points into `units`, which goes now.
    iterator->setText(icu::UnicodeString());
}

}  // namespace engine
