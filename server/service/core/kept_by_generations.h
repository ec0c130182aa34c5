// Values read from the catalogue that a process keeps while the tables they were read from stay
// unwritten: the tables' write generations (qmTableGenerations, bumped by every write in the
// writing transaction) and their generation triggers are what they were when the value was read,
// which one small read tells, for every server that shares the database. A transaction that wrote
// one of the tables sees rows no other transaction may, and neither keeps nor takes a value.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "server/service/core/lru_cache.h"
#include "vex/data/connection.h"

namespace vex::service {

// The sum of the write generations of the tables named by `tables_param` (a parameter cast to
// text[], of the tables' lower-case names), as a bigint.
std::string TablesGeneration(std::string_view tables_param);

// The version of those tables' generation triggers: each trigger's row version, which every
// disabling, enabling or replacing changes; null while one of them misses a write (not there, or
// not firing always), and nothing kept under them is trusted.
std::string GenerationTriggersStamp(std::string_view tables_param);

class KeptByGenerations {
 public:
  explicit KeptByGenerations(std::size_t capacity = 256) : kept_(capacity) {}

  // One column a statement selects for the state of the tables `tables_param` names (as above),
  // and the state read back from it: empty while nothing may be kept or taken.
  static std::string StateColumn(std::string_view tables_param);
  static std::string StateOf(const data::QueryResult& result, int column);

  // The value kept under `key` in that state, or null. Read the state before the value you keep:
  // a write between the two then only costs reading the value again.
  template <typename T>
  std::shared_ptr<const T> Find(const std::string& key, const std::string& state) {
    return std::static_pointer_cast<const T>(FindKept(key, state));
  }
  void Keep(const std::string& key, const std::string& state, std::shared_ptr<const void> value);

 private:
  struct Kept {
    std::string state;
    std::shared_ptr<const void> value;
  };
  std::shared_ptr<const void> FindKept(const std::string& key, const std::string& state);

  LruCache<Kept> kept_;
};

}  // namespace vex::service
