/*
 * Turns a raw request target into a CheckedRequest, or gives the first reason to turn it away.
 * Targets outside the game's paths come back as NotFound, and game requests that fail a check as
 * Refused with an error code. The parsed path is written into the caller's object before the later
 * checks run, so that object may be used only when the outcome is Passed. The time is passed in,
 * and no state is kept between calls.
 */
#include "server/request_checks.h"

#include "protocol/digest.h"
#include "protocol/nonce.h"
#include "protocol/signature.h"

namespace zubrel::server {
namespace {

CheckResult refused(ErrorCode error) {
    return CheckResult{CheckOutcome::Refused, error};
}

bool lengthsWithinLimits(const protocol::RequestPath& path) {
    if (path.uid.size() > kMaxIdBytes || path.jmid.size() > kMaxIdBytes ||
        path.gid.size() > kMaxGidBytes) {
        return false;
    }
    // Counting first keeps the walk below to at most 16 entries.
    if (path.parameters.size() > kMaxParameters)
        return false;
    for (const auto& [name, value] : path.parameters) {
        if (name.size() > kMaxIdBytes || value.size() > kMaxParameterBytes)
            return false;
    }
    return true;
}

ErrorCode nonceError(protocol::NonceVerdict verdict) {
    switch (verdict) {
        case protocol::NonceVerdict::Valid:
            return ErrorCode::None;
        case protocol::NonceVerdict::Malformed:
            return ErrorCode::MalformedNonce;
        case protocol::NonceVerdict::WrongCheck:
            return ErrorCode::WrongNonceCheck;
        case protocol::NonceVerdict::OutsideWindow:
            return ErrorCode::NonceOutsideWindow;
    }
    // Reached only by a value outside the four verdicts, which is then refused and not taken as
    // valid.
    return ErrorCode::MalformedNonce;
}

}  // namespace

CheckResult checkRequest(std::string_view target, const ServerSettings& settings,
                         const std::function<bool(std::string_view)>& knownMethod,
                         std::int64_t nowUnixSeconds, CheckedRequest& out) {
    // Comes before the length check, so an overlong target outside the game's paths is NotFound
    // and not an error code.
    if (!target.starts_with(protocol::kPathPrefix))
        return CheckResult{CheckOutcome::NotFound, ErrorCode::None};
    // Bounds the parser's work: 4096 bytes still pass, 4097 do not.
    if (target.size() > kMaxTargetBytes)
        return refused(ErrorCode::ValueTooLong);
    const protocol::PathError pathError = protocol::parseRequestPath(target, out.path);
    if (pathError == protocol::PathError::NotGameApi)
        return CheckResult{CheckOutcome::NotFound, ErrorCode::None};
    if (pathError != protocol::PathError::None)
        return refused(ErrorCode::MalformedPath);
    const protocol::RequestPath& path = out.path;
    if (!knownMethod(path.method))
        return refused(ErrorCode::UnknownMethod);
    if (path.appid != settings.appId)
        return refused(ErrorCode::WrongAppId);
    if (path.os != protocol::kOsId)
        return refused(ErrorCode::WrongOs);
    // The literal text "none" counts as no uid.
    if (path.uid.empty() || path.uid == "none")
        return refused(ErrorCode::MissingUid);
    // Must come before the signature, so that the uid hashed there has at most 128 bytes.
    if (!lengthsWithinLimits(path))
        return refused(ErrorCode::ValueTooLong);
    protocol::NonceParts parts;
    if (!protocol::parseNonce(path.nonce, parts))
        return refused(ErrorCode::MalformedNonce);
    const std::string expected =
        protocol::requestSignature(path.uid, path.method, path.nonce, settings.appKey);
    // The comparison time does not show how much of a wrong signature matched.
    if (!protocol::equalInConstantTime(path.sig, expected))
        return refused(ErrorCode::WrongSignature);
    // Checked after the signature, so only a correctly signed request learns what is wrong with
    // its nonce's digest or time.
    if (const ErrorCode error =
            nonceError(protocol::checkNonce(path.nonce, settings.nonceSalt, nowUnixSeconds));
        error != ErrorCode::None) {
        return refused(error);
    }
    out.nonceTimeMs = parts.unixMillis;
    return CheckResult{CheckOutcome::Passed, ErrorCode::None};
}

}  // namespace zubrel::server
