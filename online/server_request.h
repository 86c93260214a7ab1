// Sending game server requests through the engine's HTTP client.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/net/http_client.h"
#include "engine/net/http_request.h"
#include "engine/net/http_response.h"

namespace zubrel {

// Sends a GET of `url` (made by GameState::getUrl) without headers or body. The HTTP client
// transfers it on its worker and calls receiver->handler(response) on the main thread, never
// inside this call; the receiver is kept alive until then. An empty URL (a refused server
// address) is answered as a failed request, and so is a redirect: a signed request goes to
// the configured server or nowhere.
template <typename T>
void sendServerRequest(const std::string& url, T* receiver,
                       void (T::*handler)(engine::HttpResponse&)) {
    engine::HttpRequest* request = engine::create<engine::HttpRequest>();
    request->setUrl(url);
    request->setFollowRedirects(false);
    request->setCallback(receiver, handler);
    engine::HttpClient::getInstance()->send(request);
}

}  // namespace zubrel
