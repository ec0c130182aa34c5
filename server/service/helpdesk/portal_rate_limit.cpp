/*
 * Limits portal calls per source address in fixed one-minute windows: AdmitPortalCall folds the
 * address with CountedAddress, reads the per-minute setting, and asks one process-wide RateLimit,
 * which refuses once a window's count reaches the limit.
 */
#include "server/service/helpdesk/portal_rate_limit.h"

#include <stdexcept>

#include "server/service/core/network_address.h"

namespace vex::service {
namespace {

constexpr auto kWindow = std::chrono::minutes(1);

// One limit for the whole server process, shared by its service objects.
RateLimit& PortalLimit() {
  static RateLimit limit;
  return limit;
}

}  // namespace

bool RateLimit::Admit(const std::string& address, int per_minute, Clock::time_point now) {
  if (per_minute <= 0) return true;
  const std::lock_guard lock(mutex_);
  // Windows that ended are dropped only once kPruneAt addresses are held.
  if (windows_.size() >= kPruneAt) {
    std::erase_if(windows_, [&](const auto& entry) { return now - entry.second.start >= kWindow; });
  }
  Window& window = windows_[address];
  // A new address or a minute-old window restarts at now: with a limit of 60, the 61st call within
  // that minute is refused.
  if (window.calls == 0 || now - window.start >= kWindow) window = {now, 0};
  if (window.calls >= per_minute) return false;
  ++window.calls;
  return true;
}

void AdmitPortalCall(ServiceContext& context) {
  const std::string& address = context.Caller().remote_address;
  if (!PortalLimit().Admit(CountedAddress(address), setting::ReadSetting(context.Settings(), kPortalRequestsPerMinute),
                           RateLimit::Clock::now())) {
    throw std::runtime_error("Too many requests from " + (address.empty() ? std::string("this client") : address) +
                             "; please try again in a minute");
  }
}

}  // namespace vex::service
