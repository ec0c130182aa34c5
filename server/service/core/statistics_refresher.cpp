#include "server/service/core/statistics_refresher.h"

#include <algorithm>

#include "vex/data/array_parameter.h"

namespace vex::service {
namespace {

// Analyses those of `tables` that outgrew their statistics. relpages is the size in pages at the
// last analysis, 0 before the first. Each table's size is taken alone: a join to pg_class would
// have every relation's taken. A regclass reads back as the table's name, quoted where it needs
// to be. A table that another session is analysing is waited for: no caller waits here.
void AnalyseGrown(data::Connection& db, const std::set<std::string, std::less<>>& tables) {
  const std::vector<data::Value> names(tables.begin(), tables.end());
  const data::QueryResult grown = db.Execute(
      "SELECT to_regclass(name)::text FROM unnest($1::text[]) AS w(name)"
      " WHERE pg_relation_size(to_regclass(name)) > 2 * greatest("
      "(SELECT relpages FROM pg_class WHERE oid = to_regclass(name)), 1) * current_setting('block_size')::bigint",
      {data::ArrayParameter(names)});
  std::string analysed;
  for (int r = 0; r < grown.RowCount(); ++r)
    analysed += (analysed.empty() ? "" : ", ") + std::string(grown.Text(r, 0));
  if (!analysed.empty()) db.ExecuteBatch("ANALYZE " + analysed);
}

}  // namespace

void StatisticsRefresher::Refresh(const data::ConnectionSettings& database,
                                  const std::set<std::string, std::less<>>& tables) {
  if (tables.empty()) return;
  std::lock_guard guard(lock_);
  if (stopping_) return;
  const auto same = std::find_if(waiting_.begin(), waiting_.end(), [&](const Work& w) { return w.database == database; });
  if (same != waiting_.end()) {
    same->tables.insert(tables.begin(), tables.end());
  } else {
    waiting_.push_back({database, tables});
  }
  if (running_) return;
  // The last thread has said it ends and touches nothing of this object any more.
  if (thread_.joinable()) thread_.join();
  running_ = true;
  thread_ = std::thread([this] { Run(); });
}

void StatisticsRefresher::Stop() {
  {
    std::lock_guard guard(lock_);
    stopping_ = true;
    waiting_.clear();
    if (current_ != nullptr) current_->Interrupt();
  }
  if (thread_.joinable()) thread_.join();
}

void StatisticsRefresher::Run() {
  std::unique_lock guard(lock_);
  while (!stopping_ && !waiting_.empty()) {
    Work work = std::move(waiting_.front());
    waiting_.erase(waiting_.begin());
    guard.unlock();
    Pass(work);
    guard.lock();
  }
  running_ = false;
}

void StatisticsRefresher::Pass(const Work& work) {
  try {
    data::Connection db(work.database);
    {
      std::lock_guard guard(lock_);
      if (stopping_) return;
      current_ = &db;
    }
    try {
      AnalyseGrown(db, work.tables);
    } catch (const std::exception&) {
      // dropped: a later write that finds the table grown asks again
    }
    std::lock_guard guard(lock_);
    current_ = nullptr;
  } catch (const std::exception&) {
    // the database could not be reached: as above
  }
}

}  // namespace vex::service
