// Every reader of outside JSON refuses text nested beyond its limit instead of overflowing
// the stack, and still reads text nested as deep as the limit allows.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/strings/string_table.h"
#include "engine/base/json_text.h"
#include "engine/config/configuration.h"
#include "engine/store/settings_text.h"
#include "protocol/cup_data.h"

namespace {

// Gives parsers with different signatures one shape: `read` returns true when the text was
// accepted, and `name` serves the failure message.
struct Reader {
    const char* name;
    std::function<bool(const std::string&)> read;
};

std::vector<Reader> readers() {
    return {
        {"settings store",
         [](const std::string& text) {
             std::map<std::string, engine::Value> values;
             std::string error;
             return engine::settings_text::parse(text, values, error);
         }},
        {"configuration",
         [](const std::string& text) {
             // This reader is a singleton that reports failure through fault() instead of a
             // result, and it keeps its state after the call.
             engine::Configuration::getInstance()->loadText(text);
             return engine::Configuration::getInstance()->fault().empty();
         }},
        {"string file",
         [](const std::string& text) {
             std::unordered_map<std::string, std::string> table;
             std::string error;
             return zubrel::parseStringTable(text, table, error);
         }},
        {"cup data file",
         [](const std::string& text) {
             std::vector<std::vector<zubrel::CupData>> cups;
             return zubrel::parseCupData(text, cups);
         }},
    };
}

// nested(3) gives "[[[]]]", and `inner` goes in the middle.
std::string nested(int depth, const std::string& inner = "") {
    return std::string(static_cast<std::size_t>(depth), '[') + inner +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(DeepNesting, EveryReaderRefusesDeepTextWithoutCrashing) {
    // Covers brackets never closed, brackets closed properly and a mix of both kinds. The last
    // input is well formed and exceeds the limit by the least possible: the object adds one level
    // to an array nested kMaxDepth deep.
    const std::string inputs[] = {
        std::string(100000, '['),
        std::string(100000, '{'),
        nested(100000),
        "[" + std::string(50000, '{'),
        R"({"a":)" + nested(engine::json_text::kMaxDepth) + "}",
    };
    for (const Reader& reader : readers()) {
        for (const std::string& input : inputs) {
            // The inputs run to as many as 200000 characters, so the message shows only the first
            // 12.
            EXPECT_FALSE(reader.read(input)) << reader.name << ": " << input.substr(0, 12);
        }
    }
    // The singleton still holds the fault of the last refused text; an empty object replaces it
    // before other tests run.
    engine::Configuration::getInstance()->loadText("{}");
}

TEST(JsonText, DepthUpToTheLimitParsesAndOneMoreIsRefusedWithItsOffset) {
    rapidjson::Document document;
    std::string error;
    EXPECT_TRUE(engine::json_text::parse(nested(8), document, error, 8)) << error;
    EXPECT_TRUE(document.IsArray());

    // Offsets count from 0, so the ninth bracket, the first one too many, stands at offset 8.
    EXPECT_FALSE(engine::json_text::parse(nested(9), document, error, 8));
    EXPECT_EQ(error, "nested deeper than 8 levels at offset 8");
    // The document held an array from the first parse, so a refusal also clears what an earlier
    // call left there.
    EXPECT_TRUE(document.IsNull());
}

TEST(JsonText, BadTextIsRefusedWithTheReasonAndNeverItsContent) {
    // The messages are compared whole, so none of the input, such as "secret-value", can slip into
    // them. Offsets point to where reading stopped: in "tru" the letters stand at 6 to 8, and the
    // brace at 9 is where the "e" was expected.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"key": "secret-value")",
         "Missing a comma or '}' after an object member. at offset 22"},
        {R"({"a": 1} {"b": 2})",
         "The document root must not be followed by other values. at offset 9"},
        {"", "The document is empty. at offset 0"},
        {R"({"a": tru})", "Invalid value. at offset 9"},
    };
    for (const auto& c : cases) {
        rapidjson::Document document;
        std::string error;
        EXPECT_FALSE(engine::json_text::parse(c.text, document, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(JsonText, NumbersReadExactlyAndTakeTheNarrowestType) {
    rapidjson::Document document;
    std::string error;
    ASSERT_TRUE(engine::json_text::parse(
        R"([7, -2147483648, 3000000000, -9007199254740993, 18446744073709551615, 0.1,
            1.7976931348623157e308, 4.9e-324, 1e-400, -0e77, 2.5E+3])",
        document, error))
        << error;
    const auto& a = document.GetArray();
    EXPECT_TRUE(a[0].IsInt());
    // Written as a subtraction because 2147483648 does not fit an int, so the negated literal
    // would have a wider type.
    EXPECT_EQ(a[1].GetInt(), -2147483647 - 1);
    // 3000000000 is above the largest int, 2147483647, but still fits 32 unsigned bits.
    EXPECT_TRUE(a[2].IsUint());
    // One past 2^53 in size, a value that a double cannot hold, so reading it through a double
    // would change the last digit.
    EXPECT_EQ(a[3].GetInt64(), -9007199254740993LL);
    EXPECT_EQ(a[4].GetUint64(), 18446744073709551615ULL);
    EXPECT_EQ(a[5].GetDouble(), 0.1);
    EXPECT_EQ(a[6].GetDouble(), 1.7976931348623157e308);
    EXPECT_EQ(a[7].GetDouble(), 4.9e-324);
    // 1e-400 is smaller than any double and becomes 0 instead of being refused. The next value, a
    // negative zero, also compares equal to 0.0.
    EXPECT_EQ(a[8].GetDouble(), 0.0);
    EXPECT_EQ(a[9].GetDouble(), 0.0);
    EXPECT_EQ(a[10].GetDouble(), 2500.0);

    // Too large is refused, unlike too small: the result would be infinity. The last text has an
    // exponent that does not fit a 32-bit integer either, so the reader has to cope with that as
    // well.
    for (const char* tooLarge : {"[1.8e308]", "[-1e309]", "{\"a\": 1e400000000000000000000}"}) {
        EXPECT_FALSE(engine::json_text::parse(tooLarge, document, error)) << tooLarge;
        EXPECT_NE(error.find(" at offset "), std::string::npos) << error;
    }
}

}  // namespace
