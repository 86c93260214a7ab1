#include "tests/support/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <httplib.h>

#include "protocol/answer.h"

namespace testing_support {

struct LoopbackServer::Impl {
    httplib::Server server;
    std::thread thread;
    std::atomic<bool> stopping{false};
    int port = 0;
};

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {
    httplib::Server& server = impl_->server;
    // One request per connection, so idle keep-alive sockets never hold the server's threads.
    server.set_keep_alive_max_count(1);
    server.Get(R"(/text/(.*))", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content("echo:" + request.matches[1].str(), "text/plain");
    });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
        response.status = 404;
        response.set_content("not here", "text/plain");
    });
    server.Get("/nul", [](const httplib::Request&, httplib::Response& response) {
        // The explicit length of 7 keeps the zero bytes; built from the literal alone, the string
        // would end after "a".
        response.set_content(std::string("a\0b\0\0c\0", 7), "application/octet-stream");
    });
    server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        // Polls the flag every 10 ms, so destroying the server does not have to wait out the 3
        // seconds.
        while (!impl_->stopping && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        response.set_content("late", "text/plain");
    });
    server.Get("/redirect", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("/text/moved");
    });
    server.Get(R"(/gameapi/.*)", [](const httplib::Request& request, httplib::Response& response) {
        rapidjson::Document data;
        data.SetObject();
        // Passing the allocator makes RapidJSON copy the target into the document.
        data.AddMember("target", rapidjson::Value(request.target.c_str(), data.GetAllocator()),
                       data.GetAllocator());
        response.set_content(zubrel::protocol::successEnvelope("data", &data), "application/json");
    });
    impl_->port = server.bind_to_any_port("127.0.0.1");
    // Without a port no thread is started, and the destructor's joinable() check then skips the
    // join.
    if (impl_->port <= 0) {
        return;
    }
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    // Binding has already fixed the port; waiting here also means that a later stop() meets a
    // running server.
    while (!impl_->server.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

LoopbackServer::~LoopbackServer() {
    // Set before stop(), so a handler waiting in /slow finishes early and the join is not held up.
    impl_->stopping = true;
    impl_->server.stop();
    if (impl_->thread.joinable()) {
        impl_->thread.join();
    }
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + path;
}

int LoopbackServer::closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // Binding to port 0 picks a free port; closing the socket leaves nobody listening there.
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    // getsockname has filled in the chosen port in network byte order.
    return ntohs(address.sin_port);
}

}  // namespace testing_support
