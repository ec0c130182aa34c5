#include "server/token/ended_sessions.h"

#include <gtest/gtest.h>

namespace vex {
namespace {

using contract::TSessionType;

// A session is ended for its kind and user alone, until a new session draws its number; the set
// keeps the latest it was told of, forgetting the oldest beyond its capacity.
TEST(EndedSessions, HoldTheLatestEndedForTheirKindAndUser) {
  EndedSessions ended(3);
  ended.Add(TSessionType::stWindows, 7, 100);
  EXPECT_TRUE(ended.Holds(TSessionType::stWindows, 7, 100));
  EXPECT_FALSE(ended.Holds(TSessionType::stWeb, 7, 100));
  EXPECT_FALSE(ended.Holds(TSessionType::stWindows, 8, 100));
  EXPECT_FALSE(ended.Holds(TSessionType::stWindows, 7, 101));

  ended.Forget(TSessionType::stWindows, 7, 100);
  EXPECT_FALSE(ended.Holds(TSessionType::stWindows, 7, 100));

  for (std::int32_t number = 1; number <= 5; ++number) ended.Add(TSessionType::stMonitor, 1, number);
  EXPECT_FALSE(ended.Holds(TSessionType::stMonitor, 1, 2));
  for (std::int32_t number = 3; number <= 5; ++number) EXPECT_TRUE(ended.Holds(TSessionType::stMonitor, 1, number));
}

}  // namespace
}  // namespace vex
