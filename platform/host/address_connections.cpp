/*
 * Counts open connections per address key under one mutex; a limit of 0 skips both the lock and
 * the map. Closed ignores unknown keys and erases a count that reaches zero, so the map holds only
 * keys with open connections.
 */
#include "platform/host/address_connections.h"

namespace vex::host {

bool AddressConnections::Admits(const std::string& address) const {
  if (limit_ == 0) return true;
  const std::lock_guard lock(mutex_);
  const auto found = open_.find(address);
  return found == open_.end() || found->second < limit_;
}

void AddressConnections::Opened(const std::string& address) {
  if (limit_ == 0) return;
  const std::lock_guard lock(mutex_);
  ++open_[address];
}

void AddressConnections::Closed(const std::string& address) {
  if (limit_ == 0) return;
  const std::lock_guard lock(mutex_);
  const auto found = open_.find(address);
  if (found != open_.end() && --found->second == 0) open_.erase(found);
}

}  // namespace vex::host
