// Every refusal the server answers with, as the envelope's "error" and "msg". The numbers are
// part of the protocol (docs/protocol.md): never renumber one.
#pragma once

#include <string>
#include <string_view>

namespace zubrel::server {

enum class ErrorCode {
    None = 0,
    MalformedPath = 1,
    UnknownMethod = 2,
    WrongAppId = 3,
    WrongOs = 4,
    MissingUid = 5,
    ValueTooLong = 6,
    MalformedNonce = 7,
    WrongSignature = 8,
    WrongNonceCheck = 9,
    NonceOutsideWindow = 10,
    NonceUsed = 11,
    MissingParameter = 12,
    UnknownParameter = 13,
    InvalidName = 20,
    InvalidNationality = 21,
    InvalidIcon = 22,
    NoSuchPlayer = 30,
    OwnCode = 31,
    NoRecordedRound = 32,
    NoOpponent = 33,
    NoMatchToAnswer = 40,
    WrongOpponent = 41,
    WrongCupSequence = 42,
    InvalidTurns = 43,
    WrongScore = 44,
    WrongOutcome = 45,
    WrongResultCheck = 46,
    InvalidReadFlag = 50,
    StorageFailed = 90,
};

// The short English explanation sent as "msg"; it names no value of the request.
std::string_view errorMessage(ErrorCode code);

// The whole answer body for a refusal.
std::string errorBody(ErrorCode code);

}  // namespace zubrel::server
