// The values the server keeps for itself in settings.ini beside the administrator's (the agent's
// timers, "Patch Databases" after a look at the catalogue): the work they serve goes on whether
// or not the file takes them (a read-only mount, an immutable file, one the server's user may not
// write), and a file that does not is told in EventLog.txt once, not at every write.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "vex/settings/setting_keys.h"
#include "vex/settings/settings.h"

namespace vex::service {

using BookkeepingLog = std::function<void(const std::string&)>;

// Runs `write`, a write of `key` into `settings`, and answers whether the file took it. A refusal
// is told through `log` as `"<key>" <refused>: <reason>`, once in the process until the file
// takes that key again.
bool WriteBookkeeping(const SettingsFile& settings, std::string_view key, std::string_view refused,
                      const std::function<void()>& write, const BookkeepingLog& log);

template <typename Key, typename Value>
bool WriteBookkeeping(const SettingsFile& settings, Key key, const Value& value, std::string_view refused,
                      const BookkeepingLog& log) {
  return WriteBookkeeping(
      settings, key.name, refused, [&] { setting::WriteSetting(settings, key, value); }, log);
}

}  // namespace vex::service
