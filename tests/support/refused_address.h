// A loopback address that refuses every connection at once, for games under test that must
// not reach a real server.
#pragma once

#include <string>

namespace testing_support {

class RefusedAddress {
  public:
    RefusedAddress();
    ~RefusedAddress();
    RefusedAddress(const RefusedAddress&) = delete;
    RefusedAddress& operator=(const RefusedAddress&) = delete;

    // "http://127.0.0.1:<port>", or empty when no socket could be bound.
    const std::string& url() const { return url_; }

  private:
    int socket_ = -1;
    std::string url_;
};

}  // namespace testing_support
