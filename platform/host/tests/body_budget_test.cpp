// The pause of a holder whose body came too slowly, at times the test gives.
#include "platform/host/body_budget.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vex::host {
namespace {

using Refusal = BodyBudget::Refusal;
constexpr std::size_t kMaxRequest = std::size_t{1} << 20;
constexpr std::size_t kLarge = 200'000;

// Holds a body of `holder`'s from `now` and ends it as too slow.
void EndSlow(BodyBudget& budget, std::uint64_t holder, BodyBudget::Clock::time_point now,
             BodyBudget::Behind behind = BodyBudget::Behind::kDeadline) {
  BodyBudget::Lease slow(budget, "192.0.2.1");
  ASSERT_EQ(slow.Hold(kMaxRequest, holder, now), Refusal::kNone);
  slow.PauseHolder(behind, now);
}

Refusal NextLargeBody(BodyBudget& budget, std::uint64_t holder, BodyBudget::Clock::time_point now) {
  BodyBudget::Lease next(budget, "192.0.2.2");
  return next.Hold(kLarge, holder, now);
}

TEST(BodyBudget, APausedHolderTakesNoLargeBodyUntilHisPauseEnds) {
  BodyBudget budget(kMaxRequest, 4);
  const auto now = BodyBudget::Clock::now();
  EndSlow(budget, 7, now);
  EXPECT_EQ(NextLargeBody(budget, 7, now + std::chrono::seconds(1)), Refusal::kHolderPaused);
  EXPECT_EQ(NextLargeBody(budget, 8, now), Refusal::kNone) << "another holder";
  BodyBudget::Lease small(budget, "192.0.2.2");
  EXPECT_TRUE(small.TakeSmallLane(1000));
  EXPECT_EQ(small.Hold(1000, 7, now), Refusal::kNone) << "a small body";
  EXPECT_EQ(NextLargeBody(budget, 7, now + BodyBudget::kSlowBodyPause), Refusal::kNone);
}

// A body left behind its rate only since its start is forgiven once; a second within the pause
// pauses its holder, and once the pause is over the next is forgiven again.
TEST(BodyBudget, AHolderIsForgivenOneBodyLeftBehindItsRateSinceItsStart) {
  BodyBudget budget(kMaxRequest, 4);
  const auto now = BodyBudget::Clock::now();
  const auto left = BodyBudget::Behind::kRateSinceStart;
  EndSlow(budget, 7, now, left);
  EXPECT_EQ(NextLargeBody(budget, 7, now), Refusal::kNone);
  const auto again = now + BodyBudget::kSlowBodyPause - std::chrono::seconds(1);
  EndSlow(budget, 7, again, left);
  EXPECT_EQ(NextLargeBody(budget, 7, again), Refusal::kHolderPaused);
  EXPECT_EQ(NextLargeBody(budget, 8, again), Refusal::kNone) << "another holder";
  const auto over = again + BodyBudget::kSlowBodyPause;
  EndSlow(budget, 7, over, left);
  EXPECT_EQ(NextLargeBody(budget, 7, over), Refusal::kNone);
}

// An attacker with many users cannot grow the host's memory of them: the oldest is forgotten.
TEST(BodyBudget, RemembersOnlyTheLastPausedHolders) {
  BodyBudget budget(kMaxRequest, 4);
  const auto now = BodyBudget::Clock::now();
  for (std::uint64_t holder = 1; holder <= BodyBudget::kPausedHoldersAtMost + 1; ++holder) EndSlow(budget, holder, now);
  EXPECT_EQ(NextLargeBody(budget, 1, now), Refusal::kNone);
  EXPECT_EQ(NextLargeBody(budget, 2, now), Refusal::kHolderPaused);
  EXPECT_EQ(NextLargeBody(budget, BodyBudget::kPausedHoldersAtMost + 1, now), Refusal::kHolderPaused);
}

}  // namespace
}  // namespace vex::host
