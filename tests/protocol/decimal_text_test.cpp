/*
 * Checks that leading spaces, a sign and trailing text are handled as atoi does, while text
 * without a number or beyond int's range gives 0.
 */
#include "protocol/decimal_text.h"

#include <gtest/gtest.h>

namespace {

TEST(DecimalText, ReadsLikeAtoiAndFallsBackToZero) {
    struct Case {
        const char* text;
        int value;
    };
    for (const Case& c :
         {Case{"60", 60}, Case{"-1", -1}, Case{"+7", 7}, Case{"  12", 12}, Case{"12abc", 12},
          Case{"", 0}, Case{"abc", 0}, Case{"99999999999", 0}, Case{"1700000000", 1700000000}}) {
        EXPECT_EQ(zubrel::parseDecimal(c.text), c.value) << '"' << c.text << '"';
    }
}

}  // namespace
