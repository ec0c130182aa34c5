// The web portal's operations take no session, so each source address (an IPv6 address by its /64,
// CountedAddress) may make only so many of them a minute (the setting "Portal Requests Per
// Minute", 0 for no limit).
#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/service/core/service_context.h"
#include "vex/settings/setting_keys.h"

namespace vex::service {

inline constexpr setting::Integer kPortalRequestsPerMinute{"Portal Requests Per Minute", 60};

// Calls per source address in fixed one-minute windows.
class RateLimit {
 public:
  using Clock = std::chrono::steady_clock;

  // Whether the address may make one more call at `now`; a limit of 0 or less admits every call.
  bool Admit(const std::string& address, int per_minute, Clock::time_point now);

 private:
  struct Window {
    Clock::time_point start;
    int calls = 0;
  };
  // Addresses whose window has ended are dropped once this many are held.
  static constexpr std::size_t kPruneAt = 4096;

  std::mutex mutex_;
  std::unordered_map<std::string, Window> windows_;
};

// Raises, with a message the portal can show, when the caller's address has used up its calls.
void AdmitPortalCall(ServiceContext& context);

}  // namespace vex::service
