// A small HTTP server on 127.0.0.1 for tests and benchmarks of the HTTP client.
#pragma once

#include <memory>
#include <string>

namespace testing_support {

// Serves, on a free port:
//   /text/<anything>  200, body "echo:" + <anything>
//   /missing          404, body "not here"
//   /nul              200, body "a\0b\0\0c" (seven bytes with NUL bytes)
//   /slow             200 after 3 s (cut short when the server stops)
//   /redirect         302 to /text/moved
//   /gameapi/<...>    200, the game server envelope {"error":0,"msg":"","data":{"target":T}}
//                     with T the request target exactly as received (still URL-encoded)
class LoopbackServer {
  public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // "http://127.0.0.1:<port>" + path.
    std::string url(const std::string& path) const;

    // A loopback port on which nothing listens (for refused connections).
    static int closedPort();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace testing_support
