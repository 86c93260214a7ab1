// A fresh game state, settings store and platform singletons for each platform test.
#pragma once

#include <memory>

#include "engine/base/clock.h"
#include "tests/content/content_fixture.h"
#include "tests/platform/recording_host.h"

namespace platform_testing {

// Installs a recording host, a manual clock and a fresh database; drops every platform
// singleton afterwards so each test starts as a new process would.
class PlatformTest : public content_testing::DatabaseTest {
  protected:
    PlatformTest();
    ~PlatformTest() override;

    // Makes a rewarded video available now, or not.
    void setRewardAvailable(bool available);

    engine::ManualClock clock_;
    std::shared_ptr<HostRecord> host_ = std::make_shared<HostRecord>();
};

}  // namespace platform_testing
