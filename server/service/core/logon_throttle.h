// Failed logons per user name, per source address (an IPv6 address by its /64, CountedAddress) and
// per network block (the address's /24 or /64): after half the allowed failures within the window
// each further failure is answered more slowly, and once the allowed number is reached (for a
// block, kBlockShare times it: a block holds many callers) logons under that name or from that
// address or block are refused until the oldest failures leave the window. Kept in memory by the
// server process; a right password resets the name.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vex::service {

struct LogonLimits {
  int failures = 10;  // 0 or less: no limit
  std::chrono::minutes window{10};
};

class LogonThrottle {
 public:
  static constexpr int kBlockShare = 4;

  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  explicit LogonThrottle(Clock clock = &std::chrono::steady_clock::now);

  // Whether a logon under the name from the address is refused for now. The address is empty
  // for callers in this process, which count by name only.
  bool Refuses(std::string_view user_name, std::string_view address, const LogonLimits& limits);
  // Counts a failure; answers how long to hold back its answer.
  std::chrono::milliseconds Failed(std::string_view user_name, std::string_view address, const LogonLimits& limits);
  void Succeeded(std::string_view user_name);

 private:
  using Failures = std::deque<std::chrono::steady_clock::time_point>;
  // The key's failures within the window, older ones dropped.
  Failures& Recent(const std::string& key, const LogonLimits& limits);
  void DropIdleKeys(const LogonLimits& limits);

  Clock clock_;
  std::mutex lock_;
  std::unordered_map<std::string, Failures> failures_;
};

}  // namespace vex::service
