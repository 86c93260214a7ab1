#include "server/server_settings.h"

#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "server/storage/storage.h"

namespace zubrel::server {
namespace {

bool allOf(const std::string& text, std::size_t length, const char* alphabet) {
    return text.size() == length && text.find_first_not_of(alphabet) == std::string::npos;
}

bool readText(const rapidjson::Value& value, const char* name, std::string& out,
              std::string& error) {
    if (!value.IsString()) {
        error = std::string("\"") + name + "\" must be a string";
        return false;
    }
    out.assign(value.GetString(), value.GetStringLength());
    return true;
}

bool readCount(const rapidjson::Value& value, const char* name, int& out, std::string& error) {
    if (!value.IsInt() || value.GetInt() < 1 || value.GetInt() > 256) {
        error = std::string("\"") + name + "\" must be a whole number from 1 to 256";
        return false;
    }
    out = value.GetInt();
    return true;
}

bool readHosts(const rapidjson::Value& value, std::vector<std::string>& out, std::string& error) {
    if (!value.IsArray()) {
        error = "\"picture_hosts\" must be a list of strings";
        return false;
    }
    out.clear();
    for (const auto& host : value.GetArray()) {
        if (!host.IsString()) {
            error = "\"picture_hosts\" must be a list of strings";
            return false;
        }
        out.emplace_back(host.GetString(), host.GetStringLength());
    }
    return true;
}

}  // namespace

bool loadSettingsFile(const std::string& path, ServerSettings& settings, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the configuration file " + path;
        return false;
    }
    std::stringstream content;
    content << file.rdbuf();
    rapidjson::Document document;
    document.Parse(content.str().c_str());
    if (document.HasParseError() || !document.IsObject()) {
        error = "the configuration file " + path + " is not a JSON object";
        return false;
    }
    for (const auto& member : document.GetObject()) {
        const std::string name = member.name.GetString();
        const rapidjson::Value& value = member.value;
        bool ok = true;
        if (name == "listen_address")
            ok = readText(value, "listen_address", settings.listenAddress, error);
        else if (name == "port") {
            ok = value.IsInt() && value.GetInt() >= 0 && value.GetInt() <= 65535;
            if (ok)
                settings.port = static_cast<std::uint16_t>(value.GetInt());
            else
                error = "\"port\" must be a port number";
        } else if (name == "database")
            ok = readText(value, "database", settings.database, error);
        else if (name == "data_dir")
            ok = readText(value, "data_dir", settings.dataDir, error);
        else if (name == "resources")
            ok = readText(value, "resources", settings.resources, error);
        else if (name == "app_id")
            ok = readText(value, "app_id", settings.appId, error);
        else if (name == "app_key")
            ok = readText(value, "app_key", settings.appKey, error);
        else if (name == "nonce_salt")
            ok = readText(value, "nonce_salt", settings.nonceSalt, error);
        else if (name == "pictures_dir")
            ok = readText(value, "pictures_dir", settings.picturesDir, error);
        else if (name == "announcements_file") {
            ok = readText(value, "announcements_file", settings.announcementsFile, error);
        } else if (name == "picture_hosts")
            ok = readHosts(value, settings.pictureHosts, error);
        else if (name == "http_threads")
            ok = readCount(value, "http_threads", settings.httpThreads, error);
        else if (name == "database_connections") {
            ok = readCount(value, "database_connections", settings.databaseConnections, error);
        } else {
            error = "unknown member \"" + name + "\" in the configuration file " + path;
            ok = false;
        }
        if (!ok)
            return false;
    }
    return true;
}

bool validateSettings(const ServerSettings& settings, std::string& error) {
    if (!allOf(settings.appId, 10, "0123456789"))
        error = "app_id must be 10 decimal digits";
    else if (!allOf(settings.appKey, 32, "0123456789abcdef"))
        error = "app_key must be 32 lower-case hexadecimal digits";
    else if (!allOf(settings.nonceSalt, 14, "0123456789abcdef")) {
        error = "nonce_salt must be 14 lower-case hexadecimal digits";
    } else if (settings.database.empty())
        error = "database must not be empty";
    else if (!isPostgresUri(settings.database) && settings.dataDir.empty() &&
             std::filesystem::path(settings.database).is_relative()) {
        error = "an SQLite database given by a relative path needs a data folder";
    } else
        return true;
    return false;
}

std::string resolvedDatabase(const ServerSettings& settings) {
    if (isPostgresUri(settings.database))
        return settings.database;
    const std::filesystem::path path(settings.database);
    return path.is_absolute() ? path.string()
                              : (std::filesystem::path(settings.dataDir) / path).string();
}

}  // namespace zubrel::server
