#include "engine/net/http_request.h"

#include "engine/net/http_response.h"

namespace engine {

void HttpRequest::deliver(HttpResponse& response) {
    Callback callback = std::move(callback_);
    callback_ = nullptr;
    if (callback) {
        callback(response);
    }
    // The callback goes before the target it may point into.
    callback = nullptr;
    target_.reset();
}

}  // namespace engine
