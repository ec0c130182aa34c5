// Log lines that any caller can have the server write at will (a logon the throttle refuses, a
// monitor's logon, listed or not, a diagnosis, a failed support request, a statement the database
// refused): the first of a kind from an address (an IPv6 address by its /64) is written, and those
// that follow within the minute after it are counted and told in one line once that minute has
// passed ("12,034 more logons refused from 198.51.100.7 in the minute from 2024-05-01 10:41:07"),
// at the next line of the log or when the server stops. At most kMostAddresses addresses are
// counted apart at once; the others share one count per kind ("from other addresses"), so the
// memory stays bounded however many addresses a caller has.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <list>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vex::service {

class RepeatedLines {
 public:
  static constexpr std::size_t kMostAddresses = 1024;
  static constexpr std::chrono::minutes kCountedFor{1};

  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  // Writes one line of the log; false when it could not.
  using Log = std::function<bool(std::string_view)>;

  explicit RepeatedLines(Log log, Clock clock = &std::chrono::steady_clock::now);

  // `kind` names the lines in a count ("logons refused"). Writes `lines` unless a line of the kind
  // from the address was written within the minute, which then counts them. Answers whether the
  // log took the first of the lines written for that minute.
  bool Write(std::string_view kind, std::string_view address, std::initializer_list<std::string_view> lines);
  // Tells the counts whose minute has passed.
  void WriteCounts();
  // Tells every count, finished or not: the server stops.
  void WriteAllCounts();

 private:
  struct Counted {
    std::string key;
    std::string kind;
    std::string from;
    std::chrono::steady_clock::time_point started;
    std::string started_at;  // the local time of the line written
    bool written;            // whether the log took it
    std::size_t more = 0;
  };

  // Under lock_: tells the counts whose minute has passed, or every one.
  void TellCounts(bool all);

  const Log log_;
  const Clock clock_;
  std::mutex lock_;
  std::list<Counted> oldest_first_;
  std::unordered_map<std::string, std::list<Counted>::iterator> by_key_;
};

}  // namespace vex::service
