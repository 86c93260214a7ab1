// The server values and caller the protocol tests sign with.
#pragma once

#include "protocol/url_layout.h"

namespace zubrel::protocol::testing {

inline ServerConfig testServer() {
    return {"https://game.example", "1000000001", "0123456789abcdef0123456789abcdef",
            "0123456789abcd"};
}

inline CallerIdentity testCaller() {
    return {"a1b2c3d4e5f6", "", "00000001"};
}

}  // namespace zubrel::protocol::testing
