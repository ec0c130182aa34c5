// Failed-logon counting with a clock the test moves: the lock by name and by address, the
// slower answers before it, and its end when the failures leave the window.
#include "server/service/core/logon_throttle.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace vex::service {
namespace {

using std::chrono::milliseconds;
using std::chrono::minutes;

class Throttle : public ::testing::Test {
 protected:
  std::chrono::steady_clock::time_point now_{};
  LogonThrottle throttle_{[this] { return now_; }};
  const LogonLimits limits_{4, minutes(10)};

  // Whether a logon under the name from the address is refused, as the logon asks.
  bool Refuses(std::string_view name, std::string_view address, const LogonLimits& limits) {
    return throttle_.RefusesAddress(address, limits) || throttle_.RefusesName(name, limits);
  }
};

TEST_F(Throttle, FailuresAreAnsweredSlowerThenTheNameIsRefusedUntilTheyLeaveTheWindow) {
  std::vector<milliseconds> delays;
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(Refuses("Clerk", "10.0.0.1", limits_));
    delays.push_back(throttle_.Failed("Clerk", "10.0.0.1", limits_).delay);
    now_ += minutes(1);
  }
  EXPECT_EQ(delays,
            (std::vector<milliseconds>{milliseconds(0), milliseconds(0), milliseconds(250), milliseconds(500)}));
  EXPECT_TRUE(Refuses("Clerk", "10.0.0.2", limits_)) << "the name is refused from another address";
  EXPECT_FALSE(Refuses("clerk", "10.0.0.2", limits_)) << "which names are one is the logon's to say";
  now_ += minutes(5);  // the first failure is nine minutes old
  EXPECT_TRUE(Refuses("Clerk", "10.0.0.2", limits_));
  now_ += minutes(1);
  EXPECT_FALSE(Refuses("Clerk", "10.0.0.2", limits_));
}

TEST_F(Throttle, AnAddressTryingManyNamesIsRefusedForEveryName) {
  for (const char* name : {"a", "b", "c", "d"}) throttle_.Failed(name, "10.0.0.1", limits_);
  EXPECT_TRUE(Refuses("e", "10.0.0.1", limits_));
  EXPECT_FALSE(Refuses("e", "10.0.0.2", limits_));
  // Callers in this process count by name only.
  for (const char* name : {"a", "b", "c", "d"}) throttle_.Failed(name, "", limits_);
  EXPECT_FALSE(Refuses("e", "", limits_));
}

// A site is given a whole IPv6 /64: its addresses are one address to the count, so that drawing
// new ones gains nothing; another /64 is counted apart.
TEST_F(Throttle, TheAddressesOfOneIpv6NetworkAreCountedAsOneAddress) {
  for (const char* address : {"2001:db8:0:2::a", "2001:db8:0:2::b", "[2001:db8:0:2:ffff::1]", "2001:db8:0:2::d"})
    throttle_.Failed(address, address, limits_);
  EXPECT_TRUE(Refuses("e", "2001:db8:0:2::e", limits_));
  EXPECT_FALSE(Refuses("e", "2001:db8:0:3::e", limits_));
}

TEST_F(Throttle, ARightPasswordClearsTheNameButNotTheAddress) {
  for (int i = 0; i < 3; ++i) throttle_.Failed("Clerk", "10.0.0.1", limits_);
  throttle_.Succeeded("Clerk");
  throttle_.Failed("Clerk", "10.0.0.9", limits_);
  EXPECT_FALSE(Refuses("Clerk", "10.0.0.9", limits_));
  throttle_.Failed("Other", "10.0.0.1", limits_);
  EXPECT_TRUE(Refuses("Clerk", "10.0.0.1", limits_));
}

// A logon refused for its name fails nothing, but its look-up counts against its address apart:
// the address is refused once its look-ups within the window reach kLookUpShare times the limit,
// its block at kBlockShare times that, each refusal saying which count reached what.
TEST_F(Throttle, LookUpsOfLogonsRefusedForTheirNamesAreBoundedApartFromFailures) {
  const auto allowed = static_cast<std::size_t>(limits_.failures * LogonThrottle::kLookUpShare);
  std::size_t typed = 0;
  const auto refused_after_look_up = [&](const char* address) {
    throttle_.RefusedAfterLookUp("clerk " + std::to_string(typed++), "Clerk", address, limits_);
  };
  for (std::size_t i = 0; i + 1 < allowed; ++i) refused_after_look_up("10.0.0.1");
  EXPECT_FALSE(throttle_.RefusesAddress("10.0.0.1", limits_)) << "counted as failures";
  EXPECT_EQ(throttle_.Failed("Other", "10.0.0.1", limits_).delay, milliseconds(0)) << "counted as failures";
  refused_after_look_up("10.0.0.1");
  const auto address = throttle_.RefusesAddress("10.0.0.1", limits_);
  ASSERT_TRUE(address);
  EXPECT_TRUE(address->look_ups && !address->block && address->limit == allowed);

  for (const char* other : {"10.0.0.2", "10.0.0.3", "10.0.0.4"})
    for (std::size_t i = 0; i < allowed; ++i) refused_after_look_up(other);
  const auto block = throttle_.RefusesAddress("10.0.0.5", limits_);
  ASSERT_TRUE(block);
  EXPECT_TRUE(block->look_ups && block->block && block->limit == allowed * LogonThrottle::kBlockShare);
  EXPECT_FALSE(throttle_.RefusesAddress("10.0.1.1", limits_));

  now_ += limits_.window;
  EXPECT_FALSE(throttle_.RefusesAddress("10.0.0.1", limits_));
  EXPECT_FALSE(throttle_.RefusesAddress("10.0.0.5", limits_));
}

TEST_F(Throttle, TheDelayStopsGrowingAndNoLimitMeansNoCount) {
  const LogonLimits many{40, minutes(10)};
  milliseconds last{};
  for (int i = 0; i < 40; ++i) last = throttle_.Failed("Clerk", "", many).delay;
  EXPECT_EQ(last, milliseconds(2000));
  const LogonLimits none{0, minutes(10)};
  for (int i = 0; i < 50; ++i) EXPECT_EQ(throttle_.Failed("Other", "", none).delay, milliseconds(0));
  EXPECT_FALSE(Refuses("Other", "", none));
}

// The failure that brings a name to its limit says so, once a window: failures that reach it again
// within the window of that one (the limit raised meanwhile, or failures racing past it) are quiet.
// An address or a block at its limit locks no name.
TEST_F(Throttle, TheFailureThatBringsANameToItsLimitSaysSoOnceAWindow) {
  const auto locks = [&](const char* name, const char* address, const LogonLimits& limits) {
    return throttle_.Failed(name, address, limits).locked_name;
  };
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(locks("Clerk", "10.0.0.1", limits_));
  EXPECT_TRUE(locks("Clerk", "10.0.0.2", limits_));
  EXPECT_FALSE(locks("Clerk", "10.0.0.3", limits_));
  now_ += minutes(9);
  const LogonLimits raised{6, minutes(10)};
  EXPECT_FALSE(locks("Clerk", "10.0.0.4", raised));
  EXPECT_FALSE(locks("Clerk", "10.0.0.4", raised)) << "at the raised limit, within the window";
  now_ += minutes(1);  // the failures of the first minute left the window
  EXPECT_FALSE(locks("Clerk", "10.0.0.5", limits_));
  EXPECT_TRUE(locks("Clerk", "10.0.0.5", limits_)) << "a new window";
  for (const char* name : {"a", "b", "c", "d"}) EXPECT_FALSE(locks(name, "10.0.0.9", limits_));
  EXPECT_TRUE(Refuses("e", "10.0.0.9", limits_));
}

// `name` with its last eight characters the number `n` in hex: as long as the name it is made
// from and the same but for its end.
std::string Numbered(std::string name, std::size_t n) {
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08zx", n);
  return name.replace(name.size() - 8, 8, digits);
}

// A caller whose address is refused holds nothing more with each name it tries, however long.
TEST_F(Throttle, ARefusedAddressAddsNothingWhateverNamesItSends) {
  for (int i = 0; i < 4; ++i) throttle_.Failed("Clerk", "10.0.0.1", limits_);
  const std::size_t held = throttle_.Bytes();
  const std::string megabyte(std::size_t{1} << 20, 'n');
  for (std::size_t n = 0; n < 64; ++n) EXPECT_TRUE(Refuses(Numbered(megabyte, n), "10.0.0.1", limits_));
  EXPECT_EQ(throttle_.Bytes(), held);
}

// Many networks, each failing under new long names until it is refused: the counts stay within
// their bound while the names sent are many times that, and a user whose name the flood's names
// share but for their last characters keeps his own count.
TEST_F(Throttle, AFloodOfLongNamesFromManyNetworksStaysBoundedAndMovesNoUsersCount) {
  const std::string clerk = "Clerk" + std::string(1019, '.');
  for (int i = 0; i < 2; ++i) throttle_.Failed(clerk, "10.0.0.1", limits_);
  constexpr std::size_t kBound = std::size_t{8} << 20;
  std::size_t names = 0;
  for (std::size_t network = 0; network < LogonThrottle::kMostKeys / 2; ++network) {
    char address[40];
    std::snprintf(address, sizeof address, "2001:db8:0:%zx::1", network);
    for (int i = 0; i < limits_.failures; ++i) {
      const std::string name = Numbered(clerk, names++);
      ASSERT_FALSE(Refuses(name, address, limits_));
      throttle_.Failed(name, address, limits_);
    }
    EXPECT_TRUE(Refuses(clerk, address, limits_));
    ASSERT_LE(throttle_.Bytes(), kBound) << "after " << network + 1 << " networks";
    now_ += milliseconds(1);
  }
  EXPECT_GE(names * clerk.size(), 8 * kBound) << "the names sent were not many times the bound";
  throttle_.Failed(clerk, "", limits_);
  EXPECT_FALSE(Refuses(clerk, "", limits_)) << "the flood counted against the user";
  throttle_.Failed(clerk, "", limits_);
  EXPECT_TRUE(Refuses(clerk, "", limits_)) << "the flood cleared the user's count";
}

// A name as typed that its count refused is refused before its look-up while that count refuses,
// and costs its address nothing more; another spelling of it is looked up. The memory of such
// names is bounded: once full, a newcomer makes the name asked for longest ago forgotten, which
// its count still refuses.
TEST_F(Throttle, ANameFoundRefusedIsRefusedAsTypedWhileItsCountRefusesWithinABoundedMemory) {
  for (int i = 0; i < 4; ++i) throttle_.Failed("account:7", "10.0.0.1", limits_);
  EXPECT_FALSE(throttle_.RefusesTypedName("Clerk", limits_)) << "never looked up";
  throttle_.RefusedAfterLookUp("Clerk", "account:7", "10.0.0.2", limits_);
  const auto allowed = static_cast<std::size_t>(limits_.failures * LogonThrottle::kLookUpShare);
  for (std::size_t i = 0; i < allowed; ++i) EXPECT_TRUE(throttle_.RefusesTypedName("Clerk", limits_));
  EXPECT_FALSE(throttle_.RefusesTypedName("CLERK", limits_)) << "another spelling is looked up";
  EXPECT_FALSE(throttle_.RefusesAddress("10.0.0.2", limits_));
  now_ += limits_.window;
  EXPECT_FALSE(throttle_.RefusesTypedName("Clerk", limits_)) << "its count let go";

  const LogonLimits one{1, minutes(10)};
  const std::string name(1024, 'n');
  for (std::size_t n = 0; n <= LogonThrottle::kMostTypedNames; ++n) {
    throttle_.Failed(Numbered(name, n), "", one);
    throttle_.RefusedAfterLookUp(Numbered(name, n), Numbered(name, n), "", one);
  }
  EXPECT_TRUE(throttle_.RefusesTypedName(Numbered(name, LogonThrottle::kMostTypedNames), one)) << "not remembered";
  EXPECT_TRUE(throttle_.RefusesTypedName(Numbered(name, 1), one)) << "a full memory forgot a name asked for lately";
  EXPECT_FALSE(throttle_.RefusesTypedName(Numbered(name, 0), one)) << "past the bound";
  EXPECT_TRUE(throttle_.RefusesName(Numbered(name, 0), one)) << "a forgotten name was freed";
  EXPECT_LE(throttle_.Bytes(), std::size_t{8} << 20);
}

// Spellings of one locked-out name fill the memory of names once; when their count lets go, an
// account locked out later and retried from an office is remembered at its first look-up, and its
// retries never spend the office's look-ups.
TEST_F(Throttle, AMemoryFilledOnceRemembersALaterLockedNameOnceTheFillersCountLetsGo) {
  const LogonLimits one{1, minutes(10)};
  throttle_.Failed("name:filler", "", one);
  for (std::size_t n = 0; n < LogonThrottle::kMostTypedNames; ++n)
    throttle_.RefusedAfterLookUp(Numbered("Filler--------", n), "name:filler", "", one);
  throttle_.Failed("account:7", "", one);
  throttle_.RefusedAfterLookUp("Clerk", "account:7", "", one);
  now_ += one.window;
  throttle_.Failed("account:8", "", one);
  const auto allowed = static_cast<std::size_t>(one.failures * LogonThrottle::kLookUpShare);
  for (std::size_t i = 0; i < allowed; ++i) {
    if (!throttle_.RefusesTypedName("Colleague", one))
      throttle_.RefusedAfterLookUp("Colleague", "account:8", "10.0.0.9", one);
  }
  EXPECT_TRUE(throttle_.RefusesTypedName("Colleague", one)) << "not remembered";
  EXPECT_FALSE(throttle_.RefusesAddress("10.0.0.9", one)) << "his retries shut out the office";
}

}  // namespace
}  // namespace vex::service
