/*
 * Turns a refusal code into what the client receives: a fixed text, and a body that wraps the text
 * and the code's number in the protocol's envelope. errorBody takes its text from errorMessage,
 * and the request handler also calls errorMessage directly for its log lines. Neither function
 * keeps state here.
 */
#include "server/error_codes.h"

#include "protocol/answer.h"

namespace zubrel::server {

// The switch has no default, so a compiler that warns about unhandled enumerators can point at a
// new code that has no text yet. The views refer to string literals and stay valid for the whole
// run.
std::string_view errorMessage(ErrorCode code) {
    switch (code) {
        case ErrorCode::None:
            // None means no refusal; the handler compares a plan's refusal with it before queueing
            // any work.
            return "";
        case ErrorCode::MalformedPath:
            return "malformed request path";
        case ErrorCode::UnknownMethod:
            return "unknown method";
        case ErrorCode::WrongAppId:
            return "unknown application id";
        case ErrorCode::WrongOs:
            return "unsupported os";
        case ErrorCode::MissingUid:
            return "missing device id";
        case ErrorCode::ValueTooLong:
            return "parameter value too long";
        case ErrorCode::MalformedNonce:
            return "malformed nonce";
        case ErrorCode::WrongSignature:
            return "wrong signature";
        case ErrorCode::WrongNonceCheck:
            return "nonce check failed";
        case ErrorCode::NonceOutsideWindow:
            return "nonce too old or too new";
        case ErrorCode::NonceUsed:
            return "nonce already used";
        case ErrorCode::MissingParameter:
            return "missing parameter";
        case ErrorCode::UnknownParameter:
            return "unknown parameter";
        case ErrorCode::InvalidName:
            return "invalid name";
        case ErrorCode::InvalidNationality:
            return "invalid nationality";
        case ErrorCode::InvalidIcon:
            return "invalid icon";
        case ErrorCode::NoSuchPlayer:
            return "No player has this code.";
        case ErrorCode::OwnCode:
            return "This is your own code.";
        case ErrorCode::NoRecordedRound:
            return "This player has not played a duel yet.";
        case ErrorCode::NoOpponent:
            return "No opponent is free, try again later.";
        case ErrorCode::NoMatchToAnswer:
            return "no duel to answer";
        case ErrorCode::WrongOpponent:
            return "wrong opponent";
        case ErrorCode::WrongCupSequence:
            return "wrong cup sequence";
        case ErrorCode::InvalidTurns:
            return "invalid turns";
        case ErrorCode::WrongScore:
            return "score does not match the verdicts";
        case ErrorCode::WrongOutcome:
            return "outcome does not match the scores";
        case ErrorCode::WrongResultCheck:
            return "wrong result check";
        case ErrorCode::InvalidReadFlag:
            return "\"read\" must be \"1\"";
        case ErrorCode::StorageFailed:
            return "server busy, try again";
    }
    // Reached only by a value that is no enumerator, such as a cast integer.
    return "error";
}

std::string errorBody(ErrorCode code) {
    // The enumerator's own value goes out, so NonceUsed is sent as 11 with "nonce already used".
    return protocol::errorEnvelope(static_cast<int>(code), errorMessage(code));
}

}  // namespace zubrel::server
