// The pause of a holder whose body came too slowly, at times the test gives.
#include "platform/host/body_budget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>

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

// A user paused stays paused however many bodies another leaves at once: each holder has one mark.
TEST(BodyBudget, APauseOutlastsAnotherHoldersManyBodies) {
  BodyBudget budget(kMaxRequest, 4);
  const auto now = BodyBudget::Clock::now();
  EndSlow(budget, 7, now);
  std::deque<BodyBudget::Lease> bodies;
  for (std::size_t i = 0; i <= BodyBudget::kPausedHoldersAtMost; ++i) {
    ASSERT_EQ(bodies.emplace_back(budget, "192.0.2.3").Hold(1, 8, now), Refusal::kNone);
  }
  for (BodyBudget::Lease& body : bodies) body.PauseHolder(BodyBudget::Behind::kRateSinceStart, now);
  EXPECT_EQ(NextLargeBody(budget, 7, now), Refusal::kHolderPaused);
  EXPECT_EQ(NextLargeBody(budget, 8, now), Refusal::kHolderPaused);
}

// An attacker with many users cannot grow the host's memory of them, nor free a paused user by
// filling it: holders only forgiven make room for newcomers, who are then remembered (the last
// of the others forgiven once, a newcomer cut); full of paused holders, it remembers no one new.
// Once the pauses are over, their marks go first.
TEST(BodyBudget, AFullMemoryOfHoldersFreesNoPausedOne) {
  constexpr std::uint64_t kLastOther = 99 + BodyBudget::kPausedHoldersAtMost;
  constexpr std::uint64_t kNewcomer = 2 * kLastOther;
  for (const BodyBudget::Behind others : {BodyBudget::Behind::kDeadline, BodyBudget::Behind::kRateSinceStart}) {
    const bool forgiven = others == BodyBudget::Behind::kRateSinceStart;
    SCOPED_TRACE(forgiven ? "others forgiven" : "others paused");
    const Refusal remembered = forgiven ? Refusal::kHolderPaused : Refusal::kNone;
    BodyBudget budget(kMaxRequest, 4);
    const auto now = BodyBudget::Clock::now();
    EndSlow(budget, 7, now);
    const auto then = now + std::chrono::seconds(1);
    for (std::uint64_t holder = 100; holder <= kLastOther; ++holder) EndSlow(budget, holder, then, others);
    EXPECT_EQ(NextLargeBody(budget, 7, then), Refusal::kHolderPaused);
    EndSlow(budget, kLastOther, then, BodyBudget::Behind::kRateSinceStart);
    EXPECT_EQ(NextLargeBody(budget, kLastOther, then), remembered) << "the last of the others";
    EndSlow(budget, kNewcomer, then);
    EXPECT_EQ(NextLargeBody(budget, kNewcomer, then), remembered) << "a newcomer";
    const auto over = then + BodyBudget::kSlowBodyPause;
    EXPECT_EQ(NextLargeBody(budget, 7, over), Refusal::kNone);
    EndSlow(budget, kNewcomer + 1, over);
    EXPECT_EQ(NextLargeBody(budget, kNewcomer + 1, over), Refusal::kHolderPaused) << "a newcomer, the pauses over";
  }
}

}  // namespace
}  // namespace vex::host
