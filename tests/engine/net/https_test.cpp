// The HTTP client's https transfers verify the server's certificate.
#include <httplib.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/net/http_client.h"
#include "engine/net/http_request.h"
#include "engine/net/http_response.h"
#include "tests/support/frame_pump.h"

namespace {

// An https server on 127.0.0.1 whose certificate no authority signed.
class SelfSignedServer {
  public:
    // When the constructor returns, the server is accepting connections and its port is known, so
    // a test can use url() at once.
    SelfSignedServer()
        : server_(TLS_FIXTURE_DIR "/self_signed_cert.pem", TLS_FIXTURE_DIR "/self_signed_key.pem") {
        // One request per connection, so no idle connection is kept open when the server stops.
        server_.set_keep_alive_max_count(1);
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("secret", "text/plain");
        });
        // Binding comes before the thread starts, so port_ is written before another thread runs.
        // The system picks a free port, which avoids clashes between test runs.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // stop() makes the listening call return so that join() can finish; destroying a thread that
    // is still joinable would end the program.
    ~SelfSignedServer() {
        server_.stop();
        thread_.join();
    }
    // The thread's function holds this, so the object must not be copied.
    SelfSignedServer(const SelfSignedServer&) = delete;
    SelfSignedServer& operator=(const SelfSignedServer&) = delete;

    bool valid() const { return server_.is_valid() && port_ > 0; }
    std::string url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    httplib::SSLServer server_;
    int port_ = 0;
    std::thread thread_;
};

TEST(Https, ACertificateNoAuthoritySignedIsRefused) {
    SelfSignedServer server;
    ASSERT_TRUE(server.valid());
    bool arrived = false;
    // Starts as true, so the check for false passes only if the callback wrote it.
    bool succeeded = true;
    std::string body;
    std::string error;
    engine::HttpRequest* request = engine::create<engine::HttpRequest>();
    request->setUrl(server.url("/hello"));
    request->setCallback([&](engine::HttpResponse& response) {
        arrived = true;
        succeeded = response.succeeded;
        body.assign(response.body.begin(), response.body.end());
        error = response.errorBuffer;
    });
    engine::HttpClient::getInstance()->send(request);
    ASSERT_TRUE(testing_support::runFramesUntil([&] { return arrived; }));
    EXPECT_FALSE(succeeded);
    // Nothing of the page may come through, not even next to an error.
    EXPECT_EQ(body, "");
    // Ties the failure to the certificate; a refused connection would also fail, but with another
    // text.
    EXPECT_NE(error.find("certificate"), std::string::npos) << error;
}

}  // namespace
