#include "server/service/core/upgrade_lock.h"

namespace vex::service {

std::unique_lock<std::timed_mutex> UpgradeLock::Take(const FindBlocker& find, const Log& log) {
  std::unique_lock guard(lock_, std::try_to_lock);
  while (!guard.owns_lock()) {
    int pid = 0;
    {
      const std::lock_guard state(state_lock_);
      pid = upgrade_pid_;
    }
    if (pid != 0) {
      if (const std::optional<std::string> blocker = find(pid)) {
        const std::lock_guard state(state_lock_);
        // The upgrade may have gone on to its next migration meanwhile: the wait is told of the
        // session it was found of.
        if (!wait_told_ && upgrade_pid_ == pid) {
          wait_told_ = true;
          log("Upgrading the database: " + migration_ + " waits on a lock held by " + *blocker);
        }
        return guard;
      }
    }
    guard.try_lock_for(kLookAgain);
  }
  // An upgrade that ended by an exception told nothing more.
  const std::lock_guard state(state_lock_);
  upgrade_pid_ = 0;
  wait_told_ = false;
  return guard;
}

void UpgradeLock::Migrating(int upgrade_pid, const schema::Migration& migration, const Log& log) {
  const std::lock_guard state(state_lock_);
  TellWentOn(log);
  upgrade_pid_ = upgrade_pid;
  migration_ = "migration " + std::to_string(migration.version) + " (" + std::string(migration.description) + ")";
}

void UpgradeLock::Ended(bool failed, const Log& log) {
  const std::lock_guard state(state_lock_);
  if (failed) wait_told_ = false;
  TellWentOn(log);
  upgrade_pid_ = 0;
}

void UpgradeLock::TellWentOn(const Log& log) {
  if (!wait_told_) return;
  wait_told_ = false;
  log("Upgrading the database: " + migration_ + " went on once the lock it waited on was let go");
}

}  // namespace vex::service
