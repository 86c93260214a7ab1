/*
 * Checks that debugLog() writes only while debug logging is on, whereas log() writes regardless;
 * the switch outlives the test, so it is turned off again.
 */
#include "engine/base/log.h"

#include <gtest/gtest.h>

#include "tests/support/log_capture.h"

namespace {

TEST(DebugLog, IsSilentUntilSwitchedOn) {
    const testing_support::LogCapture log;
    ASSERT_FALSE(engine::debugLogging());
    engine::debugLog("raw %s", "one");
    engine::log("plain %d", 1);
    engine::setDebugLogging(true);
    engine::debugLog("raw %s", "two");
    engine::setDebugLogging(false);
    engine::debugLog("raw %s", "three");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"plain 1", "raw two"}));
}

}  // namespace
