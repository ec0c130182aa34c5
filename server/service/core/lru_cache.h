// A bounded map that forgets the entry used longest ago, for caches that every service call of a
// process shares. Its lock is held only to look up, move or insert an entry, never while a value
// is computed.
#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "vex/lib/lru_map.h"

namespace vex::service {

template <typename V>
class LruCache {
 public:
  explicit LruCache(std::size_t capacity) : map_(capacity) {}

  std::optional<V> Find(const std::string& key) {
    const std::lock_guard lock(mutex_);
    if (const V* value = map_.Find(key)) return *value;
    return std::nullopt;
  }

  void Put(const std::string& key, V value) {
    const std::lock_guard lock(mutex_);
    map_.Put(key, std::move(value));
  }

 private:
  std::mutex mutex_;
  lib::LruMap<V> map_;
};

}  // namespace vex::service
