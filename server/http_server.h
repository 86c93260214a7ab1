// The HTTP/1.1 front: keep-alive connections on a few threads, every request handed to one
// handler that answers when it is ready (possibly from another thread).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zubrel::server {

// The answer of one request.
struct Reply {
    unsigned status = 200;
    std::string body;
    std::string contentType = "application/json";  // sent with status 200 only
    std::vector<std::pair<std::string, std::string>> headers;

    // A JSON answer, as every game method gives.
    static Reply json(std::string body) {
        return Reply{200, std::move(body), "application/json", {}};
    }
    // A status without a body.
    static Reply empty(unsigned status) { return Reply{status, "", "", {}}; }
};

// Sends the answer of one request; callable from any thread, once.
using Responder = std::function<void(Reply)>;

class RequestHandler {
  public:
    virtual ~RequestHandler() = default;
    // `target` is the request target as sent; only GET requests reach the handler.
    virtual void handle(std::string_view target, Responder respond) = 0;
};

class HttpServer {
  public:
    explicit HttpServer(int threads);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and listens; port 0 picks a free one. False, with the reason, when that fails.
    bool listen(const std::string& address, std::uint16_t port, std::string& error);
    // The bound port.
    std::uint16_t port() const;
    // Starts the threads, every request going to `handler`; returns at once.
    void start(RequestHandler& handler);
    // Closes the listener and every connection and joins the threads.
    void stop();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zubrel::server
