// The sessions a server process knows to have ended: replaced by a later logon of the same kind,
// or found by a check to be no longer the one the database holds (a logon elsewhere, a removed
// user). A request's judgement consults them before its body is read, without a database round
// trip, so that an ended session's token is held to the size of a request without one. Bounded:
// the oldest are forgotten first, and a forgotten one is found again by its next check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <unordered_set>

#include "vexlib/enums.h"

namespace vex {

class EndedSessions {
 public:
  static constexpr std::size_t kDefaultCapacity = std::size_t{1} << 16;

  explicit EndedSessions(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}
  EndedSessions(const EndedSessions&) = delete;
  EndedSessions& operator=(const EndedSessions&) = delete;

  void Add(contract::TSessionType kind, std::int32_t id, std::int32_t session_number);
  // A new session drew the number of one that ended before.
  void Forget(contract::TSessionType kind, std::int32_t id, std::int32_t session_number);
  bool Holds(contract::TSessionType kind, std::int32_t id, std::int32_t session_number) const;

 private:
  struct Session {
    contract::TSessionType kind;
    std::int32_t id;
    std::int32_t number;
    bool operator==(const Session&) const = default;
  };
  struct SessionHash {
    std::size_t operator()(const Session& s) const;
  };

  const std::size_t capacity_;
  mutable std::mutex lock_;
  std::unordered_set<Session, SessionHash> ended_;
  std::deque<Session> oldest_first_;  // may still name forgotten ones, passed over when they come up
};

}  // namespace vex
