// Writes signed request paths, one a line, each with a nonce never used before, for a number
// of benchmark accounts: what a crowd of games would send within one nonce window.
//   server_bench_requests CONFIG METHOD[?NAME=VALUE&...] ACCOUNTS|@UID_FILE COUNT OUT
// ACCOUNTS numbers devices "bench-device-0" on; @UID_FILE names the callers' device ids, one a
// line. The requests go to the callers in turn.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "protocol/nonce.h"
#include "protocol/url_encoding.h"
#include "protocol/url_layout.h"
#include "server/server_settings.h"

namespace {

std::vector<std::string> callerUids(const std::string& accounts) {
    std::vector<std::string> uids;
    if (accounts.starts_with('@')) {
        std::ifstream in(accounts.substr(1));
        for (std::string line; std::getline(in, line);) {
            if (!line.empty())
                uids.push_back(line);
        }
        return uids;
    }
    const long count = std::stol(accounts);
    for (long i = 0; i < count; ++i)
        uids.push_back("bench-device-" + std::to_string(i));
    return uids;
}

// "name?a=1&b=2" into the method and its fixed parameters.
zubrel::protocol::Parameters splitParameters(std::string& method) {
    zubrel::protocol::Parameters parameters;
    const std::size_t query = method.find('?');
    if (query == std::string::npos)
        return parameters;
    std::string rest = method.substr(query + 1);
    method.resize(query);
    while (!rest.empty()) {
        const std::size_t end = rest.find('&');
        const std::string pair = rest.substr(0, end);
        const std::size_t equals = pair.find('=');
        parameters.emplace(pair.substr(0, equals),
                           equals == std::string::npos ? "" : pair.substr(equals + 1));
        rest = end == std::string::npos ? "" : rest.substr(end + 1);
    }
    return parameters;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fputs(
            "usage: server_bench_requests CONFIG METHOD[?NAME=VALUE&...] "
            "ACCOUNTS|@UID_FILE COUNT OUT\n",
            stderr);
        return 2;
    }
    zubrel::server::ServerSettings settings;
    std::string error;
    if (!zubrel::server::loadSettingsFile(argv[1], settings, error)) {
        std::fprintf(stderr, "server_bench_requests: %s\n", error.c_str());
        return 1;
    }
    std::string method = argv[2];
    const zubrel::protocol::Parameters fixed = splitParameters(method);
    const std::vector<std::string> uids = callerUids(argv[3]);
    const long accounts = static_cast<long>(uids.size());
    const long count = std::stol(argv[4]);
    // Within one second a device's nonces differ only in their random part.
    if (accounts < 1 || count < 1 || count / accounts >= zubrel::protocol::kNonceRandomRange) {
        std::fputs("server_bench_requests: bad ACCOUNTS or COUNT\n", stderr);
        return 2;
    }
    std::ofstream out(argv[5], std::ios::binary);
    const zubrel::protocol::ServerConfig config{"", settings.appId, settings.appKey,
                                                settings.nonceSalt};
    const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    for (long i = 0; i < count; ++i) {
        const std::string& uid = uids[static_cast<std::size_t>(i % accounts)];
        zubrel::protocol::Parameters parameters = fixed;
        if (method == "update_user") {
            parameters = {
                {"name", zubrel::protocol::UrlEncode("Bench Player " + std::to_string(i))},
                {"nationality", "DE"},
                {"icon", std::to_string(i % 13)}};
        }
        const std::string nonce =
            zubrel::protocol::makeNonce(static_cast<int>(i / accounts), now, settings.nonceSalt);
        out << zubrel::protocol::buildRequestUrl(config, {uid, "", "00000001"}, method, nonce,
                                                 parameters)
            << '\n';
    }
    return out ? 0 : 1;
}
