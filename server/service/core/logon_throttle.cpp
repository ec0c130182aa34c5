#include "server/service/core/logon_throttle.h"

#include <algorithm>

#include "server/service/core/network_address.h"
#include "vex/lib/text.h"

namespace vex::service {
namespace {

constexpr std::chrono::milliseconds kDelayStep{250};
constexpr std::chrono::milliseconds kLongestDelay{2000};
// Beyond this many keys the idle ones go at the next failure.
constexpr std::size_t kSweepAbove = 4096;

// User names match without regard to case.
std::string NameKey(std::string_view user_name) { return "name:" + lib::UpperAscii(user_name); }
std::string AddressKey(std::string_view address) { return "address:" + CountedAddress(address); }
// Empty for an address that names no block.
std::string BlockKey(std::string_view address) {
  const std::string block = NetworkBlock(address);
  return block.empty() ? block : "block:" + block;
}

}  // namespace

LogonThrottle::LogonThrottle(Clock clock) : clock_(std::move(clock)) {}

LogonThrottle::Failures& LogonThrottle::Recent(const std::string& key, const LogonLimits& limits) {
  Failures& failures = failures_[key];
  const auto oldest_kept = clock_() - limits.window;
  while (!failures.empty() && failures.front() <= oldest_kept) failures.pop_front();
  return failures;
}

void LogonThrottle::DropIdleKeys(const LogonLimits& limits) {
  if (failures_.size() <= kSweepAbove) return;
  const auto oldest_kept = clock_() - limits.window;
  std::erase_if(failures_,
                [&](const auto& entry) { return entry.second.empty() || entry.second.back() <= oldest_kept; });
}

bool LogonThrottle::Refuses(std::string_view user_name, std::string_view address, const LogonLimits& limits) {
  if (limits.failures <= 0) return false;
  const std::lock_guard guard(lock_);
  const auto limit = static_cast<std::size_t>(limits.failures);
  if (Recent(NameKey(user_name), limits).size() >= limit) return true;
  if (address.empty()) return false;
  if (Recent(AddressKey(address), limits).size() >= limit) return true;
  const std::string block = BlockKey(address);
  return !block.empty() && Recent(block, limits).size() >= limit * kBlockShare;
}

std::chrono::milliseconds LogonThrottle::Failed(std::string_view user_name, std::string_view address,
                                                const LogonLimits& limits) {
  if (limits.failures <= 0) return {};
  const std::lock_guard guard(lock_);
  DropIdleKeys(limits);
  const auto now = clock_();
  Failures& by_name = Recent(NameKey(user_name), limits);
  by_name.push_back(now);
  std::size_t most = by_name.size();
  if (!address.empty()) {
    Failures& by_address = Recent(AddressKey(address), limits);
    by_address.push_back(now);
    most = std::max(most, by_address.size());
    if (const std::string block = BlockKey(address); !block.empty()) Recent(block, limits).push_back(now);
  }
  const auto free = static_cast<std::size_t>(limits.failures) / 2;
  if (most <= free) return {};
  return std::min(kDelayStep * static_cast<int>(most - free), kLongestDelay);
}

void LogonThrottle::Succeeded(std::string_view user_name) {
  const std::lock_guard guard(lock_);
  failures_.erase(NameKey(user_name));
}

}  // namespace vex::service
