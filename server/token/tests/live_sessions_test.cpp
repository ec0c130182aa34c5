#include "server/token/live_sessions.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vex {
namespace {

using contract::TSessionType;
using Clock = LiveSessions::Clock;

// The database as a judgement asks it: the current number it holds, and how often it was asked.
struct Database {
  std::optional<std::int32_t> current;
  int asked = 0;
  LiveSessions::Lookup Lookup() {
    return [this] {
      ++asked;
      return current;
    };
  }
};

// What it learns from logons and checks it knows by user and kind, asking the database only for
// what it knows nothing of: the current session is current, any other is not.
TEST(LiveSessions, KnowByUserAndKindWhatLogonsAndChecksTaught) {
  LiveSessions live;
  Database db{100};
  live.Current(TSessionType::stWindows, 7, 100, Clock::now());
  EXPECT_TRUE(live.IsCurrent(TSessionType::stWindows, 7, 100, db.Lookup()));
  EXPECT_FALSE(live.IsCurrent(TSessionType::stWindows, 7, 99, db.Lookup()));
  EXPECT_EQ(db.asked, 0);
  // Another kind or user is another entry, asked of the database once.
  db.current = 5;
  EXPECT_TRUE(live.IsCurrent(TSessionType::stMonitor, 7, 5, db.Lookup()));
  EXPECT_FALSE(live.IsCurrent(TSessionType::stMonitor, 7, 100, db.Lookup()));
  EXPECT_EQ(db.asked, 1);
  db.current = std::nullopt;  // a user without a session, or archived
  EXPECT_FALSE(live.IsCurrent(TSessionType::stWindows, 8, 100, db.Lookup()));
  EXPECT_FALSE(live.IsCurrent(TSessionType::stWindows, 8, 100, db.Lookup()));
  EXPECT_EQ(db.asked, 2);
}

// A check that finds the known session ended makes it unknown, so the database decides again; one
// that finds another session ended changes nothing. What dates from before what is known is
// dropped: a check that began before a logon does not bring back the session the logon replaced.
TEST(LiveSessions, ForgetAnEndedSessionAndKeepTheNewestOfWhatTheyLearn) {
  LiveSessions live;
  Database db{200};
  const Clock::time_point before = Clock::now();
  live.Current(TSessionType::stWeb, 3, 100, before + std::chrono::seconds(1));
  live.Current(TSessionType::stWeb, 3, 50, before);
  live.Ended(TSessionType::stWeb, 3, 50, before + std::chrono::seconds(2));
  EXPECT_TRUE(live.IsCurrent(TSessionType::stWeb, 3, 100, db.Lookup()));
  live.Ended(TSessionType::stWeb, 3, 100, before);
  EXPECT_TRUE(live.IsCurrent(TSessionType::stWeb, 3, 100, db.Lookup()));
  EXPECT_EQ(db.asked, 0);
  live.Ended(TSessionType::stWeb, 3, 100, before + std::chrono::seconds(2));
  EXPECT_FALSE(live.IsCurrent(TSessionType::stWeb, 3, 100, db.Lookup()));
  EXPECT_TRUE(live.IsCurrent(TSessionType::stWeb, 3, 200, db.Lookup()));
  EXPECT_EQ(db.asked, 1);
}

// However many sessions of other users (or of his own) start and end, what it knows of a user
// stays; only what is no longer fresh is asked again.
TEST(LiveSessions, ManySessionsOfOthersPushNothingOutAndOldKnowledgeIsAskedAgain) {
  LiveSessions live;
  Database db{1};
  live.Current(TSessionType::stWindows, 1, 1, Clock::now());
  for (std::int32_t number = 0; number < 200'000; ++number) {
    live.Current(TSessionType::stMonitor, number % 50'000, number, Clock::now());
    live.Ended(TSessionType::stMonitor, number % 50'000, number - 1, Clock::now());
    live.Current(TSessionType::stSOAP, 2, number, Clock::now());
  }
  EXPECT_TRUE(live.IsCurrent(TSessionType::stWindows, 1, 1, db.Lookup()));
  EXPECT_EQ(db.asked, 0);

  LiveSessions brief(std::chrono::seconds(0));
  brief.Current(TSessionType::stWindows, 1, 1, Clock::now());
  db.current = 2;
  EXPECT_FALSE(brief.IsCurrent(TSessionType::stWindows, 1, 1, db.Lookup()));
  EXPECT_EQ(db.asked, 1);
}

// A lookup that fails (the database cannot be reached) teaches nothing: the next judgement asks
// again.
TEST(LiveSessions, AFailedLookupTeachesNothing) {
  LiveSessions live;
  EXPECT_THROW(live.IsCurrent(TSessionType::stWindows, 1, 1,
                              []() -> std::optional<std::int32_t> { throw std::runtime_error("no database"); }),
               std::runtime_error);
  Database db{1};
  EXPECT_TRUE(live.IsCurrent(TSessionType::stWindows, 1, 1, db.Lookup()));
  EXPECT_EQ(db.asked, 1);
}

}  // namespace
}  // namespace vex
