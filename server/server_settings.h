// The server's inputs: its configuration file, overridden by command-line options.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zubrel::server {

struct ServerSettings {
    std::string listenAddress = "127.0.0.1";
    std::uint16_t port = 8080;
    // An SQLite file (relative paths are taken inside `dataDir`) or a PostgreSQL URI.
    std::string database = "zubrel-server.sqlite";
    std::string dataDir;
    // The built resource root with the game's data the server checks against.
    std::string resources;
    std::string appId;
    std::string appKey;     // secret
    std::string nonceSalt;  // secret
    // Hosts (with ":port" when not the scheme's default) whose pictures players may use.
    std::vector<std::string> pictureHosts;
    // A folder whose pictures are served under /pictures/<name>; empty: none.
    std::string picturesDir;
    // The JSON file of announcements per language answered by get_announce; empty: none.
    std::string announcementsFile;
    int httpThreads = 4;
    // Database connections, each with its own commit worker (SQLite takes one writer only).
    int databaseConnections = 0;  // 0: 1 for SQLite, 8 for PostgreSQL
};

// Reads the JSON configuration file over the defaults in `settings`. False, with the reason
// (never a secret's value), when the file cannot be read, is malformed, has an unknown member
// or a member of the wrong type.
bool loadSettingsFile(const std::string& path, ServerSettings& settings, std::string& error);

// Whether the application id, key and salt have their published forms (10 digits, 32 and 14
// lower-case hexadecimal digits), the address and counts are usable.
bool validateSettings(const ServerSettings& settings, std::string& error);

// The database to open: a PostgreSQL URI as given, an SQLite path made absolute in dataDir.
std::string resolvedDatabase(const ServerSettings& settings);

}  // namespace zubrel::server
