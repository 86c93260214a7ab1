// Signed game requests against a server on loopback, and a keep-alive HTTP client.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "protocol/url_layout.h"
#include "server/server_settings.h"

namespace server_testing {

// Settings of a test server on 127.0.0.1, any free port, with the given database.
zubrel::server::ServerSettings testSettings(const std::string& database);

// The request target (path) that the game would send for this caller.
struct SignedRequest {
    std::string uid = "device-0001";
    std::string jmid;
    std::string method = "get_user";
    zubrel::protocol::Parameters parameters;
    std::int64_t ageSeconds = 0;  // how long ago the nonce was made
    std::string appId;            // empty: the server's
    std::string appKey;           // empty: the server's
};
std::string signedTarget(const zubrel::server::ServerSettings& settings,
                         const SignedRequest& request);

struct HttpAnswer {
    int status = 0;  // 0: no answer
    std::string body;
    std::map<std::string, std::string> headers;  // names in lower case
};

// One keep-alive connection to 127.0.0.1:port.
class HttpClient {
  public:
    explicit HttpClient(std::uint16_t port);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpAnswer get(const std::string& target);
    HttpAnswer post(const std::string& target);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace server_testing
