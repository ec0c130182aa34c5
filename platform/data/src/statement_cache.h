// The statement texts one session has run, most recent first and bounded: a text seen a second
// time is prepared under a name of its own, so that a text built once per call costs neither an
// extra round trip nor a prepared statement on the server.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "vex/lib/lru_map.h"

namespace vex::data {

class StatementCache {
 public:
  explicit StatementCache(std::size_t capacity) : recent_(capacity) {}

  struct Use {
    std::string name;       // empty: run the text unnamed
    bool prepared = false;  // the server holds the name already
  };
  // How to run the statement now; it becomes the most recent.
  Use Find(const std::string& key);
  // The server has prepared the statement under the name Find gave it.
  void MarkPrepared(const std::string& key);
  // Forgets the statement; a name the server holds goes to the stale names.
  void Forget(const std::string& key);
  // Names of statements evicted or forgotten that the server still holds, to deallocate.
  std::vector<std::string> TakeStale() { return std::exchange(stale_, {}); }
  bool HasStale() const { return !stale_.empty(); }

 private:
  struct Entry {
    std::string name;
    bool prepared = false;
  };
  void Drop(Entry entry);

  lib::LruMap<Entry> recent_;
  std::vector<std::string> stale_;
  unsigned long next_name_ = 0;
};

}  // namespace vex::data
