/*
 * Checks that a Value read as another kind converts or falls back to an empty result instead of
 * failing.
 */
#include "engine/base/value.h"

#include <gtest/gtest.h>

namespace {

using engine::Value;

TEST(Value, ConvertsBetweenScalarKinds) {
    struct Case {
        Value value;
        bool asBool;
        int asInt;
        double asDouble;
        std::string asString;
    };
    // 2.5 is cut to 2 as an integer and printed with six decimals; "17" is parsed as a number; the
    // text "false" is false although it is not empty.
    const Case cases[] = {
        {Value(), false, 0, 0.0, ""},        {Value(true), true, 1, 1.0, "true"},
        {Value(42), true, 42, 42.0, "42"},   {Value(2.5), true, 2, 2.5, "2.500000"},
        {Value("17"), true, 17, 17.0, "17"}, {Value("false"), false, 0, 0.0, "false"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.asBool(), c.asBool) << c.asString;
        EXPECT_EQ(c.value.asInt(), c.asInt) << c.asString;
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble) << c.asString;
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(Value, MissingMapMembersReadAsNull) {
    engine::ValueMap inner{{"name", Value("Japan")}};
    const Value root(
        engine::ValueMap{{"JP", Value(inner)}, {"list", Value(engine::ValueVector{1, 2})}});
    EXPECT_EQ(root["JP"]["name"].asString(), "Japan");
    // The missing "XX" gives a null that can itself be indexed, so chained lookups need no checks.
    EXPECT_TRUE(root["XX"]["name"].isNull());
    EXPECT_EQ(root["list"].asVector().size(), 2U);
    EXPECT_TRUE(root["list"].asMap().empty());
}

}  // namespace
