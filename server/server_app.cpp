/*
 * Puts a running server together and takes it apart again. start loads the game's data into a
 * MethodContext, opens and seeds the database, and then makes the commit queue, the HTTP front and
 * the handler, each after the parts it needs. stop goes the other way for the work: the front
 * stops first, then the queue, and then the objects are freed. These objects live in Impl, where a
 * null pointer means that the part is not running, and the getters depend on that. No lock is
 * taken here, so start and stop must not overlap.
 */
#include "server/server_app.h"

#include <boost/asio/ip/address.hpp>

#include <fstream>
#include <sstream>
#include <vector>

#include "protocol/country_codes.h"
#include "protocol/cup_data.h"
#include "server/checkpointer.h"
#include "server/commit_queue.h"
#include "server/duel_seeding.h"
#include "server/http_server.h"
#include "server/log.h"
#include "server/picture_folder.h"
#include "server/storage/storage.h"

namespace zubrel::server {
namespace {

constexpr const char* kCountryTable = "texture/country.plist";
constexpr const char* kCupDataFile = "texture/sorvela2.json";

// On failure content is left as it was and error names the path. Binary mode keeps the bytes
// unchanged on every platform.
bool readFile(const std::string& path, std::string& content, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    std::stringstream text;
    // An empty file still counts as read and gives empty content, which the caller's parser has to
    // judge.
    text << file.rdbuf();
    content = text.str();
    return true;
}

// A file that parses but holds no cups is refused too, because the number of cups becomes
// context.cupSequences.
bool loadCupData(const std::string& resources, std::vector<std::vector<CupData>>& cups,
                 std::string& error) {
    const std::string path = resources + "/" + kCupDataFile;
    std::string content;
    if (!readFile(path, content, error))
        return false;
    if (!parseCupData(content, cups) || cups.empty()) {
        error = "the cup data file " + path + " is unusable";
        return false;
    }
    return true;
}

bool loadCountries(const std::string& resources, std::set<std::string>& countries,
                   std::string& error) {
    const std::string path = resources + "/" + kCountryTable;
    std::string content;
    if (!readFile(path, content, error))
        return false;
    std::string problem;
    if (!readCountryCodes(content, countries, problem)) {
        error = "the country table " + path + " is unusable: " + problem;
        return false;
    }
    return true;
}

// Understands only literal IP addresses; no name is resolved, so "localhost" gives false.
bool isLoopback(const std::string& address) {
    boost::system::error_code code;
    const auto ip = boost::asio::ip::make_address(address, code);
    return !code && ip.is_loopback();
}

}  // namespace

// A part's pointer is set by start and cleared by stop.
struct ServerApp::Impl {
    std::unique_ptr<HttpServer> http;
    std::unique_ptr<CommitQueue> queue;
    std::unique_ptr<GameServer> handler;
    std::unique_ptr<Checkpointer> checkpointer;
    // Totals that stop copies from the queue, so they can still be read once it is gone.
    std::uint64_t commits = 0;
    std::uint64_t requests = 0;
};

ServerApp::ServerApp() : impl_(std::make_unique<Impl>()) {}

// Also cleans up after a start that failed halfway, since stop tests the parts before using them.
ServerApp::~ServerApp() {
    stop();
}

bool ServerApp::start(const ServerSettings& settings, std::string& error, GameServer::Clock clock) {
    if (!validateSettings(settings, error))
        return false;
    MethodContext context;
    context.pictureHosts = settings.pictureHosts;
    if (!loadCountries(settings.resources, context.countries, error))
        return false;
    // Made even without a pictures directory, so the announcements and the handler get a folder
    // object in any case. It must be loaded before the announcements, which are loaded against it.
    auto pictures = std::make_shared<PictureFolder>();
    if (!settings.picturesDir.empty() && !pictures->load(settings.picturesDir, error))
        return false;
    if (!settings.announcementsFile.empty()) {
        context.announcements = std::make_shared<AnnouncementBook>();
        if (!context.announcements->load(settings.announcementsFile, *pictures, error))
            return false;
    }
    std::vector<std::vector<CupData>> cups;
    if (!loadCupData(settings.resources, cups, error))
        return false;
    context.cupSequences = static_cast<std::int64_t>(cups.size());
    // A copy, because the clock is still needed for seeding, for the purge and at last for the
    // handler.
    context.clock = clock;

    const std::string database = resolvedDatabase(settings);
    // A positive setting wins. Zero or less means the default: 8 connections for PostgreSQL, 1 for
    // any other database.
    const int connectionCount = settings.databaseConnections > 0 ? settings.databaseConnections
                                : isPostgresUri(database)        ? 8
                                                                 : 1;
    std::vector<std::unique_ptr<StorageConnection>> connections;
    for (int i = 0; i < connectionCount; ++i) {
        auto connection = openStorage(database, error);
        if (!connection)
            return false;
        connections.push_back(std::move(connection));
    }
    // Runs while the connections still belong to this function; later they are moved into the
    // queue.
    if (!seedRecordedRounds(*connections.front(), cups, context.countries, clock(), error))
        return false;
    // The checkpointer gets a connection of its own, because all the others go to the queue.
    if (connections.front()->needsCheckpoints()) {
        auto connection = openStorage(database, error);
        if (!connection)
            return false;
        impl_->checkpointer =
            std::make_unique<Checkpointer>(std::move(connection), std::chrono::milliseconds(200));
    }
    // Holds its own copy of the clock, since it runs after start has returned. The cutoff is in
    // milliseconds: at clock 1000 it is (1000 - 360) * 1000 = 640000. A failure is logged and
    // stops nothing.
    auto purge = [clock](StorageConnection& db) {
        if (!db.purgeNoncesBefore((clock() - kNonceRetentionSeconds) * 1000))
            logLine("could not forget old nonces");
    };
    impl_->queue =
        std::make_unique<CommitQueue>(std::move(connections), purge, std::chrono::seconds(30));

    // The handler is made once the port is known, so that pictures served by this very
    // server on loopback (local play) are allowed.
    impl_->http = std::make_unique<HttpServer>(settings.httpThreads);
    // The queue already exists here, so a failed listen has to stop it again.
    if (!impl_->http->listen(settings.listenAddress, settings.port, error)) {
        stop();
        return false;
    }
    // The port comes from the front and not from the settings, as port 0 lets the system choose
    // one.
    const std::string ownHost = settings.listenAddress + ":" + std::to_string(impl_->http->port());
    if (isLoopback(settings.listenAddress))
        context.pictureHosts.push_back(ownHost);
    context.ownBase = "http://" + ownHost;
    // The handler refers to the queue without owning it. The clock may be moved here because this
    // is its last use.
    impl_->handler = std::make_unique<GameServer>(settings, std::move(context), std::move(pictures),
                                                  *impl_->queue, std::move(clock));
    // Must come last: from here on requests can reach the handler.
    impl_->http->start(*impl_->handler);
    return true;
}

// May be called again or before start: null parts are skipped and the saved totals stay.
void ServerApp::stop() {
    // Connections first, so no new work arrives; queued work still answers into the front.
    if (impl_->http)
        impl_->http->stop();
    if (impl_->queue) {
        // The totals are read after the queue has stopped, so work finished during the stop is
        // counted.
        impl_->queue->stop();
        impl_->commits = impl_->queue->commits();
        impl_->requests = impl_->queue->jobs();
    }
    impl_->queue.reset();
    impl_->checkpointer.reset();
    // The front was started with a reference to the handler, so it is freed first.
    impl_->http.reset();
    impl_->handler.reset();
}

// Gives 0 while no server is running.
std::uint16_t ServerApp::port() const {
    return impl_->http ? impl_->http->port() : 0;
}
std::uint64_t ServerApp::commits() const {
    return impl_->queue ? impl_->queue->commits() : impl_->commits;
}
// Unlike the commit totals, this count is not saved by stop and falls back to 0.
std::uint64_t ServerApp::picturesServed() const {
    return impl_->handler ? impl_->handler->picturesServed() : 0;
}
std::uint64_t ServerApp::requestsCommitted() const {
    return impl_->queue ? impl_->queue->jobs() : impl_->requests;
}

}  // namespace zubrel::server
