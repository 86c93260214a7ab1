// libFuzzer entry: any answer body is read as an answer or refused, never a crash, and every
// typed access on it stays within the answer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "engine/net/http_response.h"
#include "online/server_answer.h"

namespace {

constexpr const char* kPayloads[] = {"data", "user", "announce", "global_rank", "arround_rank"};
constexpr const char* kMembers[] = {"id",    "uid",     "name",       "rank",     "nationality",
                                    "icon",  "cup_seq", "height_seq", "time_seq", "score",
                                    "title", "type",    "status",     "msg",      "error"};

void readEverything(const zubrel::protocol::JsonObject& object) {
    std::size_t total = 0;
    for (const char* member : kMembers) {
        total += object.text(member).size();
        total += static_cast<std::size_t>(object.integer(member) & 1);
        total += object.textIfPresent(member).has_value() ? 1 : 0;
        total += object.object(member).has(member) ? 1 : 0;
    }
    (void)total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Unreadable answers are expected by the thousand; their log lines would only slow the run.
    static const bool quiet = [] {
        engine::setLogSink([](std::string_view) {});
        return true;
    }();
    (void)quiet;
    engine::HttpResponse response;
    response.succeeded = true;
    response.statusCode = 200;
    response.body.assign(reinterpret_cast<const char*>(data),
                         reinterpret_cast<const char*>(data) + size);
    const zubrel::ServerAnswer answer = zubrel::ServerAnswer::read(&response);
    if (!answer.succeeded()) {
        // A failure shows no payload, and a text unless the server sent an empty "msg".
        const bool hasText =
            answer.outcome() != zubrel::AnswerOutcome::ServerError || !answer.msg().empty();
        if (answer.root().present() || answer.failureText().empty() == hasText) {
            __builtin_trap();
        }
        return 0;
    }
    readEverything(answer.root());
    for (const char* payload : kPayloads) {
        readEverything(answer.payload(payload));
        const zubrel::protocol::JsonList list = answer.root().list(payload);
        if (list.tooLong() && list.size() != 0) {
            __builtin_trap();
        }
        for (std::size_t i = 0; i <= list.size(); ++i) {
            readEverything(list.at(i));
            (void)list.textAt(i);
        }
    }
    return 0;
}
