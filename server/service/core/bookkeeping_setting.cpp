/*
 * Runs a settings write and logs a refused key only once per file and key, and forgets that pair
 * once a later write of it succeeds; the told pairs are shared by the whole process and guarded by
 * one mutex, which is released before the log is called.
 */
#include "server/service/core/bookkeeping_setting.h"

#include <mutex>
#include <set>
#include <utility>

#include "vex/settings/ini_file.h"

namespace vex::service {
namespace {

// The keys, by file, whose last write the file refused and that were told so.
struct Unwritten {
  std::mutex lock;
  std::set<std::pair<std::string, std::string>> told;
};

Unwritten& UnwrittenKeys() {
  static Unwritten keys;
  return keys;
}

}  // namespace

bool WriteBookkeeping(const SettingsFile& settings, std::string_view key, std::string_view refused,
                      const std::function<void()>& write, const BookkeepingLog& log) {
  auto named = std::make_pair(settings.Path(), std::string(key));
  Unwritten& unwritten = UnwrittenKeys();
  try {
    write();
  } catch (const IniWriteError& error) {
    bool first = false;
    {
      const std::lock_guard guard(unwritten.lock);
      // insert answers false for a pair that was already told, so a repeated refusal logs nothing.
      first = unwritten.told.insert(std::move(named)).second;
    }
    if (first) log("\"" + std::string(key) + "\" " + std::string(refused) + ": " + error.what());
    return false;
  }
  const std::lock_guard guard(unwritten.lock);
  // Erasing the pair after a success lets the next refusal of this key be told again.
  unwritten.told.erase(named);
  return true;
}

}  // namespace vex::service
