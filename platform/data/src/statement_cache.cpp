#include "statement_cache.h"

namespace vex::data {

StatementCache::Use StatementCache::Find(const std::string& key) {
  if (const auto found = by_key_.find(key); found != by_key_.end()) {
    Entry& entry = *found->second;
    recent_.splice(recent_.begin(), recent_, found->second);
    if (entry.name.empty()) entry.name = "vex_s" + std::to_string(++next_name_);
    return {entry.name, entry.prepared};
  }
  recent_.push_front({key, "", false});
  by_key_.emplace(key, recent_.begin());
  if (recent_.size() > capacity_) Drop(std::prev(recent_.end()));
  return {};
}

void StatementCache::MarkPrepared(const std::string& key) {
  if (const auto found = by_key_.find(key); found != by_key_.end()) found->second->prepared = true;
}

void StatementCache::Forget(const std::string& key) {
  if (const auto found = by_key_.find(key); found != by_key_.end()) Drop(found->second);
}

void StatementCache::Drop(std::list<Entry>::iterator entry) {
  if (entry->prepared) stale_.push_back(std::move(entry->name));
  by_key_.erase(entry->key);
  recent_.erase(entry);
}

}  // namespace vex::data
