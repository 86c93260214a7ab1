// zubrel-server: the reference game server. Serves until SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "server/server_app.h"
#include "server/server_settings.h"

namespace {

using zubrel::server::ServerSettings;

constexpr const char* kUsage =
    "usage: zubrel-server [options]\n"
    "  --config FILE       configuration file (default: the one built beside this program)\n"
    "  --address IP        address to listen on (default 127.0.0.1)\n"
    "  --port N            port to listen on, 0 for any free one (default 8080)\n"
    "  --database DB       SQLite file (relative to the data folder) or postgresql:// URI\n"
    "  --data-dir DIR      data folder (default $XDG_DATA_HOME/zubrel-server)\n"
    "  --resources DIR     the game's built resource root\n"
    "  --threads N         HTTP threads\n"
    "  --pictures DIR      serve the pictures of DIR under /pictures/<name>\n"
    "  --announcements F   answer get_announce from the JSON file F\n"
    "  --port-file FILE    write the bound port to FILE once listening\n";

// A variable that is set but empty counts as unset. Without either one, the folder is relative to
// the working directory.
std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/zubrel-server";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/zubrel-server";
    return "zubrel-server-data";
}

// Accepts digits only, so signs and spaces fail. The limit of six characters keeps the value at
// 999999 or less, which std::stoi can convert without throwing. out is written even when the range
// test fails, so callers must look at the result first.
bool parseNumber(std::string_view text, int low, int high, int& out) {
    if (text.empty() || text.size() > 6 ||
        text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    out = std::stoi(std::string(text));
    return out >= low && out <= high;
}

// The flags record which options were given. The values in overrides cannot show that, because a
// field left alone holds its default.
struct Options {
    std::string config = ZUBREL_SERVER_CONFIG;
    std::string portFile;
    ServerSettings overrides;
    bool address = false, port = false, database = false, dataDir = false, resources = false,
         threads = false;
    bool pictures = false, announcements = false;
};

// False makes main print the usage text, for --help as well as for errors. Apart from --help, each
// option takes the next argument as its value, even one that starts with "--". A repeated option
// keeps its last value.
bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--help")
            return false;
        if (i + 1 >= argc) {
            std::fprintf(stderr, "zubrel-server: %s needs a value\n", argv[i]);
            return false;
        }
        const std::string value = argv[++i];
        ServerSettings& o = options.overrides;
        int number = 0;
        if (flag == "--config")
            options.config = value;
        else if (flag == "--address")
            o.listenAddress = value, options.address = true;
        else if (flag == "--port" && parseNumber(value, 0, 65535, number)) {
            o.port = static_cast<std::uint16_t>(number), options.port = true;
        } else if (flag == "--database")
            o.database = value, options.database = true;
        else if (flag == "--data-dir")
            o.dataDir = value, options.dataDir = true;
        else if (flag == "--resources")
            o.resources = value, options.resources = true;
        else if (flag == "--threads" && parseNumber(value, 1, 256, number))
            o.httpThreads = number, options.threads = true;
        else if (flag == "--pictures")
            o.picturesDir = value, options.pictures = true;
        else if (flag == "--announcements")
            o.announcementsFile = value, options.announcements = true;
        else if (flag == "--port-file")
            options.portFile = value;
        else {
            // Also reached when a number is rejected, because parseNumber is part of those
            // conditions: "--port 70000" matches no branch and is reported here. By now i stands
            // on the value, so the option's name is argv[i - 1].
            std::fprintf(stderr, "zubrel-server: bad option %s %s\n", argv[i - 1], value.c_str());
            return false;
        }
    }
    return true;
}

// Copies only what the command line named, so settings from the file survive where no option was
// given.
void applyOverrides(const Options& options, ServerSettings& settings) {
    const ServerSettings& o = options.overrides;
    if (options.address)
        settings.listenAddress = o.listenAddress;
    if (options.port)
        settings.port = o.port;
    if (options.database)
        settings.database = o.database;
    if (options.dataDir)
        settings.dataDir = o.dataDir;
    if (options.resources)
        settings.resources = o.resources;
    if (options.threads)
        settings.httpThreads = o.httpThreads;
    if (options.pictures)
        settings.picturesDir = o.picturesDir;
    if (options.announcements)
        settings.announcementsFile = o.announcementsFile;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        // Exit status 2 marks a command line that was not accepted; failures while starting return
        // 1.
        return 2;
    }
    ServerSettings settings;
    // Later sources win: these built-in defaults, then the settings file, then the command line.
    settings.resources = ZUBREL_RESOURCE_ROOT;
    settings.dataDir = defaultDataDir();
    std::string error;
    if (!zubrel::server::loadSettingsFile(options.config, settings, error)) {
        std::fprintf(stderr, "zubrel-server: %s\n", error.c_str());
        return 1;
    }
    applyOverrides(options, settings);
    // The data folder is created only when the database is not a PostgreSQL URI. The error_code
    // overload reports failure without throwing.
    if (!zubrel::server::isPostgresUri(settings.database)) {
        std::error_code ignored;
        std::filesystem::create_directories(settings.dataDir, ignored);
    }

    // Every thread inherits the blocked signals; only the main thread waits for them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Must come before app.start: a thread created earlier would keep the signals unblocked, and
    // one delivered there would end the process without app.stop.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    zubrel::server::ServerApp app;
    if (!app.start(settings, error)) {
        std::fprintf(stderr, "zubrel-server: %s\n", error.c_str());
        return 1;
    }
    if (!options.portFile.empty()) {
        const std::string temporary = options.portFile + ".tmp";
        // The unnamed stream is flushed and closed at the end of this statement, before the
        // rename. A program waiting for the port file therefore never sees it half written.
        std::ofstream(temporary) << app.port() << "\n";
        std::filesystem::rename(temporary, options.portFile);
    }
    std::printf("zubrel-server listening on http://%s:%u (database: %s)\n",
                settings.listenAddress.c_str(), static_cast<unsigned>(app.port()),
                zubrel::server::isPostgresUri(settings.database)
                    ? "PostgreSQL"
                    : resolvedDatabase(settings).c_str());
    // Standard output is fully buffered when it goes to a pipe or file, so without the flush this
    // line would wait there while the server runs.
    std::fflush(stdout);

    int received = 0;
    // Returns on the main thread rather than in a signal handler, so the shutdown below may use
    // ordinary code such as locks and joins.
    sigwait(&stopSignals, &received);
    app.stop();
    std::printf("zubrel-server stopped: %llu requests in %llu commits\n",
                static_cast<unsigned long long>(app.requestsCommitted()),
                static_cast<unsigned long long>(app.commits()));
    return 0;
}
