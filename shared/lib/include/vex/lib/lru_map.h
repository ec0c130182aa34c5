// A bounded map from text keys to values that forgets the entry used longest ago. It takes no
// lock: a cache shared between threads holds its own around it.
#pragma once

#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace vex::lib {

template <typename V>
class LruMap {
 public:
  explicit LruMap(std::size_t capacity) : capacity_(capacity) {}
  LruMap(const LruMap&) = delete;
  LruMap& operator=(const LruMap&) = delete;

  // The key's value, made the most recent; null when the key is absent.
  V* Find(const std::string& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, found->second);
    return &found->second->second;
  }

  // Sets the key's value and makes it the most recent; answers the entry this pushed out.
  std::optional<std::pair<std::string, V>> Put(const std::string& key, V value) {
    if (V* known = Find(key)) {
      *known = std::move(value);
      return std::nullopt;
    }
    entries_.emplace_front(key, std::move(value));
    index_.emplace(entries_.front().first, entries_.begin());
    if (entries_.size() <= capacity_) return std::nullopt;
    index_.erase(entries_.back().first);
    std::pair<std::string, V> evicted = std::move(entries_.back());
    entries_.pop_back();
    return evicted;
  }

  // Removes the key; answers its value.
  std::optional<V> Erase(const std::string& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return std::nullopt;
    const auto entry = found->second;
    index_.erase(found);
    std::optional<V> value(std::move(entry->second));
    entries_.erase(entry);
    return value;
  }

 private:
  using Entries = std::list<std::pair<std::string, V>>;
  const std::size_t capacity_;
  Entries entries_;  // most recently used first
  // Keyed by views of the entries' own keys, which a list never moves: statement texts are long.
  std::unordered_map<std::string_view, typename Entries::iterator> index_;
};

}  // namespace vex::lib
