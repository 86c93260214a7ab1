/*
 * Turns an HTTP response into one of four outcomes and keeps the parsed answer for later
 * questions. The outcome is settled once in read; the accessors and the failure texts then depend
 * on it or on whether a parsed answer is held.
 */
#include "online/server_answer.h"

#include "engine/base/log.h"

namespace zubrel {
namespace {

const std::string& emptyText() {
    // msg returns a reference, so the empty text must outlive the call.
    static const std::string empty;
    return empty;
}

}  // namespace

ServerAnswer ServerAnswer::read(const engine::HttpResponse* response) {
    ServerAnswer answer;
    // The outcome stays at its default, NoAnswer, and answer_ stays empty, which error and msg
    // test for.
    if (response == nullptr || !response->succeeded) {
        answer.errorBuffer_ = response == nullptr ? "no response" : response->errorBuffer;
        return answer;
    }
    const std::string_view body(response->body.data(), response->body.size());
    // The body need not end in a null character, so its length is passed along.
    engine::debugLog("Http Test, dump data: %.*s", static_cast<int>(body.size()), body.data());
    protocol::Answer parsed = protocol::Answer::read(body);
    switch (parsed.status()) {
        case protocol::AnswerStatus::Success:
            answer.outcome_ = AnswerOutcome::Success;
            break;
        case protocol::AnswerStatus::ServerError:
            answer.outcome_ = AnswerOutcome::ServerError;
            break;
        case protocol::AnswerStatus::Unreadable:
            answer.outcome_ = AnswerOutcome::Unreadable;
            engine::log("game server answer refused: %s", parsed.problem().c_str());
            break;
    }
    // Moved only now, because the switch still reads its status and problem. Unreadable answers
    // are kept as well.
    answer.answer_.emplace(std::move(parsed));
    return answer;
}

int ServerAnswer::error() const {
    return answer_ ? answer_->error() : 0;
}

const std::string& ServerAnswer::msg() const {
    return answer_ ? answer_->msg() : emptyText();
}

protocol::JsonObject ServerAnswer::payload(std::string_view name) const {
    return root().object(name);
}

protocol::JsonObject ServerAnswer::root() const {
    // The dereference relies on read, which sets Success only on the path that also fills answer_.
    return succeeded() ? answer_->root() : protocol::JsonObject();
}

void ServerAnswer::logFailure(const char* parseMessage) const {
    switch (outcome_) {
        case AnswerOutcome::Success:
            return;
        case AnswerOutcome::NoAnswer:
            engine::log("response failed");
            engine::log("error buffer: %s", errorBuffer_.c_str());
            return;
        case AnswerOutcome::Unreadable:
            engine::log("%s", parseMessage);
            return;
        case AnswerOutcome::ServerError:
            engine::log("error %s", msg().c_str());
            return;
    }
}

std::string ServerAnswer::failureText() const {
    switch (outcome_) {
        case AnswerOutcome::Success:
            return {};
        case AnswerOutcome::NoAnswer:
            return kConnectionErrorText;
        case AnswerOutcome::Unreadable:
            return kParseErrorText;
        case AnswerOutcome::ServerError:
            return msg();
    }
    // Each listed outcome has returned by now; this covers a value outside the enumeration.
    return {};
}

}  // namespace zubrel
