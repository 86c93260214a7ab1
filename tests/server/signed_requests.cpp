#include "tests/server/signed_requests.h"

#include <cctype>

#include <httplib.h>

#include <chrono>

#include "protocol/nonce.h"

namespace server_testing {

zubrel::server::ServerSettings testSettings(const std::string& database) {
    zubrel::server::ServerSettings settings;
    settings.listenAddress = "127.0.0.1";
    settings.port = 0;
    settings.database = database;
    settings.resources = ZUBREL_RESOURCE_ROOT;
    settings.appId = "1000000001";
    settings.appKey = "0123456789abcdef0123456789abcdef";
    settings.nonceSalt = "0123456789abcd";
    settings.pictureHosts = {"graph.social.example"};
    settings.httpThreads = 2;
    return settings;
}

std::string signedTarget(const zubrel::server::ServerSettings& settings,
                         const SignedRequest& request) {
    const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    const zubrel::protocol::ServerConfig config{
        "", request.appId.empty() ? settings.appId : request.appId,
        request.appKey.empty() ? settings.appKey : request.appKey, settings.nonceSalt};
    const std::string nonce = zubrel::protocol::makeNonce(
        zubrel::protocol::nonceRandomNumber(), now - request.ageSeconds, settings.nonceSalt);
    return zubrel::protocol::buildRequestUrl(config, {request.uid, request.jmid, "00000001"},
                                             request.method, nonce, request.parameters);
}

struct HttpClient::Impl {
    explicit Impl(std::uint16_t port) : client("127.0.0.1", port) {
        client.set_keep_alive(true);
        // Targets are sent exactly as built: they are encoded already.
        client.set_url_encode(false);
        client.set_read_timeout(10, 0);
    }
    httplib::Client client;
};

namespace {

HttpAnswer answerOf(const httplib::Result& result) {
    HttpAnswer answer;
    if (!result)
        return answer;
    answer.status = result->status;
    answer.body = result->body;
    for (const auto& [name, value] : result->headers) {
        std::string lower = name;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        answer.headers[lower] = value;
    }
    return answer;
}

}  // namespace

HttpClient::HttpClient(std::uint16_t port) : impl_(std::make_unique<Impl>(port)) {}
HttpClient::~HttpClient() = default;

HttpAnswer HttpClient::get(const std::string& target) {
    return answerOf(impl_->client.Get(target));
}

HttpAnswer HttpClient::post(const std::string& target) {
    return answerOf(impl_->client.Post(target, "", "text/plain"));
}

}  // namespace server_testing
