#include "server/service/core/logon_throttle.h"

#include <openssl/sha.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "server/service/core/network_address.h"

namespace vex::service {
namespace {

constexpr std::chrono::milliseconds kDelayStep{250};
constexpr std::chrono::milliseconds kLongestDelay{2000};

LogonThrottle::Key Digest(const std::string& text) {
  LogonThrottle::Key key;
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), key.data());
  return key;
}

LogonThrottle::Key NameKey(std::string_view counted_name) { return Digest("name:" + std::string(counted_name)); }
LogonThrottle::Key AddressKey(std::string_view address) { return Digest("address:" + CountedAddress(address)); }
// None for an address that names no block, and for one whose block is all its counted address
// holds (an IPv6 /64), whose limit the block's would never reach.
std::optional<LogonThrottle::Key> BlockKey(std::string_view address) {
  const std::string block = NetworkBlock(address);
  if (block.empty() || block == CountedAddress(address)) return std::nullopt;
  return Digest("block:" + block);
}

void DropOlder(std::pmr::vector<std::chrono::steady_clock::time_point>& failures,
               std::chrono::steady_clock::time_point oldest_kept) {
  failures.erase(failures.begin(), std::ranges::upper_bound(failures, oldest_kept));
}

}  // namespace

std::size_t LogonThrottle::KeyHash::operator()(const Key& key) const noexcept {
  std::size_t hash;
  std::memcpy(&hash, key.data(), sizeof hash);
  return hash;
}

LogonThrottle::LogonThrottle(Clock clock) : clock_(std::move(clock)) {}

std::size_t LogonThrottle::Recent(const Key& key, const LogonLimits& limits) {
  const auto found = failures_.find(key);
  if (found == failures_.end()) return 0;
  DropOlder(found->second.failures, clock_() - limits.window);
  return found->second.failures.size();
}

LogonThrottle::Counted& LogonThrottle::Count(const Key& key, int share, const LogonLimits& limits) {
  auto found = failures_.find(key);
  if (found == failures_.end()) {
    if (failures_.size() >= kMostKeys) MakeRoom(limits);
    found = failures_.try_emplace(key, &memory_).first;
    found->second.share = share;
  }
  std::pmr::vector<TimePoint>& failures = found->second.failures;
  const auto now = clock_();
  DropOlder(failures, now - limits.window);
  // A count refuses once its newest failures fill its limit: older ones tell nothing more.
  const auto kept = static_cast<std::size_t>(limits.failures) * static_cast<std::size_t>(share);
  if (failures.size() >= kept) failures.erase(failures.begin(), failures.end() - static_cast<std::ptrdiff_t>(kept - 1));
  failures.reserve(kept);
  failures.push_back(now);
  return found->second;
}

void LogonThrottle::MakeRoom(const LogonLimits& limits) {
  const auto oldest_kept = clock_() - limits.window;
  std::vector<Table::iterator> counting;
  counting.reserve(failures_.size());
  for (auto entry = failures_.begin(); entry != failures_.end();) {
    DropOlder(entry->second.failures, oldest_kept);
    if (entry->second.failures.empty()) {
      entry = failures_.erase(entry);
    } else {
      counting.push_back(entry++);
    }
  }
  constexpr std::size_t kLeft = kMostKeys / 4 * 3;
  if (counting.size() <= kLeft) return;
  const auto first_left = counting.end() - static_cast<std::ptrdiff_t>(kLeft);
  std::ranges::nth_element(counting, first_left, [](Table::iterator a, Table::iterator b) {
    const Counted& x = a->second;
    const Counted& y = b->second;
    // x.size / (x.share * limit) against y.size / (y.share * limit), without a division.
    const std::size_t x_part = x.failures.size() * static_cast<std::size_t>(y.share);
    const std::size_t y_part = y.failures.size() * static_cast<std::size_t>(x.share);
    return x_part != y_part ? x_part < y_part : x.failures.back() < y.failures.back();
  });
  for (auto entry = counting.begin(); entry != first_left; ++entry) failures_.erase(*entry);
}

bool LogonThrottle::RefusesAddress(std::string_view address, const LogonLimits& limits) {
  if (limits.failures <= 0 || address.empty()) return false;
  const Key counted = AddressKey(address);
  const std::optional<Key> block = BlockKey(address);
  const std::lock_guard guard(lock_);
  const auto limit = static_cast<std::size_t>(limits.failures);
  return Recent(counted, limits) >= limit || (block && Recent(*block, limits) >= limit * kBlockShare);
}

bool LogonThrottle::RefusesName(std::string_view counted_name, const LogonLimits& limits) {
  if (limits.failures <= 0) return false;
  const Key name = NameKey(counted_name);
  const std::lock_guard guard(lock_);
  return Recent(name, limits) >= static_cast<std::size_t>(limits.failures);
}

LogonThrottle::Failure LogonThrottle::Failed(std::string_view counted_name, std::string_view address,
                                             const LogonLimits& limits) {
  if (limits.failures <= 0) return {};
  const Key name = NameKey(counted_name);
  const std::lock_guard guard(lock_);
  const auto limit = static_cast<std::size_t>(limits.failures);
  Failure failure;
  Counted& named = Count(name, 1, limits);
  std::size_t most = named.failures.size();
  const TimePoint now = named.failures.back();
  if (most >= limit && (!named.locked || now - *named.locked >= limits.window)) {
    named.locked = now;
    failure.locked_name = true;
  }
  if (!address.empty()) most = std::max(most, CountAddress(address, limits));
  const std::size_t free = limit / 2;
  if (most > free) failure.delay = std::min(kDelayStep * static_cast<int>(most - free), kLongestDelay);
  return failure;
}

void LogonThrottle::FailedFrom(std::string_view address, const LogonLimits& limits) {
  if (limits.failures <= 0 || address.empty()) return;
  const std::lock_guard guard(lock_);
  CountAddress(address, limits);
}

std::size_t LogonThrottle::CountAddress(std::string_view address, const LogonLimits& limits) {
  const std::size_t counted = Count(AddressKey(address), 1, limits).failures.size();
  if (const std::optional<Key> block = BlockKey(address)) Count(*block, kBlockShare, limits);
  return counted;
}

void LogonThrottle::Succeeded(std::string_view counted_name) {
  const Key name = NameKey(counted_name);
  const std::lock_guard guard(lock_);
  failures_.erase(name);
}

std::size_t LogonThrottle::Bytes() {
  const std::lock_guard guard(lock_);
  return memory_.Held();
}

}  // namespace vex::service
