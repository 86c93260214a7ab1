/*
 * Builds a request URL and takes its path apart again. The layout is prefix and method, then name
 * and value segments split by "/": the seven fixed ones in the order of kFixedNames, then the
 * parameters. buildRequestUrl encodes the caller's values itself but takes the method, nonce,
 * application id and parameters as ready text. parseRequestPath decodes the fields after splitting
 * and fills its result only when the whole path is well formed.
 */
#include "protocol/url_layout.h"

#include <array>
#include <vector>

#include "protocol/signature.h"
#include "protocol/url_encoding.h"

namespace zubrel::protocol {
namespace {

// buildRequestUrl writes these segments by hand in the same order, and kFixedFields pairs with
// this array by index, so a change to one needs the other two.
constexpr std::array<std::string_view, 7> kFixedNames{"uid", "nonce", "appid", "os",
                                                      "sig", "jmid",  "gid"};

// "a//b" gives "a", "", "b", so an empty value still pairs with its name. Even empty text gives
// one field, which lets the caller read fields[0]. The views point into `text`.
std::vector<std::string_view> splitKeepingEmpty(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = text.find('/', start);
        if (slash == std::string_view::npos) {
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, slash - start));
        start = slash + 1;
    }
}

bool isFixedName(std::string_view name) {
    for (const std::string_view fixed : kFixedNames) {
        if (name == fixed) {
            return true;
        }
    }
    return false;
}

// The fields of the fixed segments, in the order of kFixedNames.
constexpr std::array<std::string RequestPath::*, kFixedNames.size()> kFixedFields{
    &RequestPath::uid, &RequestPath::nonce, &RequestPath::appid, &RequestPath::os,
    &RequestPath::sig, &RequestPath::jmid,  &RequestPath::gid};

}  // namespace

std::string buildRequestUrl(const ServerConfig& config, const CallerIdentity& caller,
                            std::string_view method, std::string_view nonce,
                            const Parameters& parameters) {
    std::string url = config.baseUrl;
    url += kPathPrefix;
    url.append(method);
    const auto segment = [&url](std::string_view name, std::string_view value) {
        url += '/';
        url.append(name);
        url += '/';
        url.append(value);
    };
    segment("uid", UrlEncode(caller.uid));
    segment("nonce", nonce);
    segment("appid", config.appId);
    segment("os", kOsId);
    // The signature covers the raw uid, while its segment carries it encoded, so a checker must
    // decode the uid first.
    segment("sig", requestSignature(caller.uid, method, nonce, config.appKey));
    segment("jmid", UrlEncode(caller.jmid));
    segment("gid", UrlEncode(caller.gid));
    // The values go in as they are, so they must be encoded already; encoding here would turn
    // "%2F" into "%252F".
    for (const auto& [name, value] : parameters) {
        segment(name, value);
    }
    return url;
}

PathError parseRequestPath(std::string_view path, RequestPath& out) {
    if (path.substr(0, kPathPrefix.size()) != kPathPrefix ||
        path.find_first_of("?#") != std::string_view::npos) {
        return PathError::NotGameApi;
    }
    // The split comes before decoding, so that a "%2F" inside a value becomes "/" without starting
    // a new segment.
    const std::vector<std::string_view> fields = splitKeepingEmpty(path.substr(kPathPrefix.size()));
    RequestPath parsed;
    if (!formDecode(fields[0], parsed.method)) {
        return PathError::BadEncoding;
    }
    if (parsed.method.empty()) {
        return PathError::NoMethod;
    }
    // fields[0] is the method and the rest are pairs: with seven fixed pairs and one parameter
    // there are 17 fields, and (17 - 1) / 2 = 8.
    if ((fields.size() - 1) % 2 != 0) {
        return PathError::UnpairedSegment;
    }
    const std::size_t pairs = (fields.size() - 1) / 2;
    if (pairs < kFixedNames.size()) {
        return PathError::FixedSegmentsOutOfOrder;
    }
    for (std::size_t pair = 0; pair < pairs; ++pair) {
        std::string name;
        std::string value;
        if (!formDecode(fields[1 + 2 * pair], name) || !formDecode(fields[2 + 2 * pair], value)) {
            return PathError::BadEncoding;
        }
        if (pair < kFixedNames.size()) {
            if (name != kFixedNames[pair]) {
                return PathError::FixedSegmentsOutOfOrder;
            }
            parsed.*kFixedFields[pair] = std::move(value);
            continue;
        }
        if (name.empty()) {
            return PathError::EmptyName;
        }
        // The fixed-name test must come first, as emplace may move the name away; its `second` is
        // false when the name is already there.
        if (isFixedName(name) ||
            !parsed.parameters.emplace(std::move(name), std::move(value)).second) {
            return PathError::RepeatedName;
        }
    }
    out = std::move(parsed);
    return PathError::None;
}

std::string_view describePathError(PathError error) {
    switch (error) {
        case PathError::None:
            return "well-formed";
        case PathError::NotGameApi:
            return "not a game method path";
        case PathError::NoMethod:
            return "no method name";
        case PathError::UnpairedSegment:
            return "a segment name without its value";
        case PathError::FixedSegmentsOutOfOrder:
            return "uid, nonce, appid, os, sig, jmid and gid must come first, in this order";
        case PathError::BadEncoding:
            return "a bad percent escape";
        case PathError::EmptyName:
            return "a parameter without a name";
        case PathError::RepeatedName:
            return "a parameter given twice";
    }
    return "unknown path error";
}

}  // namespace zubrel::protocol
