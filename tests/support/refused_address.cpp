#include "tests/support/refused_address.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_support {

// The port stays bound but never listens, so no other program can take it and a connection
// is refused without a wait.
RefusedAddress::RefusedAddress() {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socket_ < 0) {
        return;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return;
    }
    url_ = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

RefusedAddress::~RefusedAddress() {
    if (socket_ >= 0) {
        ::close(socket_);
    }
}

}  // namespace testing_support
