/*
 * Checks that a ManualClock moves only by what it is told, that its real time still comes from the
 * machine, and that the process-wide clock can be swapped.
 */
#include "engine/base/clock.h"

#include <gtest/gtest.h>

namespace {

TEST(ManualClock, AllFacesAdvanceTogether) {
    engine::ManualClock clock(1700000000);
    clock.advance(1.5);
    EXPECT_DOUBLE_EQ(clock.monotonicSeconds(), 1.5);
    // The 1.5 seconds split into one whole second and 500000 microseconds; unixSeconds() drops the
    // fraction.
    EXPECT_EQ(clock.wallTime().seconds, 1700000001);
    EXPECT_EQ(clock.wallTime().microseconds, 500000);
    EXPECT_EQ(clock.unixSeconds(), 1700000001);
}

TEST(ManualClock, LocalDateFollowsTheUtcOffset) {
    // 2016-12-31 23:30 UTC is already 2017-01-01 one hour east.
    engine::ManualClock utc(1483227000, 0);
    engine::ManualClock east(1483227000, 3600);
    EXPECT_EQ(utc.localDate().yyyymmdd(), 20161231);
    EXPECT_EQ(east.localDate().yyyymmdd(), 20170101);
}

TEST(ManualClock, RealTimeIsTheMachinesWhateverTheGameClockSays) {
    engine::ManualClock clock(1000000000);
    const engine::SystemClock system;
    const int64_t before = system.wallTime().seconds;
    clock.advance(7200);
    clock.setUnixTime(42);
    const int64_t real = clock.realTime().seconds;
    // Two readings of the system clock bracket the real time, so the check holds even if a second
    // ticks over in between.
    EXPECT_GE(real, before);
    EXPECT_LE(real, system.wallTime().seconds);
    EXPECT_EQ(clock.unixSeconds(), 42);
}

TEST(ProcessClock, CanBeReplacedAndRestored) {
    engine::ManualClock manual(42);
    engine::setClock(&manual);
    EXPECT_EQ(engine::clock().unixSeconds(), 42);
    // Null brings back the running clock. It has to happen here, since `manual` dies with this
    // test.
    engine::setClock(nullptr);
    EXPECT_GT(engine::clock().unixSeconds(), 1700000000);
}

}  // namespace
