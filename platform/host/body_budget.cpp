/*
 * Accounts for the memory that request bodies hold, split over three pools sized in the
 * constructor from the largest request and the budget count: a small lane, a pool for bodies
 * without a session, and one total that bodies with a session share by holder and by address. Each
 * Lease records where its bytes sit and how many, so Release gives back exactly what Hold or
 * TakeSmallLane took. Every counter changes under the budget's one mutex. Small bodies of at most
 * kConnectionSizedBody take no lock and no bytes. PausedHolders is fed by PauseHolder and
 * consulted by Hold before a holder may take more.
 */
#include "platform/host/body_budget.h"

#include <algorithm>
#include <limits>

namespace vex::host {
namespace {

// With max_request_bytes of 64 MiB these give a 64 KiB small body, a 1 MiB lane share and a 4 MiB
// share without a session; with a budget of 8, a 512 MiB total, 128 MiB per holder and 256 MiB per
// address.
constexpr std::size_t kSmallBodiesInMaxRequest = 1024;
constexpr std::size_t kSmallLaneShares = 64;
constexpr std::size_t kWithoutSessionShares = 16;
constexpr std::size_t kSessionHolderShares = 4;
constexpr std::size_t kSessionAddressShares = 2;
// An open connection costs some 20 KiB (its thread and the engine's buffers); a body of a fifth of
// that adds little to what the bounds on connections allow.
constexpr std::size_t kConnectionSizedBody = 4 << 10;

// Multiplies without wrapping: a product past the largest size_t becomes that largest value, so a
// huge budget count means no limit rather than a small one; a count of 0 gives 0.
std::size_t Times(std::size_t bytes, std::size_t count) {
  return count != 0 && bytes > std::numeric_limits<std::size_t>::max() / count ? std::numeric_limits<std::size_t>::max()
                                                                               : bytes * count;
}

}  // namespace

BodyBudget::BodyBudget(std::size_t max_request_bytes, std::size_t body_budget)
    : small_body_(max_request_bytes / kSmallBodiesInMaxRequest),
      small_lane_{max_request_bytes, max_request_bytes / kSmallLaneShares},
      without_session_{max_request_bytes, max_request_bytes / kWithoutSessionShares},
      all_total_(Times(max_request_bytes, body_budget)),
      session_holders_(all_total_ / kSessionHolderShares),
      session_addresses_(all_total_ / kSessionAddressShares) {}

template <class Key>
bool BodyBudget::Shares<Key>::Spares(const Key& key, std::size_t mine, std::size_t more) const {
  const auto found = held.find(key);
  // `mine` is this body's own part of what the key holds, so `others` counts only the key's other
  // bodies. Example: share 100, key holding 70 of which this body 30, so others is 40; asking 40
  // more gives 40+30+40 = 110 and is refused.
  const std::size_t others = found == held.end() ? 0 : found->second - mine;
  // A key's first body may take more than its share: a share never stops one request.
  return others == 0 || others + mine + more <= share;
}

template <class Key>
void BodyBudget::Shares<Key>::Take(const Key& key, std::size_t bytes) {
  // A zero is never stored, so a key present in `held` always holds something, which Spares and
  // Give rely on.
  if (bytes > 0) held[key] += bytes;
}

template <class Key>
void BodyBudget::Shares<Key>::Give(const Key& key, std::size_t bytes) {
  // The caller must give back no more than it took for this key; the entry is erased at zero, so
  // the map only grows with keys holding bytes.
  if (bytes == 0) return;
  const auto found = held.find(key);
  if ((found->second -= bytes) == 0) held.erase(found);
}

bool BodyBudget::Shared::Spares(const std::string& address, std::size_t mine, std::size_t more) const {
  // Comparing with total minus used, rather than adding `more` to used, cannot overflow; callers
  // check here before Take, which keeps used within total.
  return more <= total - used && addresses.Spares(address, mine, more);
}

void BodyBudget::Shared::Take(const std::string& address, std::size_t bytes) {
  used += bytes;
  addresses.Take(address, bytes);
}

void BodyBudget::Shared::Give(const std::string& address, std::size_t bytes) {
  used -= bytes;
  addresses.Give(address, bytes);
}

bool BodyBudget::PausedHolders::Holds(std::uint64_t holder, Clock::time_point now) const {
  const auto found = marks.find(holder);
  // A forgiven mark, or a pause whose end has come, does not stop the holder.
  return found != marks.end() && found->second.paused && now < found->second.until;
}

void BodyBudget::PausedHolders::ForgetFirst(Ends& ends) {
  // The set orders by end, then holder, so its first entry ends soonest; `ends` must not be empty.
  marks.erase(ends.begin()->second);
  ends.erase(ends.begin());
}

void BodyBudget::PausedHolders::Pause(std::uint64_t holder, Behind behind, Clock::time_point now) {
  // Marks already over are dropped first, so the size check below counts only live ones.
  for (Ends* ends : {&paused_ends, &forgiven_ends})
    while (!ends->empty() && ends->begin()->first <= now) ForgetFirst(*ends);
  // A body cut at its deadline pauses at once; one behind only since its first byte starts as
  // forgiven.
  Mark mark{now + kSlowBodyPause, behind == Behind::kDeadline};
  if (const auto found = marks.find(holder); found != marks.end()) {
    // His mark is updated, never added to: he stays paused at least as long as he was.
    const Mark was = found->second;
    // The old end is removed before the mark changes, since EndsOf picks the set from the paused
    // flag.
    EndsOf(was).erase({was.until, holder});
    // A live earlier mark turns any new one into a pause that lasts to the later end: forgiven
    // until t+5 and behind again at t+3 gives a pause until t+8.
    if (now < was.until) mark = {std::max(mark.until, was.until), true};
    found->second = mark;
  } else {
    if (marks.size() >= kPausedHoldersAtMost) {
      if (forgiven_ends.empty()) return;  // full of paused holders: he is not remembered
      ForgetFirst(forgiven_ends);
    }
    marks.emplace(holder, mark);
  }
  EndsOf(mark).emplace(mark.until, holder);
}

bool BodyBudget::Lease::TakeSmallLane(std::size_t declared) {
  // A zero or unknown length, or one past small_body_, goes through Hold instead; a lease is
  // placed only once.
  if (place_ != Place::kNowhere || declared == 0 || declared > budget_.small_body_) return false;
  // At most 4 KiB the body is placed without a lock and held_ stays 0, so Release touches no pool.
  if (declared > kConnectionSizedBody) {
    const std::lock_guard lock(budget_.mutex_);
    if (!budget_.small_lane_.Spares(address_, 0, declared)) return false;
    budget_.small_lane_.Take(address_, declared);
    held_ = declared;
  }
  place_ = Place::kSmallLane;
  return true;
}

BodyBudget::Refusal BodyBudget::Lease::Hold(std::size_t bytes, std::uint64_t holder, Clock::time_point now) {
  // A small-lane body's bytes were bounded by its declared length, so nothing more is counted.
  if (place_ == Place::kSmallLane) return Refusal::kNone;
  const std::lock_guard lock(budget_.mutex_);
  // A body its holder showed before his pause goes on.
  if (holder != 0 && place_ != Place::kWithSession && budget_.paused_.Holds(holder, now)) return Refusal::kHolderPaused;
  // Hold never shrinks: held 100 and 60 asked gives target 100 and nothing more.
  const std::size_t target = std::max(bytes, held_);
  const std::size_t more = target - held_;
  if (more > budget_.all_total_ - budget_.all_used_) return Refusal::kAllBodies;
  if (holder != 0) {
    // What the body holds as its session's: nothing until it showed the session.
    const std::size_t mine = place_ == Place::kWithSession ? held_ : 0;
    if (!budget_.session_holders_.Spares(holder, mine, target - mine) ||
        !budget_.session_addresses_.Spares(address_, mine, target - mine))
      return Refusal::kAllBodies;
    // Given back only after both checks passed, so a refusal leaves the lease as it was.
    if (place_ == Place::kWithoutSession) budget_.without_session_.Give(address_, held_);
    budget_.session_holders_.Take(holder, target - mine);
    budget_.session_addresses_.Take(address_, target - mine);
    holder_ = holder;
    place_ = Place::kWithSession;
  } else {
    if (!budget_.without_session_.Spares(address_, held_, more)) return Refusal::kWithoutSession;
    budget_.without_session_.Take(address_, more);
    place_ = Place::kWithoutSession;
  }
  // all_used_ counts the bytes of bodies with and without a session alike.
  budget_.all_used_ += more;
  held_ = target;
  return Refusal::kNone;
}

void BodyBudget::Lease::PauseHolder(Behind behind, Clock::time_point now) {
  // Only a body holding a part as its session's can pause its holder.
  if (place_ != Place::kWithSession) return;
  const std::lock_guard lock(budget_.mutex_);
  budget_.paused_.Pause(holder_, behind, now);
}

void BodyBudget::Lease::Release() {
  // Nothing held means no pool to touch, including the lock-free small body.
  if (held_ == 0) {
    place_ = Place::kNowhere;
    return;
  }
  const std::lock_guard lock(budget_.mutex_);
  switch (place_) {
    case Place::kSmallLane:
      budget_.small_lane_.Give(address_, held_);
      break;
    case Place::kWithSession:
      budget_.all_used_ -= held_;
      budget_.session_holders_.Give(holder_, held_);
      budget_.session_addresses_.Give(address_, held_);
      break;
    case Place::kWithoutSession:
      budget_.all_used_ -= held_;
      budget_.without_session_.Give(address_, held_);
      break;
    case Place::kNowhere:
      break;
  }
  // Reset so a second Release, such as the destructor after an explicit call, does nothing.
  place_ = Place::kNowhere;
  held_ = 0;
}

}  // namespace vex::host
