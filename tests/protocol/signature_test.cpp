/*
 * Holds two digests to fixed results, so that a change in how their inputs are joined or ordered
 * shows up at once. requestSignature covers the uid, method, nonce and app key; resultCheck covers
 * a list of values whose order counts.
 */
#include "protocol/signature.h"

#include <gtest/gtest.h>

namespace zubrel::protocol {
namespace {

// The figures of the worked example in docs/protocol.md.
TEST(Signature, MatchesTheDocumentedExample) {
    constexpr const char* kNonce = "0000421480000000000_8f6e272b59608fe6161f81fbbd08cd521fdee515";
    constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
    EXPECT_EQ(requestSignature("a1b2c3d4e5f6", "update_user", kNonce, kKey),
              "237aa3758e02bc425cb7b5640919ea6c");
    // Caller, nonce and key are the same as above, so the method name alone changes the signature.
    EXPECT_EQ(requestSignature("a1b2c3d4e5f6", "get_user", kNonce, kKey),
              "7d964db2dbd55ce9fe7574c6a6687763");
    EXPECT_EQ(resultCheck({"u1", "00000042", "1", "3", "5,12,20", "2,0,0", "9"}),
              "8a89d47d9fe799d61f3006e886330852");
    // Every element counts, in its place.
    EXPECT_NE(resultCheck({"u1", "00000042", "1", "3", "2,0,0", "5,12,20", "9"}),
              resultCheck({"u1", "00000042", "1", "3", "5,12,20", "2,0,0", "9"}));
}

}  // namespace
}  // namespace zubrel::protocol
