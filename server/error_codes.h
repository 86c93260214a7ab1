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
    StorageFailed = 90,
};

// The short English explanation sent as "msg"; it names no value of the request.
std::string_view errorMessage(ErrorCode code);

// The whole answer body for a refusal.
std::string errorBody(ErrorCode code);

}  // namespace zubrel::server
