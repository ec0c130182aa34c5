// Serialises the catalogue's upgrades within the process (the database's advisory lock covers
// other servers) and tells the calls that find an upgrade under way whether it works, which they
// wait for, or waits on another session's lock (a backup's), which they are told at once instead
// of queueing behind it for the lock's whole length: the first call to find such a wait tells
// EventLog.txt which migration waits on which session, once, and the upgrade tells once it went on.
#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "server/schema/migrations.h"

namespace vex::service {

class UpgradeLock {
 public:
  // How often a call waiting for the upgrade asks again whether it waits on another session.
  static constexpr std::chrono::milliseconds kLookAgain{250};

  // The other session's process id and statement that the upgrade's session waits on, as the
  // database reports them; nullopt while it waits on none.
  using FindBlocker = std::function<std::optional<std::string>(int upgrade_pid)>;
  using Log = std::function<void(const std::string&)>;

  // The lock, once the upgrade holding it ends; not held when that upgrade waits on another
  // session, which `find` tells from the caller's own connection on arrival and every kLookAgain.
  std::unique_lock<std::timed_mutex> Take(const FindBlocker& find, const Log& log);
  // The holder: its session (by process id) starts the migration.
  void Migrating(int upgrade_pid, const schema::Migration& migration, const Log& log);
  // The holder, before it lets go: the upgrade ended, `failed` when its last migration failed, which
  // then did not go on (its failure tells why).
  void Ended(bool failed, const Log& log);

 private:
  // Under state_lock_: tells that the migration whose wait was told went on.
  void TellWentOn(const Log& log);

  std::timed_mutex lock_;
  std::mutex state_lock_;
  int upgrade_pid_ = 0;    // none while no migration runs
  std::string migration_;  // "migration 24 (...)"
  bool wait_told_ = false;
};

}  // namespace vex::service
