// The answer to an HttpRequest as the main thread receives it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/net/http_request.h"

namespace engine {

// Transfer outcome, status and body. `succeeded` needs a finished transfer with a 2xx status.
struct HttpResponse {
    // The request this answers.
    RefPtr<HttpRequest> request;
    // True when the transfer finished with a status from 200 to 299.
    bool succeeded = false;
    // The HTTP status, 0 when no answer arrived.
    long statusCode = 0;
    // The body bytes exactly as received (may hold NUL bytes).
    std::vector<char> body;
    // Why the request failed; empty on success.
    std::string errorBuffer;

    // A finished 200 answer carrying `body`, for callers that answer without a network.
    static HttpResponse answered(std::string_view body) {
        HttpResponse response;
        response.succeeded = true;
        response.statusCode = 200;
        response.body.assign(body.begin(), body.end());
        return response;
    }
};

}  // namespace engine
