/*
 * Records, per table, the database id that each client-side id became, and maps ids through those
 * records. Only integer ids are kept. Lookups match the table without regard to case and use the
 * earliest record for an id.
 */
#include "vex/data/new_id_map.h"

#include <limits>

#include "vex/data/names.h"

namespace vex::data {

void NewIdMap::Record(std::string_view table, const Value& client_id, const Value& database_id) {
  if (!client_id.IsInteger() || !database_id.IsInteger()) return;
  entries_.push_back({std::string(table), client_id.AsInt64(), database_id.AsInt64()});
}

const NewIdMap::Entry* NewIdMap::Find(std::string_view table, const Value& id) const {
  if (!id.IsInteger()) return nullptr;
  for (const Entry& entry : entries_) {
    if (entry.client_id == id.AsInt64() && EqualsIgnoringCase(entry.table, table)) return &entry;
  }
  return nullptr;
}

Value NewIdMap::Map(std::string_view table, const Value& id) const {
  const Entry* entry = Find(table, id);
  if (entry == nullptr) return id;
  const bool fits = entry->database_id >= std::numeric_limits<std::int32_t>::min() &&
                    entry->database_id <= std::numeric_limits<std::int32_t>::max();
  // Keeps the caller's int32 type when the database id fits, so 5 mapped to 9 stays int32, while a
  // mapping to 3000000000 becomes int64.
  if (id.Holds<std::int32_t>() && fits) return static_cast<std::int32_t>(entry->database_id);
  return entry->database_id;
}

bool NewIdMap::IsNewInBatch(std::string_view table, const Value& id) const {
  const Entry* entry = Find(table, id);
  return entry != nullptr && entry->database_id != entry->client_id;
}

std::string NewIdMap::Text() const {
  std::string text;
  for (const Entry& entry : entries_) {
    if (!text.empty()) text += ',';
    // Entries read table;client;database and are joined by commas.
    text += entry.table + ";" + std::to_string(entry.client_id) + ";" + std::to_string(entry.database_id);
  }
  return text;
}

}  // namespace vex::data
