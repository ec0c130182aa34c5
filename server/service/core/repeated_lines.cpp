/*
 * Throttles repeated log lines: the first line of a kind from an address is written, and later
 * ones within the minute are only counted. A list in the order entries were written and a map from
 * a "kind, newline, address" key to the list entry share one mutex. Every Write first tells and
 * drops the entries whose minute has passed; because the list runs oldest first, that sweep stops
 * at the first entry still running.
 */
#include "server/service/core/repeated_lines.h"

#include "server/service/core/network_address.h"
#include "vex/lib/number_text.h"
#include "vex/settings/event_log.h"

namespace vex::service {
namespace {

constexpr std::string_view kOtherAddresses = "other addresses";

}  // namespace

RepeatedLines::RepeatedLines(Log log, Clock clock) : log_(std::move(log)), clock_(std::move(clock)) {}

bool RepeatedLines::Write(std::string_view kind, std::string_view address,
                          std::initializer_list<std::string_view> lines) {
  const std::lock_guard guard(lock_);
  TellCounts(false);
  std::string from = address.empty() ? std::string("this process") : CountedAddress(address);
  std::string key = std::string(kind) + '\n' + from;
  auto found = by_key_.find(key);
  // Once kMostAddresses keys are held, a new address is counted under the kind's shared
  // other-addresses key.
  if (found == by_key_.end() && by_key_.size() >= kMostAddresses) {
    from = kOtherAddresses;
    key = std::string(kind) + '\n' + from;
    found = by_key_.find(key);
  }
  if (found != by_key_.end()) {
    ++found->second->more;
    return found->second->written;
  }
  const std::string started_at = LocalTimeStamp();
  bool written = false;
  for (auto line = lines.begin(); line != lines.end(); ++line) {
    const bool took = log_(*line);
    // Only the first line's outcome is kept, and it is answered again for every repeat counted in
    // that minute.
    if (line == lines.begin()) written = took;
  }
  oldest_first_.push_back({key, std::string(kind), std::move(from), clock_(), started_at, written});
  by_key_.emplace(std::move(key), std::prev(oldest_first_.end()));
  return written;
}

void RepeatedLines::WriteCounts() {
  const std::lock_guard guard(lock_);
  TellCounts(false);
}

void RepeatedLines::WriteAllCounts() {
  const std::lock_guard guard(lock_);
  TellCounts(true);
}

void RepeatedLines::TellCounts(bool all) {
  const auto now = clock_();
  while (!oldest_first_.empty() && (all || now - oldest_first_.front().started >= kCountedFor)) {
    const Counted& counted = oldest_first_.front();
    if (counted.more > 0)
      log_(lib::WithThousands(std::to_string(counted.more)) + " more " + counted.kind + " from " + counted.from +
           " in the minute from " + counted.started_at);
    by_key_.erase(counted.key);
    oldest_first_.pop_front();
  }
}

}  // namespace vex::service
