/*
 * Takes a request target through its stages: pictures first, then the request checks, then the
 * method's own parameter checks, and last the database work handed to the commit queue. A stage
 * that fails answers at once and ends the request there. The responder is called directly for
 * those early answers, or moved into the queue's callback for the rest.
 */
#include "server/game_server.h"

#include <chrono>

#include "server/log.h"
#include "server/picture_routes.h"

namespace zubrel::server {
namespace {

constexpr unsigned kNotFound = 404;

// The method as the caller sent it, shortened, with anything but printable ASCII replaced, so
// that no request can write lines of its own into the log.
std::string printableMethod(const std::string& method) {
    std::string out = method.substr(0, 32);
    for (char& c : out) {
        // Where char is signed, bytes from 0x80 up are negative and fail the first test; otherwise
        // the second catches them. A space (0x20) is replaced too, so "a b" is logged as "a?b".
        if (c < 0x21 || c > 0x7E)
            c = '?';
    }
    return out;
}

void logRefusal(const CheckedRequest& request, ErrorCode code) {
    logLine("refused " + printableMethod(request.path.method) + " from player " +
            playerTag(request.path.uid) + ": " + std::string(errorMessage(code)));
}

}  // namespace

std::int64_t systemUnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

GameServer::GameServer(ServerSettings settings, MethodContext context,
                       std::shared_ptr<const PictureFolder> pictures, CommitQueue& queue,
                       Clock clock)
    : settings_(std::move(settings)),
      context_(std::move(context)),
      pictures_(std::move(pictures)),
      queue_(queue),
      clock_(std::move(clock)) {}

// The HTTP loops share one handler, so calls can overlap; that is why the picture counter is
// atomic.
void GameServer::handle(std::string_view target, Responder respond) {
    if (std::optional<Reply> picture = answerPictureRequest(target, pictures_)) {
        if (picture->status == 200)
            ++picturesServed_;
        respond(std::move(*picture));
        return;
    }
    const auto& methods = methodTable();
    CheckedRequest request;
    // The lookup further down is dereferenced without a test, so it relies on this check passing
    // only names that the lambda accepts.
    const CheckResult check = checkRequest(
        target, settings_, [&](std::string_view name) { return methods.contains(name); }, clock_(),
        request);
    if (check.outcome == CheckOutcome::NotFound) {
        respond(Reply::empty(kNotFound));
        return;
    }
    if (check.outcome == CheckOutcome::Refused) {
        logRefusal(request, check.error);
        // A refusal travels with status 200 and its code in the body, unlike the bare 404 above.
        respond(Reply::json(errorBody(check.error)));
        return;
    }
    MethodPlan plan = methods.find(request.path.method)->second(request, context_);
    if (plan.refusal != ErrorCode::None) {
        logRefusal(request, plan.refusal);
        respond(Reply::json(errorBody(plan.refusal)));
        return;
    }
    // Single use is claimed in the same transaction as the method's own work, so a request
    // either both uses its nonce and takes effect, or neither.
    std::string order = request.path.uid;
    // The capture moves the request away, which is why the uid was copied into order first.
    auto work = [request = std::move(request),
                 methodWork = std::move(plan.work)](StorageConnection& db) {
        switch (db.claimNonce(request.path.uid, request.path.nonce, request.nonceTimeMs)) {
            case NonceClaim::Failed:
                return JobOutcome{"", false};
            case NonceClaim::AlreadyUsed:
                logRefusal(request, ErrorCode::NonceUsed);
                return JobOutcome{errorBody(ErrorCode::NonceUsed), true};
            case NonceClaim::Fresh:
                break;
        }
        return methodWork(db);
    };
    queue_.submit(
        std::move(order), std::move(work),
        [respond = std::move(respond)](std::optional<std::string> body) {
            // A missing body means the work has no answer to give, and the client gets
            // StorageFailed.
            respond(Reply::json(body ? std::move(*body) : errorBody(ErrorCode::StorageFailed)));
        });
}

}  // namespace zubrel::server
