/*
 * Sends parameter sets through a complete URL and back, to compare what arrives with what the
 * caller meant. The parameter builders encode their values, buildRequestUrl places them in the
 * path, and parseRequestPath decodes them on the other side.
 */
#include "protocol/request_parameters.h"

#include <gtest/gtest.h>

#include "protocol/signature.h"
#include "protocol/url_layout.h"
#include "tests/protocol/protocol_values.h"

namespace zubrel::protocol {
namespace {

// What the server sees: the parameters after the URL is split and decoded.
Parameters received(const Parameters& sent) {
    const std::string url =
        buildRequestUrl(testing::testServer(), testing::testCaller(), "m", "n", sent);
    RequestPath path;
    // An ASSERT would not compile here, as it needs a function that returns void.
    EXPECT_EQ(parseRequestPath(url.substr(testing::testServer().baseUrl.size()), path),
              PathError::None);
    return path.parameters;
}

TEST(RequestParameters, ProfileValuesArriveAsTypedAndTheIconOnlyWhenSet) {
    // The slash, percent sign, space and two-byte character in the name come back intact if the
    // value is encoded exactly once on its way out.
    const Parameters withIcon =
        updateUserParameters("A/B 50% \xC3\xA9", "AT", "https://pic.example/a?b=c/d");
    EXPECT_EQ(received(withIcon), (Parameters{{"icon", "https://pic.example/a?b=c/d"},
                                              {"name", "A/B 50% \xC3\xA9"},
                                              {"nationality", "AT"}}));
    const Parameters noIcon = updateUserParameters("Ann", "U/S", "");
    EXPECT_EQ(received(noIcon), (Parameters{{"name", "Ann"}, {"nationality", "U/S"}}));
}

TEST(RequestParameters, DuelResultIsCheckedOverItsRawValues) {
    const ChallengeResult result{"dev-1", "0000/042", "3", "2,0,0", "5,12,20",
                                 "9",     "-1",       "0", "12"};
    // The values are already encoded at this point, 2,0,0 as 2%2C0%2C0, while srt is computed over
    // the raw text. The receiver can therefore recompute it from the decoded values.
    const Parameters sent = challengeResultParameters(result);
    EXPECT_EQ(sent.at("height_sequence"), "2%2C0%2C0");
    EXPECT_EQ(sent.at("status"), "-1");
    const Parameters got = received(sent);
    EXPECT_EQ(got.size(), 9U);
    EXPECT_EQ(got.at("uid2"), "0000/042");
    EXPECT_EQ(got.at("time_sequence"), "5,12,20");
    // The order of the values matters: time comes before height here, and the two ranks take no
    // part.
    EXPECT_EQ(got.at("srt"), resultCheck({"dev-1", got.at("uid2"), got.at("status"),
                                          got.at("cup_sequence"), got.at("time_sequence"),
                                          got.at("height_sequence"), got.at("cups_height")}));
    // uid already has a fixed segment in the URL, and parsing refuses a parameter that repeats
    // such a name.
    EXPECT_EQ(got.count("uid"), 0U);
}

}  // namespace
}  // namespace zubrel::protocol
