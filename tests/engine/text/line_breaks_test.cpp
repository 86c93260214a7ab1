#include "engine/text/line_breaks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/text/utf8.h"

namespace {

// Code point indices where a line may start.
std::vector<std::size_t> breaksOf(const char* text, const engine::LineBreakStyle& style) {
    std::vector<uint8_t> breakable;
    engine::findLineBreaks(engine::utf8::decode(text), style, breakable);
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < breakable.size(); ++i) {
        if (breakable[i] != 0) {
            at.push_back(i);
        }
    }
    return at;
}

struct ScriptCase {
    const char* name;
    const char* text;
    // Plain text fields rather than a LineBreakStyle: GCC 12's optimiser misreads an array of
    // aggregates holding strings as uninitialised.
    const char* locale;
    bool atSpacesOnly;
    std::vector<std::size_t> breaks;
};

// One line of each script against where a reader expects it may break.
TEST(LineBreaks, EachScriptBreaksWhereItsReadersDo) {
    const ScriptCase cases[] = {
        // After the spaces only.
        {"English", "Fill to here", "en", false, {5, 8}},
        // Thai has no spaces: dictionary words ไป|เที่ยว|เมือง|ไทย; the leading vowels เ and ไ
        // start their words and never end a line.
        {"Thai", "ไปเที่ยวเมืองไทย", "th", false, {2, 8, 13}},
        // By phrase: 今日は|いい|天気です, never inside a word.
        {"Japanese", "今日はいい天気です", "ja@lw=phrase", false, {3, 5}},
        // Chinese breaks between any two ideographs.
        {"Chinese", "我们去公园", "zh", false, {1, 2, 3, 4}},
        // Korean keeps its words whole and breaks at the space.
        {"Korean", "안녕하세요 반갑습니다", "ko", true, {6}},
    };
    for (const ScriptCase& c : cases) {
        EXPECT_EQ(breaksOf(c.text, {c.locale, c.atSpacesOnly}), c.breaks) << c.name;
    }
}

TEST(LineBreaks, JapaneseWithoutThePhraseKeywordWouldSplitWords) {
    // The reason for the keyword: ICU's default rules break inside 今日 and 天気.
    const std::vector<std::size_t> plain = breaksOf("今日はいい天気です", {"ja", false});
    EXPECT_NE(std::find(plain.begin(), plain.end(), 1U), plain.end());
}

TEST(LineBreaks, ShortTextsAndTheStyleSetting) {
    EXPECT_TRUE(breaksOf("", {"en", false}).empty());
    EXPECT_TRUE(breaksOf("a", {"en", false}).empty());
    const engine::LineBreakStyle before = engine::lineBreakStyle();
    engine::setLineBreakStyle({"th", false});
    EXPECT_EQ(engine::lineBreakStyle().locale, "th");
    engine::setLineBreakStyle(before);
}

}  // namespace
