// The identities that one call's inserts received, so that a detail row sent in the same call
// can point at a master that had only the client's temporary id when the call began.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vex/data/value.h"

namespace vex::data {

class NewIdMap {
 public:
  // Appends the entry when both ids are integers; for a repeated (table, client id) the first
  // entry stays the one that counts.
  void Record(std::string_view table, const Value& client_id, const Value& database_id);
  // Null stays null; the database id recorded for (table, id), or the id itself. The answer
  // keeps the integer width of `id` where it fits.
  Value Map(std::string_view table, const Value& id) const;
  // Whether (table, id) names a row inserted earlier in the same call.
  bool IsNewInBatch(std::string_view table, const Value& id) const;
  // "table;client id;database id" entries joined by commas, in the order of insertion.
  std::string Text() const;

 private:
  struct Entry {
    std::string table;
    std::int64_t client_id;
    std::int64_t database_id;
  };
  const Entry* Find(std::string_view table, const Value& id) const;

  std::vector<Entry> entries_;
};

}  // namespace vex::data
