/*
 * Pins down the text form of a nonce and the order in which it is judged. makeNonce builds the
 * string from a random number, a time in seconds and a salt; parseNonce splits it again, and
 * checkNonce judges it against a salt and a current time. These tests pass fixed numbers and times
 * so that results repeat, except for the last test, which draws real random numbers.
 */
#include "protocol/nonce.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "protocol/digest.h"

namespace zubrel::protocol {
namespace {

constexpr const char* kSalt = "0123456789abcd";
constexpr int64_t kNow = 1480000000;

TEST(Nonce, HasTheRandomPartTheMillisecondsAndTheSaltedCheck) {
    const std::string nonce = makeNonce(42, kNow, kSalt);
    EXPECT_EQ(nonce, "0000421480000000000_8f6e272b59608fe6161f81fbbd08cd521fdee515");
    // Six random digits, 13 millisecond digits and the underscore fill positions 0 to 19, so the
    // check starts at 20. The digest leaves the underscore out and puts the salt between the two
    // numbers.
    EXPECT_EQ(nonce.substr(20), sha1Hex(std::string("000042") + kSalt + "1480000000000"));
    NonceParts parts;
    ASSERT_TRUE(parseNonce(nonce, parts));
    EXPECT_EQ(parts.random, 42);
    EXPECT_EQ(parts.unixMillis, 1480000000000);
    EXPECT_EQ(parts.check, nonce.substr(20));
    EXPECT_EQ(makeNonce(999999, kNow, kSalt).substr(0, 6), "999999");
}

TEST(Nonce, AcceptsOnlyTheExactForm) {
    const std::string good = makeNonce(7, kNow, kSalt);
    std::string upperCaseCheck = good;
    // Position 30 lies inside the check, where hex digits must be lower case.
    upperCaseCheck[30] = 'A';
    const std::string cases[] = {
        "",
        good.substr(1),
        good + "0",
        "00004X1480000000000_" + good.substr(20),
        "0000421480000000000-" + good.substr(20),
        "000042148000000000_0" + good.substr(20),
        good.substr(0, 20) + std::string(40, 'g'),
        upperCaseCheck,
        "-00042148000000000_" + good.substr(20),
    };
    for (const std::string& nonce : cases) {
        NonceParts parts;
        EXPECT_FALSE(parseNonce(nonce, parts)) << nonce;
        EXPECT_EQ(checkNonce(nonce, kSalt, kNow), NonceVerdict::Malformed) << nonce;
    }
}

TEST(Nonce, CheckRefusesAnotherSaltAndTimesOutsideTheWindow) {
    struct Case {
        int64_t madeAt;
        const char* salt;
        NonceVerdict verdict;
    };
    // The window is 300 s either way with both ends included. The last row is wrong in both time
    // and salt and expects WrongCheck, so the digest is judged before the age.
    const Case cases[] = {
        {kNow, kSalt, NonceVerdict::Valid},
        {kNow - 300, kSalt, NonceVerdict::Valid},
        {kNow + 300, kSalt, NonceVerdict::Valid},
        {kNow - 301, kSalt, NonceVerdict::OutsideWindow},
        {kNow + 301, kSalt, NonceVerdict::OutsideWindow},
        {kNow, "0123456789abce", NonceVerdict::WrongCheck},
        {kNow - 301, "", NonceVerdict::WrongCheck},
    };
    for (const Case& c : cases) {
        const std::string nonce = makeNonce(123456, c.madeAt, kSalt);
        EXPECT_EQ(checkNonce(nonce, c.salt, kNow), c.verdict) << c.madeAt - kNow << " s";
    }
    // A digest over other parts does not carry over: change the random part only.
    std::string forged = makeNonce(1, kNow, kSalt);
    // Turns 000001 into 000002, which is still well formed, so the digest has to catch it.
    forged[5] = '2';
    EXPECT_EQ(checkNonce(forged, kSalt, kNow), NonceVerdict::WrongCheck);
}

TEST(Nonce, RandomNumbersComeFromTheOsSourceAndSpreadOverTheRange) {
    // A set drops repeats: more than 60 distinct values out of 64 draws tolerates up to three of
    // them.
    std::set<int> seen;
    for (int i = 0; i < 64; ++i) {
        const int number = nonceRandomNumber();
        ASSERT_GE(number, 0);
        ASSERT_LT(number, kNonceRandomRange);
        seen.insert(number);
    }
    // 64 draws from a million values: a repeat is possible, a handful of them is not.
    EXPECT_GT(seen.size(), 60U);
}

}  // namespace
}  // namespace zubrel::protocol
