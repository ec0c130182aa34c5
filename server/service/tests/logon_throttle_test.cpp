// Failed-logon counting with a clock the test moves: the lock by name and by address, the
// slower answers before it, and its end when the failures leave the window.
#include "server/service/core/logon_throttle.h"

#include <gtest/gtest.h>

namespace vex::service {
namespace {

using std::chrono::milliseconds;
using std::chrono::minutes;

class Throttle : public ::testing::Test {
 protected:
  std::chrono::steady_clock::time_point now_{};
  LogonThrottle throttle_{[this] { return now_; }};
  const LogonLimits limits_{4, minutes(10)};
};

TEST_F(Throttle, FailuresAreAnsweredSlowerThenTheNameIsRefusedUntilTheyLeaveTheWindow) {
  std::vector<milliseconds> delays;
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(throttle_.Refuses("Clerk", "10.0.0.1", limits_));
    delays.push_back(throttle_.Failed("Clerk", "10.0.0.1", limits_));
    now_ += minutes(1);
  }
  EXPECT_EQ(delays,
            (std::vector<milliseconds>{milliseconds(0), milliseconds(0), milliseconds(250), milliseconds(500)}));
  EXPECT_TRUE(throttle_.Refuses("CLERK", "10.0.0.2", limits_)) << "names match without regard to case";
  now_ += minutes(5);  // the first failure is nine minutes old
  EXPECT_TRUE(throttle_.Refuses("Clerk", "10.0.0.2", limits_));
  now_ += minutes(1);
  EXPECT_FALSE(throttle_.Refuses("Clerk", "10.0.0.2", limits_));
}

TEST_F(Throttle, AnAddressTryingManyNamesIsRefusedForEveryName) {
  for (const char* name : {"a", "b", "c", "d"}) throttle_.Failed(name, "10.0.0.1", limits_);
  EXPECT_TRUE(throttle_.Refuses("e", "10.0.0.1", limits_));
  EXPECT_FALSE(throttle_.Refuses("e", "10.0.0.2", limits_));
  // Callers in this process count by name only.
  for (const char* name : {"a", "b", "c", "d"}) throttle_.Failed(name, "", limits_);
  EXPECT_FALSE(throttle_.Refuses("e", "", limits_));
}

// A site is given a whole IPv6 /64: its addresses are one address to the count, so that drawing
// new ones gains nothing; another /64 is counted apart.
TEST_F(Throttle, TheAddressesOfOneIpv6NetworkAreCountedAsOneAddress) {
  for (const char* address : {"2001:db8:0:2::a", "2001:db8:0:2::b", "[2001:db8:0:2:ffff::1]", "2001:db8:0:2::d"})
    throttle_.Failed(address, address, limits_);
  EXPECT_TRUE(throttle_.Refuses("e", "2001:db8:0:2::e", limits_));
  EXPECT_FALSE(throttle_.Refuses("e", "2001:db8:0:3::e", limits_));
}

TEST_F(Throttle, ARightPasswordClearsTheNameButNotTheAddress) {
  for (int i = 0; i < 3; ++i) throttle_.Failed("Clerk", "10.0.0.1", limits_);
  throttle_.Succeeded("Clerk");
  throttle_.Failed("Clerk", "10.0.0.9", limits_);
  EXPECT_FALSE(throttle_.Refuses("Clerk", "10.0.0.9", limits_));
  throttle_.Failed("Other", "10.0.0.1", limits_);
  EXPECT_TRUE(throttle_.Refuses("Clerk", "10.0.0.1", limits_));
}

TEST_F(Throttle, TheDelayStopsGrowingAndNoLimitMeansNoCount) {
  const LogonLimits many{40, minutes(10)};
  milliseconds last{};
  for (int i = 0; i < 40; ++i) last = throttle_.Failed("Clerk", "", many);
  EXPECT_EQ(last, milliseconds(2000));
  const LogonLimits none{0, minutes(10)};
  for (int i = 0; i < 50; ++i) EXPECT_EQ(throttle_.Failed("Other", "", none), milliseconds(0));
  EXPECT_FALSE(throttle_.Refuses("Other", "", none));
}

}  // namespace
}  // namespace vex::service
