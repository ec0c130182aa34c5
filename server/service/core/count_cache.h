// The exact row counts of the lists' statements, kept per statement text and parameter values
// together with the write generation of the tables the statement reads (the database keeps the
// generations in qmTableGenerations, bumped by every write in the writing transaction). A kept
// count is given again while that generation and the tables' generation triggers are unchanged,
// which one small read tells; it holds for every server that shares the database. While a
// trigger does not fire for every write (disabled, or not enabled always), and once one was
// changed, counts are counted anew. Statements whose result may change without a write are
// counted every time, and so is every count inside a transaction, whose own uncommitted writes
// no other call may see. A list whose main table's writes file what they moved into or out of it
// (qmKeptMoves) takes those moves on its count while its epoch stays (no write of another table
// it reads that may list a row anew: an insert moves it only where an alert names the new row),
// every transaction since that wrote the main table or inserted into another looked in that
// epoch, and the triggers that file them and move the epoch are those it was counted under. A count that finds a trigger a bulk load's ENABLE TRIGGER left firing only
// outside the replica role has it set back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "server/service/core/lru_cache.h"
#include "vex/data/connection.h"
#include "vex/data/named_params.h"
#include "vex/data/paged_select.h"

namespace vex::service {

// A list view whose rows `table` shares with other tables, and whose moves the writes of `table`
// file, judged by the list's condition: the statement counted is that list, where that condition
// holds and no other.
struct ListMoves {
  std::string_view list;
  std::string_view table;
};

class CountCache {
 public:
  // `notes` takes the lines for EventLog.txt that the counts write.
  explicit CountCache(std::function<void(std::string_view)> notes = {}, std::size_t capacity = 4096);

  // Sets back the counting triggers that a bulk load's ENABLE TRIGGER left firing only outside
  // the replica role (counting_triggers.h), each one a note; whether any was set back.
  bool SetBackTriggers(data::Connection& db);

  // The number of rows of the statement SplitSelect gave.
  std::int64_t Count(data::Connection& db, const data::SplitStatement& statement, const data::NamedValues& params,
                     const ListMoves* moves = nullptr);

 private:
  struct Reads {
    bool countable = false;
    std::string tables;  // as a text array literal
  };
  struct Kept {
    std::int64_t count = 0;
    std::int64_t generation = 0;
    std::string triggers;  // the version of the tables' generation triggers
    // With moves that may be added: the version of the triggers that file them (empty: none may
    // be), the epoch counted in, the transactions that filed the list's looks (each once, as the
    // generations count them), and what was filed under the epoch.
    std::string movable;
    std::int64_t epoch = 0;
    std::int64_t writers = 0;
    std::int64_t moved = 0;
    std::int64_t writes = 0;
  };
  Reads StatementReads(data::Connection& db, const data::ParsedSql& sql, const std::vector<data::Value>& values);

  LruCache<Reads> reads_;  // by statement text
  LruCache<Kept> counts_;  // by statement text and parameter values
  std::function<void(std::string_view)> notes_;
  LruCache<bool> told_;  // the notes of triggers the server may not set back
};

}  // namespace vex::service
