// A game state with a known server configuration and device id, on a clock set far from the
// real time, for the tests of server requests.
#pragma once

#include <string>

#include "engine/base/clock.h"
#include "tests/content/content_fixture.h"

namespace online_testing {

inline constexpr const char* kAppId = "1000000001";
inline constexpr const char* kAppKey = "fedcba9876543210fedcba9876543210";
inline constexpr const char* kNonceSalt = "a1b2c3d4e5f607";
inline constexpr const char* kBaseUrl = "https://game.test.example";
// A device id with characters that a path must not take raw.
inline constexpr const char* kDeviceId = "dev/1 \xC3\xA9";
// The game clock stands in 2001; nonces must still carry today's time.
inline constexpr int64_t kGameTime = 1000000000;

class OnlineTest : public content_testing::DatabaseTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    engine::ManualClock clock_{kGameTime};
};

}  // namespace online_testing
