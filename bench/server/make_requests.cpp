// Writes signed request paths, one a line, each with a nonce never used before, for a number
// of benchmark accounts: what a crowd of games would send within one nonce window.
//   server_bench_requests CONFIG METHOD ACCOUNTS COUNT OUT
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "protocol/nonce.h"
#include "protocol/url_encoding.h"
#include "protocol/url_layout.h"
#include "server/server_settings.h"

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fputs("usage: server_bench_requests CONFIG get_user|update_user ACCOUNTS COUNT OUT\n",
                   stderr);
        return 2;
    }
    zubrel::server::ServerSettings settings;
    std::string error;
    if (!zubrel::server::loadSettingsFile(argv[1], settings, error)) {
        std::fprintf(stderr, "server_bench_requests: %s\n", error.c_str());
        return 1;
    }
    const std::string method = argv[2];
    const long accounts = std::stol(argv[3]);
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
        const long account = i % accounts;
        const std::string uid = "bench-device-" + std::to_string(account);
        zubrel::protocol::Parameters parameters;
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
