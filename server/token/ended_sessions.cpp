/*
 * Holds ended sessions in a hash set for lookups and in a queue in insertion order for eviction,
 * both guarded by one mutex.
 */
#include "server/token/ended_sessions.h"

namespace vex {

std::size_t EndedSessions::SessionHash::operator()(const Session& s) const {
  const std::uint64_t packed =
      std::uint64_t{static_cast<std::uint32_t>(s.id)} << 32 | static_cast<std::uint32_t>(s.number);
  return std::hash<std::uint64_t>()(packed * 0x9E3779B97F4A7C15u ^ static_cast<std::uint64_t>(s.kind));
}

void EndedSessions::Add(contract::TSessionType kind, std::int32_t id, std::int32_t session_number) {
  const Session session{kind, id, session_number};
  const std::lock_guard lock(lock_);
  // A duplicate is not queued again, so the set grows by at most one per Add and the loop below
  // removes the oldest.
  if (!ended_.insert(session).second) return;
  oldest_first_.push_back(session);
  while (ended_.size() > capacity_) {
    ended_.erase(oldest_first_.front());
    oldest_first_.pop_front();
  }
}

void EndedSessions::Forget(contract::TSessionType kind, std::int32_t id, std::int32_t session_number) {
  const std::lock_guard lock(lock_);
  ended_.erase({kind, id, session_number});
}

bool EndedSessions::Holds(contract::TSessionType kind, std::int32_t id, std::int32_t session_number) const {
  const std::lock_guard lock(lock_);
  return ended_.contains({kind, id, session_number});
}

}  // namespace vex
