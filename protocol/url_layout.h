// The request URL: the method and every value as path segments, built by the game and split
// by the server.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace zubrel::protocol {

// Where requests go and the values that sign them. Only the base URL and the application id
// are ever sent; none of these is ever logged.
struct ServerConfig {
    std::string baseUrl;  // scheme and host, no trailing "/"
    std::string appId;
    std::string appKey;
    std::string nonceSalt;
};

// Who is asking, raw values (the URL layout encodes them).
struct CallerIdentity {
    std::string uid;
    std::string jmid;
    std::string gid;
};

// A request's parameters, listed in byte order of their names. Values go into the path as
// given: the caller encodes them (see docs/protocol.md for which are encoded by whom).
using Parameters = std::map<std::string, std::string>;

// The path prefix of every method.
inline constexpr std::string_view kPathPrefix = "/gameapi/";

// base URL + "/gameapi/" + method, then "/uid/", "/nonce/", "/appid/", "/os/", "/sig/",
// "/jmid/", "/gid/" with their values, then "/" name "/" value for each parameter. The uid,
// jmid and gid are URL-encoded here; the signature covers the raw uid.
std::string buildRequestUrl(const ServerConfig& config, const CallerIdentity& caller,
                            std::string_view method, std::string_view nonce,
                            const Parameters& parameters);

// A request path split into its fixed segments and its parameters, every value decoded.
struct RequestPath {
    std::string method;
    std::string uid;
    std::string nonce;
    std::string appid;
    std::string os;
    std::string sig;
    std::string jmid;
    std::string gid;
    Parameters parameters;
};

enum class PathError {
    None,
    NotGameApi,               // does not start with "/gameapi/", or carries a query
    NoMethod,                 // the method segment is empty
    UnpairedSegment,          // a name without its value
    FixedSegmentsOutOfOrder,  // uid, nonce, appid, os, sig, jmid, gid not first and in order
    BadEncoding,              // a "%" without two hexadecimal digits
    EmptyName,                // a parameter with an empty name
    RepeatedName              // a parameter named twice, or named like a fixed segment
};

// Splits the path (the request target, without scheme and host) on "/" keeping empty fields,
// then form-decodes every field: an encoded "/" never splits a value. `out` is complete only
// when the answer is PathError::None.
PathError parseRequestPath(std::string_view path, RequestPath& out);

// A short English description of a path error, for logs and answers.
std::string_view describePathError(PathError error);

}  // namespace zubrel::protocol
