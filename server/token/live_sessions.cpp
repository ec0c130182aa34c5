#include "server/token/live_sessions.h"

#include <algorithm>

namespace vex {
namespace {

// Below this many, what is no longer fresh stays until it is asked about again.
constexpr std::size_t kSweepFloor = 1024;

}  // namespace

std::uint64_t LiveSessions::KeyOf(contract::TSessionType kind, std::int32_t id) {
  return std::uint64_t{static_cast<std::uint32_t>(kind)} << 32 | static_cast<std::uint32_t>(id);
}

void LiveSessions::Learn(std::uint64_t key, const Known& known) {
  const auto [entry, added] = known_.try_emplace(key, known);
  if (!added) {
    if (entry->second.seen <= known.seen) entry->second = known;
    return;
  }
  if (known_.size() < sweep_at_) return;
  // Each sweep comes after the map has doubled since the last one: a constant cost per entry.
  const Clock::time_point stale = Clock::now() - fresh_;
  std::erase_if(known_, [stale](const auto& item) { return item.second.seen < stale; });
  sweep_at_ = std::max(kSweepFloor, 2 * known_.size());
}

void LiveSessions::Current(contract::TSessionType kind, std::int32_t id, std::int32_t number, Clock::time_point seen) {
  const std::lock_guard lock(lock_);
  Learn(KeyOf(kind, id), {number, seen});
}

void LiveSessions::Ended(contract::TSessionType kind, std::int32_t id, std::int32_t number, Clock::time_point seen) {
  const std::lock_guard lock(lock_);
  const auto found = known_.find(KeyOf(kind, id));
  if (found != known_.end() && found->second.number == number && found->second.seen <= seen) known_.erase(found);
}

bool LiveSessions::IsCurrent(contract::TSessionType kind, std::int32_t id, std::int32_t number, const Lookup& lookup) {
  const std::uint64_t key = KeyOf(kind, id);
  {
    const std::lock_guard lock(lock_);
    const auto found = known_.find(key);
    if (found != known_.end() && Clock::now() - found->second.seen < fresh_) return found->second.number == number;
  }
  // Asked outside the lock: other sessions' judgements do not wait for this one's database.
  const Clock::time_point asked = Clock::now();
  const std::optional<std::int32_t> current = lookup();
  {
    const std::lock_guard lock(lock_);
    Learn(key, {current, asked});
  }
  return current == number;
}

}  // namespace vex
