// libFuzzer entry: a request path must split into its segments or be refused, never crash,
// and what it splits into must build back into a path that splits the same way.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/url_encoding.h"
#include "protocol/url_layout.h"

namespace {

using zubrel::protocol::UrlEncode;

// Values the URL layout places raw must need no encoding to survive the round trip.
bool travelsRaw(const std::string& value) {
    return !value.empty() && UrlEncode(value) == value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace protocol = zubrel::protocol;
    const std::string_view path(reinterpret_cast<const char*>(data), size);
    protocol::RequestPath parsed;
    if (protocol::parseRequestPath(path, parsed) != protocol::PathError::None) {
        return 0;
    }
    if (!travelsRaw(parsed.method) || !travelsRaw(parsed.nonce) || !travelsRaw(parsed.appid)) {
        return 0;
    }
    protocol::Parameters encoded;
    for (const auto& [name, value] : parsed.parameters) {
        if (!travelsRaw(name)) {
            return 0;
        }
        encoded.emplace(name, UrlEncode(value));
    }
    const protocol::ServerConfig config{"", parsed.appid, "key", "salt"};
    const protocol::CallerIdentity caller{parsed.uid, parsed.jmid, parsed.gid};
    const std::string rebuilt =
        protocol::buildRequestUrl(config, caller, parsed.method, parsed.nonce, encoded);
    protocol::RequestPath again;
    if (protocol::parseRequestPath(rebuilt, again) != protocol::PathError::None ||
        again.method != parsed.method || again.uid != parsed.uid || again.nonce != parsed.nonce ||
        again.appid != parsed.appid || again.os != "1" || again.jmid != parsed.jmid ||
        again.gid != parsed.gid || again.parameters != parsed.parameters) {
        __builtin_trap();
    }
    return 0;
}
