/*
 * Checks the lower-case hex digests against published SHA-1 and MD5 values, and the comparison on
 * equal, differing and unequally long texts.
 */
#include "protocol/digest.h"

#include <gtest/gtest.h>

#include <string>

namespace zubrel::protocol {
namespace {

TEST(Digest, MatchesTheStandardsTestVectors) {
    EXPECT_EQ(sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // Bytes after a NUL count too.
    EXPECT_NE(md5Hex(std::string("a\0b", 3)), md5Hex("a"));
}

TEST(Digest, ConstantTimeEqualityComparesLengthAndEveryByte) {
    EXPECT_TRUE(equalInConstantTime("abc", "abc"));
    EXPECT_TRUE(equalInConstantTime("", ""));
    EXPECT_FALSE(equalInConstantTime("abc", "abd"));
    EXPECT_FALSE(equalInConstantTime("abc", "abcd"));
    EXPECT_FALSE(equalInConstantTime("", "a"));
}

}  // namespace
}  // namespace zubrel::protocol
