/*
 * Counts failed logons per name and per caller address in memory, and says when a count has
 * reached its limit. Each count is a list of failure times in failures_, under a SHA-256 key of
 * its kind and text; the lists are trimmed to the window as they are read or added to, and capped
 * at the limit times their share. An address count also feeds a count for its wider network block,
 * allowed kBlockShare times as many. The public entry points hash first, then take lock_ around
 * the tables.
 */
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

// The prefixes keep a counted name and a typed name with the same text under different keys.
LogonThrottle::Key NameKey(std::string_view counted_name) { return Digest("name:" + std::string(counted_name)); }
LogonThrottle::Key TypedKey(std::string_view typed_name) { return Digest("typed:" + std::string(typed_name)); }

void DropOlder(std::pmr::vector<std::chrono::steady_clock::time_point>& failures,
               std::chrono::steady_clock::time_point oldest_kept) {
  // upper_bound relies on times being appended in clock order. It drops every time at or before
  // oldest_kept.
  failures.erase(failures.begin(), std::ranges::upper_bound(failures, oldest_kept));
}

}  // namespace

std::size_t LogonThrottle::KeyHash::operator()(const Key& key) const noexcept {
  std::size_t hash;
  // The leading bytes of a SHA-256 digest are already evenly spread, so they serve as the hash as
  // they are.
  std::memcpy(&hash, key.data(), sizeof hash);
  return hash;
}

LogonThrottle::LogonThrottle(Clock clock) : clock_(std::move(clock)) {}

LogonThrottle::AddressKeys LogonThrottle::KeysOf(std::string_view kind, int share, std::string_view address) {
  const std::string counted = CountedAddress(address);
  const std::string block = NetworkBlock(address);
  AddressKeys keys{Digest(std::string(kind) + "address:" + counted), std::nullopt, share};
  if (!block.empty() && block != counted) keys.block = Digest(std::string(kind) + "block:" + block);
  return keys;
}

std::size_t LogonThrottle::Recent(const Key& key, const LogonLimits& limits) {
  const auto found = failures_.find(key);
  if (found == failures_.end()) return 0;
  // Asking about a key never counted creates no entry.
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
  // Drops counts whose failures have all expired. If more than three quarters of kMostKeys remain,
  // it erases the surplus that is least full against its own limit, and on a tie the one whose
  // newest failure is oldest.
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

std::optional<LogonThrottle::AddressRefusal> LogonThrottle::Reached(const AddressKeys& keys,
                                                                    const LogonLimits& limits) {
  const auto limit = static_cast<std::size_t>(limits.failures) * static_cast<std::size_t>(keys.share);
  // The fields are look_ups, block and the limit reached, which the logon line reports.
  if (Recent(keys.address, limits) >= limit) return AddressRefusal{false, false, limit};
  if (keys.block && Recent(*keys.block, limits) >= limit * kBlockShare)
    return AddressRefusal{false, true, limit * kBlockShare};
  return std::nullopt;
}

std::optional<LogonThrottle::AddressRefusal> LogonThrottle::RefusesAddress(std::string_view address,
                                                                           const LogonLimits& limits) {
  // A limit of zero or below turns the throttle off, and a caller with no address is never refused
  // by address.
  if (limits.failures <= 0 || address.empty()) return std::nullopt;
  const AddressKeys failures = FailureKeys(address);
  const AddressKeys look_ups = LookUpKeys(address);
  const std::lock_guard guard(lock_);
  if (std::optional<AddressRefusal> refusal = Reached(failures, limits)) return refusal;
  std::optional<AddressRefusal> refusal = Reached(look_ups, limits);
  if (refusal) refusal->look_ups = true;
  return refusal;
}

bool LogonThrottle::RefusesKey(const Key& name, const LogonLimits& limits) {
  return Recent(name, limits) >= static_cast<std::size_t>(limits.failures);
}

bool LogonThrottle::RefusesName(std::string_view counted_name, const LogonLimits& limits) {
  if (limits.failures <= 0) return false;
  const Key name = NameKey(counted_name);
  const std::lock_guard guard(lock_);
  return RefusesKey(name, limits);
}

bool LogonThrottle::RefusesTypedName(std::string_view typed_name, const LogonLimits& limits) {
  if (limits.failures <= 0) return false;
  const Key typed = TypedKey(typed_name);
  const std::string key(typed.begin(), typed.end());
  const std::lock_guard guard(lock_);
  const Key* name = typed_names_.Find(key);
  if (name == nullptr) return false;
  if (RefusesKey(*name, limits)) return true;
  // Its count no longer refuses: the next look-up finds what the name is now.
  typed_names_.Erase(key);
  return false;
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
  // The name locks when its newest failure fills the limit, and again only a full window after its
  // last lock, so a lock-out is reported once per window.
  if (most >= limit && (!named.locked || now - *named.locked >= limits.window)) {
    named.locked = now;
    failure.locked_name = true;
  }
  if (!address.empty()) most = std::max(most, CountAddress(FailureKeys(address), limits));
  // One 250 ms step per failure above half the limit, at most 2 s. With limit 10 and 8 failures
  // that is (8 − 5) × 250 = 750 ms. The block is counted in CountAddress but never sets the delay.
  const std::size_t free = limit / 2;
  if (most > free) failure.delay = std::min(kDelayStep * static_cast<int>(most - free), kLongestDelay);
  return failure;
}

void LogonThrottle::RefusedAfterLookUp(std::string_view typed_name, std::string_view counted_name,
                                       std::string_view address, const LogonLimits& limits) {
  if (limits.failures <= 0) return;
  const Key typed = TypedKey(typed_name);
  const Key name = NameKey(counted_name);
  const std::optional<AddressKeys> look_ups =
      address.empty() ? std::nullopt : std::optional<AddressKeys>(LookUpKeys(address));
  const std::lock_guard guard(lock_);
  // Maps the typed text to the count it led to, so RefusesTypedName can refuse that text again
  // before any database look-up.
  typed_names_.Put(std::string(typed.begin(), typed.end()), name);
  if (look_ups) CountAddress(*look_ups, limits);
}

std::size_t LogonThrottle::CountAddress(const AddressKeys& keys, const LogonLimits& limits) {
  const std::size_t counted = Count(keys.address, keys.share, limits).failures.size();
  if (keys.block) Count(*keys.block, keys.share * kBlockShare, limits);
  return counted;
}

void LogonThrottle::Succeeded(std::string_view counted_name) {
  const Key name = NameKey(counted_name);
  const std::lock_guard guard(lock_);
  // Clears the name's count and its lock time. Address counts, block counts and typed_names_
  // entries stay; RefusesTypedName drops a stale typed entry on its next check.
  failures_.erase(name);
}

std::size_t LogonThrottle::Bytes() {
  const std::lock_guard guard(lock_);
  return memory_.Held();
}

}  // namespace vex::service
