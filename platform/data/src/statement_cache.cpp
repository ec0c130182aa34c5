/*
 * The first Find for a text only records it; a second Find while it is still held names it.
 * Prepared names of entries later evicted or forgotten go to the stale list.
 */
#include "statement_cache.h"

namespace vex::data {

StatementCache::Use StatementCache::Find(const std::string& key) {
  if (Entry* entry = recent_.Find(key)) {
    // Names are numbered per cache, as vex_s1, vex_s2, and an entry keeps its name on later Finds.
    if (entry->name.empty()) entry->name = "vex_s" + std::to_string(++next_name_);
    return {entry->name, entry->prepared};
  }
  // Only an evicted entry that was prepared leaves a name behind.
  if (auto evicted = recent_.Put(key, {})) Drop(std::move(evicted->second));
  return {};
}

void StatementCache::MarkPrepared(const std::string& key) {
  if (Entry* entry = recent_.Find(key)) entry->prepared = true;
}

void StatementCache::Forget(const std::string& key) {
  if (std::optional<Entry> entry = recent_.Erase(key)) Drop(std::move(*entry));
}

void StatementCache::Drop(Entry entry) {
  if (entry.prepared) stale_.push_back(std::move(entry.name));
}

}  // namespace vex::data
