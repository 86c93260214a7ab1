/*
 * Accepts TCP connections on one thread and spreads them over several event loops, each run by one
 * thread. A Session reads a request, passes its target to the shared handler, writes the answer
 * and only then reads again. Answers may come from other threads and are posted back to the
 * connection's loop, so Session state needs no lock. listen must succeed before start, and the
 * handler must outlive the threads.
 */
#include "server/http_server.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "server/log.h"

namespace zubrel::server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// An idle keep-alive connection is closed after this long; so is one that sends too slowly.
constexpr std::chrono::seconds kIdleTimeout{60};
// A request beyond either limit fails in the parser and reaches onRead as an error, which is
// answered with 400.
constexpr std::uint32_t kHeaderLimit = 8 * 1024;
constexpr std::uint64_t kBodyLimit = 1024;

// One connection. Each pending operation holds a shared_ptr to the session, so it lives as long as
// something is outstanding and is destroyed, socket included, when the last holder lets go.
class Session : public std::enable_shared_from_this<Session> {
  public:
    Session(tcp::socket socket, RequestHandler& handler)
        : stream_(std::move(socket)), handler_(handler) {}

    void start() {
        // Called from the accept thread, so the first read is moved to the connection's own loop.
        // shared_from_this needs an owning shared_ptr, so this cannot happen in the constructor.
        asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->read(); });
    }

  private:
    void read() {
        // A parser handles one message, so each request gets a new one. buffer_ is kept, because
        // it may already hold the start of the next request.
        parser_.emplace();
        parser_->header_limit(kHeaderLimit);
        parser_->body_limit(kBodyLimit);
        stream_.expires_after(kIdleTimeout);
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](beast::error_code error, std::size_t) {
                             self->onRead(error);
                         });
    }

    void onRead(beast::error_code error) {
        if (error) {
            // In these four cases the peer has gone, was too slow or the operation was cancelled,
            // so the connection closes without an answer.
            if (error != http::error::end_of_stream && error != beast::error::timeout &&
                error != asio::error::operation_aborted && error != asio::error::connection_reset) {
                // Malformed or oversized: answer 400 once and close.
                reply(Reply::empty(400), false);
                return;
            }
            close();
            return;
        }
        http::request<http::string_body> request = parser_->release();
        keepAlive_ = request.keep_alive();
        version_ = request.version();
        if (request.method() != http::verb::get) {
            reply(Reply::empty(404), keepAlive_);
            return;
        }
        // The handler may answer from another thread: come back to this connection's loop.
        auto respond = [self = shared_from_this()](Reply answer) {
            // post never runs the reply inside this call, so a handler that answers at once does
            // not re-enter the session.
            asio::post(self->stream_.get_executor(), [self, answer = std::move(answer)]() mutable {
                self->reply(std::move(answer), self->keepAlive_);
            });
        };
        // The wait for the handler is not timed; reply sets the timeout again for the write.
        stream_.expires_never();
        // The view points into the local request, so the handler must copy whatever it needs after
        // handle returns.
        handler_.handle(std::string_view(request.target().data(), request.target().size()),
                        std::move(respond));
    }

    void reply(Reply answer, bool keepAlive) {
        // The response is a member because async_write uses it until its completion handler runs.
        response_.emplace(static_cast<http::status>(answer.status), version_);
        response_->set(http::field::server, "zubrel-server");
        if (answer.status == 200 && !answer.contentType.empty()) {
            response_->set(http::field::content_type, answer.contentType);
        }
        for (const auto& [name, value] : answer.headers)
            response_->set(name, value);
        response_->keep_alive(keepAlive);
        response_->body() = std::move(answer.body);
        // Sets Content-Length from the body, so it must come after the body is assigned.
        response_->prepare_payload();
        stream_.expires_after(kIdleTimeout);
        http::async_write(
            stream_, *response_,
            [self = shared_from_this(), keepAlive](beast::error_code error, std::size_t) {
                if (error || !keepAlive) {
                    self->close();
                    return;
                }
                self->read();
            });
    }

    void close() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        stream_.close();
    }

    beast::tcp_stream stream_;
    RequestHandler& handler_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::optional<http::response<http::string_body>> response_;
    bool keepAlive_ = true;
    unsigned version_ = 11;
};

}  // namespace

// One event loop per thread, each connection on one loop for its whole life: no locks are
// shared between the loops, and a connection's handlers never run concurrently.
struct HttpServer::Impl {
    explicit Impl(int n) : acceptor(acceptContext) {
        // A count below 1 still gives one loop, since accept takes a remainder by the number of
        // loops.
        for (int i = 0; i < (n < 1 ? 1 : n); ++i)
            loops.push_back(std::make_unique<asio::io_context>(1));
    }

    void accept() {
        // Round robin: three loops are used as 0, 1, 2, 0. The first call happens before the
        // accept thread exists and later ones run on it, so the counter needs no lock.
        asio::io_context& loop = *loops[nextLoop++ % loops.size()];
        acceptor.async_accept(loop, [this](beast::error_code error, tcp::socket socket) {
            if (error == asio::error::operation_aborted || !acceptor.is_open())
                return;
            // A failed accept is dropped and the next one is still started, so one bad connection
            // does not end listening.
            if (!error) {
                socket.set_option(tcp::no_delay(true), error);
                std::make_shared<Session>(std::move(socket), *handler)->start();
            }
            accept();
        });
    }

    RequestHandler* handler = nullptr;
    // Declared first so that they go last: a pending accept holds a socket of one of them.
    std::vector<std::unique_ptr<asio::io_context>> loops;
    std::size_t nextLoop = 0;
    // The listener has a loop and a thread of its own.
    asio::io_context acceptContext{1};
    tcp::acceptor acceptor;
    std::vector<std::thread> threads;
};

HttpServer::HttpServer(int threads) : impl_(std::make_unique<Impl>(threads)) {}

HttpServer::~HttpServer() {
    stop();
}

bool HttpServer::listen(const std::string& address, std::uint16_t port, std::string& error) {
    beast::error_code code;
    const auto ip = asio::ip::make_address(address, code);
    if (code) {
        error = "not an IP address: " + address;
        return false;
    }
    const tcp::endpoint endpoint(ip, port);
    impl_->acceptor.open(endpoint.protocol(), code);
    // Each step runs only if the one before succeeded, so code keeps the first failure for the
    // message.
    if (!code)
        impl_->acceptor.set_option(asio::socket_base::reuse_address(true), code);
    if (!code)
        impl_->acceptor.bind(endpoint, code);
    if (!code)
        impl_->acceptor.listen(asio::socket_base::max_listen_connections, code);
    if (code) {
        error = "cannot listen on " + address + ":" + std::to_string(port) + ": " + code.message();
        return false;
    }
    return true;
}

std::uint16_t HttpServer::port() const {
    beast::error_code code;
    // Asks the socket itself, so after listening on port 0 this gives the port the system chose.
    return impl_->acceptor.local_endpoint(code).port();
}

void HttpServer::start(RequestHandler& handler) {
    impl_->handler = &handler;
    // The accept is pending before the thread runs acceptContext, because run returns at once when
    // there is no work.
    impl_->accept();
    impl_->threads.emplace_back([this] { impl_->acceptContext.run(); });
    for (auto& loop : impl_->loops) {
        impl_->threads.emplace_back([context = loop.get()] {
            // Keeps run from returning while the loop has no connections.
            auto work = asio::make_work_guard(*context);
            context->run();
        });
    }
}

// Must not be called from one of the server's own threads, which would then join itself. A second
// call finds no threads and returns, so the destructor may follow an explicit stop.
void HttpServer::stop() {
    if (impl_->threads.empty())
        return;
    asio::post(impl_->acceptContext, [this] {
        beast::error_code ignored;
        impl_->acceptor.close(ignored);
    });
    impl_->acceptContext.stop();
    for (auto& loop : impl_->loops)
        loop->stop();
    for (std::thread& thread : impl_->threads)
        thread.join();
    impl_->threads.clear();
}

}  // namespace zubrel::server
