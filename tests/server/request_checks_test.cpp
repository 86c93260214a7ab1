// The checks before any method, against a fixed clock.
#include <gtest/gtest.h>

#include "protocol/nonce.h"
#include "protocol/signature.h"
#include "server/request_checks.h"
#include "tests/server/signed_requests.h"

namespace zubrel::server {
namespace {

constexpr std::int64_t kNow = 1800000000;

struct Case {
    const char* what;
    std::string target;
    CheckOutcome outcome;
    ErrorCode error;
};

class RequestChecksTest : public testing::Test {
  protected:
    std::string target(std::string_view uid, std::int64_t nonceTime,
                       std::string_view appId = "1000000001", std::string_view os = "1",
                       std::string_view method = "get_user", std::string_view tail = "") {
        return signedWith(uid, protocol::makeNonce(42, nonceTime, settings_.nonceSalt), appId, os,
                          method, tail);
    }

    std::string signedWith(std::string_view uid, const std::string& nonce,
                           std::string_view appId = "1000000001", std::string_view os = "1",
                           std::string_view method = "get_user", std::string_view tail = "") {
        const std::string sig = protocol::requestSignature(uid, method, nonce, settings_.appKey);
        return "/gameapi/" + std::string(method) + "/uid/" + std::string(uid) + "/nonce/" + nonce +
               "/appid/" + std::string(appId) + "/os/" + std::string(os) + "/sig/" + sig +
               "/jmid//gid/00000001" + std::string(tail);
    }

    CheckResult check(const std::string& path, CheckedRequest& out) {
        return checkRequest(
            path, settings_, [](std::string_view m) { return m == "get_user"; }, kNow, out);
    }

    ServerSettings settings_ = server_testing::testSettings("unused.sqlite");
};

TEST_F(RequestChecksTest, EachFaultIsRefusedWithItsOwnCode) {
    const std::string good = target("dev", kNow);
    const std::string wrongCheck =
        signedWith("dev", protocol::makeNonce(42, kNow, "ffffffffffffff"));
    std::string wrongSig = good;
    wrongSig[good.find("/sig/") + 5] = wrongSig[good.find("/sig/") + 5] == 'a' ? 'b' : 'a';
    std::string upperNonce = protocol::makeNonce(42, kNow, settings_.nonceSalt);
    for (char& c : upperNonce)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const Case cases[] = {
        {"valid", good, CheckOutcome::Passed, ErrorCode::None},
        {"300 s old", target("dev", kNow - 300), CheckOutcome::Passed, ErrorCode::None},
        {"300 s ahead", target("dev", kNow + 300), CheckOutcome::Passed, ErrorCode::None},
        {"a parameter after the fixed segments",
         target("dev", kNow, "1000000001", "1", "get_user", "/a/b"), CheckOutcome::Passed,
         ErrorCode::None},
        {"not a game path", "/index.html", CheckOutcome::NotFound, ErrorCode::None},
        {"301 s old", target("dev", kNow - 301), CheckOutcome::Refused,
         ErrorCode::NonceOutsideWindow},
        {"301 s ahead", target("dev", kNow + 301), CheckOutcome::Refused,
         ErrorCode::NonceOutsideWindow},
        {"wrong appid", target("dev", kNow, "1000000002"), CheckOutcome::Refused,
         ErrorCode::WrongAppId},
        {"wrong os", target("dev", kNow, "1000000001", "2"), CheckOutcome::Refused,
         ErrorCode::WrongOs},
        {"uid none", target("none", kNow), CheckOutcome::Refused, ErrorCode::MissingUid},
        {"empty uid", target("", kNow), CheckOutcome::Refused, ErrorCode::MissingUid},
        {"unknown method", target("dev", kNow, "1000000001", "1", "drop_all"),
         CheckOutcome::Refused, ErrorCode::UnknownMethod},
        {"wrong signature", wrongSig, CheckOutcome::Refused, ErrorCode::WrongSignature},
        {"wrong check digest", wrongCheck, CheckOutcome::Refused, ErrorCode::WrongNonceCheck},
        {"upper-case nonce digest", signedWith("dev", upperNonce), CheckOutcome::Refused,
         ErrorCode::MalformedNonce},
        {"unpaired segment", target("dev", kNow, "1000000001", "1", "get_user", "/dangling"),
         CheckOutcome::Refused, ErrorCode::MalformedPath},
        {"fixed segments out of order",
         "/gameapi/get_user/nonce/x/uid/dev/appid/1000000001/os/1/sig/s/jmid//gid/00000001",
         CheckOutcome::Refused, ErrorCode::MalformedPath},
        {"overlong value",
         target("dev", kNow, "1000000001", "1", "get_user", "/name/" + std::string(1025, 'n')),
         CheckOutcome::Refused, ErrorCode::ValueTooLong},
        {"overlong uid", target(std::string(129, 'u'), kNow), CheckOutcome::Refused,
         ErrorCode::ValueTooLong},
        {"overlong target", good + "/pad/" + std::string(kMaxTargetBytes, 'p'),
         CheckOutcome::Refused, ErrorCode::ValueTooLong},
    };
    for (const Case& c : cases) {
        CheckedRequest out;
        const CheckResult result = check(c.target, out);
        EXPECT_EQ(result.outcome, c.outcome) << c.what;
        EXPECT_EQ(result.error, c.error) << c.what;
    }
}

TEST_F(RequestChecksTest, APassedRequestCarriesItsDecodedValuesAndTheNonceTime) {
    CheckedRequest out;
    ASSERT_EQ(
        check(target("dev", kNow - 5, "1000000001", "1", "get_user", "/name/a%2Fb+c"), out).outcome,
        CheckOutcome::Passed);
    EXPECT_EQ(out.path.uid, "dev");
    EXPECT_EQ(out.path.parameters.at("name"), "a/b c");
    EXPECT_EQ(out.nonceTimeMs, (kNow - 5) * 1000);
}

}  // namespace
}  // namespace zubrel::server
