// The session of each user and session kind, and of each monitor, that this server process last
// knew to be current, and since when: from its own logons, from the calls' checks (one that passes
// confirms the session; one that fails makes it unknown again), and otherwise from the database,
// asked at most once a minute for each user and kind. A request's judgement asks before the body is
// read: only a token whose session is known to be current earns more than the size of a request
// without a session. What it knows is kept by user and kind, never by session, so a caller's many
// logons or ended sessions replace only what it knows of his own, and nobody can push out what it
// knows of another; what was not confirmed within the minute is forgotten.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "vexlib/enums.h"

namespace vex {

class LiveSessions {
 public:
  using Clock = std::chrono::steady_clock;
  // The current session number of a kind and id as the database holds it now; nullopt for none (no
  // such user or monitor, or an archived one). What it raises reaches the caller of IsCurrent.
  using Lookup = std::function<std::optional<std::int32_t>()>;

  static constexpr std::chrono::seconds kDefaultFresh{60};

  // What it learnt holds for `fresh`; after that, the database is asked again.
  explicit LiveSessions(Clock::duration fresh = kDefaultFresh) : fresh_(fresh) {}
  LiveSessions(const LiveSessions&) = delete;
  LiveSessions& operator=(const LiveSessions&) = delete;

  // `number` was the current session of `kind` and `id` at `seen` (a logon wrote it then, or a
  // check that began then found it). Knowledge older than what is known already is dropped.
  void Current(contract::TSessionType kind, std::int32_t id, std::int32_t number, Clock::time_point seen);
  // A check that began at `seen` found `number` no longer current.
  void Ended(contract::TSessionType kind, std::int32_t id, std::int32_t number, Clock::time_point seen);
  // Whether `number` is known to be the current session of `kind` and `id`, asking `lookup` when
  // nothing, or nothing fresh, is known.
  bool IsCurrent(contract::TSessionType kind, std::int32_t id, std::int32_t number, const Lookup& lookup);

 private:
  struct Known {
    std::optional<std::int32_t> number;  // none: no current session
    Clock::time_point seen;
  };
  static std::uint64_t KeyOf(contract::TSessionType kind, std::int32_t id);
  // Under lock_: keeps `known` unless something newer is known.
  void Learn(std::uint64_t key, const Known& known);

  const Clock::duration fresh_;
  std::mutex lock_;
  std::unordered_map<std::uint64_t, Known> known_;
  std::size_t sweep_at_ = 0;  // the size at which what is no longer fresh is forgotten
};

}  // namespace vex
