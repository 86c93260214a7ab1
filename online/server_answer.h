// The one reader of game server answers: every online handler takes its answer through it,
// never through JSON values of its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/net/http_response.h"
#include "protocol/answer.h"

namespace zubrel {

// What the dialogs of matchmaking and the ranking show when no answer came, and when it
// could not be read.
inline constexpr const char* kConnectionErrorText =
    "An error occurred when \n connecting to the server.";
inline constexpr const char* kParseErrorText = "parse json error!";
// The parse message of the profile, record and duel result handlers.
inline constexpr const char* kProfileParseMessage = "UserManage::LoadUsers parse json error!";

enum class AnswerOutcome {
    Success,     // "error" is 0: read the payload
    NoAnswer,    // no response, or the transfer or its HTTP status failed
    Unreadable,  // not a JSON object with an integer "error" (too long included)
    ServerError  // "error" is not 0: msg() says why
};

// One answer, read by the steps every handler follows: a failed transfer is no answer; the
// raw body is written to the debug log only ("Http Test, dump data: "), as it names other
// players; then the body is parsed and its envelope checked. Members are read type-checked:
// one of the wrong JSON type reads as absent (text empty, number 0).
class ServerAnswer {
  public:
    static ServerAnswer read(const engine::HttpResponse* response);

    AnswerOutcome outcome() const { return outcome_; }
    bool succeeded() const { return outcome_ == AnswerOutcome::Success; }
    // The HTTP client's error text when there was no answer.
    const std::string& errorBuffer() const { return errorBuffer_; }
    // The envelope's "error" and "msg" (0 and empty unless the server reported an error).
    int error() const;
    const std::string& msg() const;

    // The payload member as an object; absent unless the answer succeeded and it is one.
    protocol::JsonObject payload(std::string_view name) const;
    // The whole answer object; absent unless the answer succeeded.
    protocol::JsonObject root() const;

    // Logs a failure as the profile, record and duel handlers do: "response failed" and
    // "error buffer: %s", the given parse message, or "error %s" with "msg". Nothing on
    // success.
    void logFailure(const char* parseMessage) const;
    // The text a connection error dialog shows for a failure: kConnectionErrorText,
    // kParseErrorText or the server's "msg". Empty on success.
    std::string failureText() const;

  private:
    ServerAnswer() = default;

    AnswerOutcome outcome_ = AnswerOutcome::NoAnswer;
    std::string errorBuffer_;
    std::optional<protocol::Answer> answer_;
};

}  // namespace zubrel
