#include "server/service/core/count_cache.h"

#include <charconv>

#include "server/service/core/counting_triggers.h"
#include "server/service/core/kept_by_generations.h"
#include "server/service/core/statement_reads.h"
#include "vex/data/timestamp.h"
#include "vex/lib/number_text.h"

namespace vex::service {
namespace {

// Parameter names no statement of the system uses.
constexpr std::string_view kTablesParam = "VexCountedTables";
constexpr std::string_view kListParam = "VexMovesList";
constexpr std::string_view kMovesTableParam = "VexMovesTable";

std::int64_t Number(std::string_view text) {
  std::int64_t number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

// The values in an unambiguous text: each with its kind and length.
std::string ValuesKey(const std::vector<data::Value>& values) {
  std::string key;
  for (const data::Value& value : values) {
    std::string text;
    char kind = 's';
    if (value.IsNull()) kind = 'n';
    else if (value.Holds<std::int32_t>()) kind = 'i', text = std::to_string(value.AsInt32());
    else if (value.Holds<std::int64_t>()) kind = 'l', text = std::to_string(value.AsInt64());
    else if (value.Holds<double>()) kind = 'd', text = lib::FormatDouble(value.AsDouble());
    else if (value.Holds<bool>()) kind = 'b', text = value.AsBoolean() ? "1" : "0";
    else if (value.Holds<lib::DateTime>()) kind = 't', text = data::FormatTimestamp(value.AsDateTime());
    else if (value.Holds<data::Blob>()) kind = 'x', text.assign(value.AsBlob().begin(), value.AsBlob().end());
    else text = value.AsString();
    key += kind + std::to_string(text.size()) + ':' + text;
  }
  return key;
}

bool AnyNamesRelativeTime(const std::vector<data::Value>& values) {
  for (const data::Value& value : values) {
    if (value.Holds<std::string>() && NamesRelativeTime(value.AsString())) return true;
  }
  return false;
}

// The epoch the statement sees, the transactions that filed the list's looks (the writers of the
// moves' table and the inserters of the other tables' rows), what the list's moves filed under
// that epoch, and whether its moves may be added: only while the list's view reads every table the
// statement reads (then its moves are all that a write of that table changes), as the version of
// the triggers that file them and move the epoch: a row, m.
std::string MovesRow() {
  const std::string list = ":" + std::string(kListParam), table = ":" + std::string(kMovesTableParam);
  return "SELECT e.Epoch, qmKeptMoves_Writers(" + list + ", " + table +
         ") AS Own, coalesce(sum(k.Moved), 0)::bigint AS Moved, coalesce(sum(k.Writes), 0)::bigint AS Writes, "
         "e.Movable FROM (SELECT qmKeptMoves_Epoch(" + list + ", " + table + ") AS Epoch, CASE WHEN CAST(:" +
         std::string(kTablesParam) + " AS text[]) <@ (qmKeptMoves_Others(" + list + ", " + table + ") || CAST(" + table +
         " AS text)) THEN qmKeptMoves_Triggers(" + list + ", " + table + ") END AS Movable) e "
         "LEFT JOIN qmKeptMoves k ON k.ListName = " + list + " AND k.Epoch = e.Epoch GROUP BY e.Epoch, e.Movable";
}

}  // namespace

CountCache::CountCache(std::function<void(std::string_view)> notes, std::size_t capacity)
    : reads_(capacity), counts_(capacity), notes_(std::move(notes)), told_(capacity) {}

bool CountCache::SetBackTriggers(data::Connection& db) {
  bool set_back = false;
  for (const CountingTrigger& trigger : SetBackCountingTriggers(db)) {
    const std::string note = CountingTriggerNote(trigger);
    set_back = set_back || trigger.set_back;
    // One that stays as it is is told once.
    if (!trigger.set_back) {
      if (told_.Find(note)) continue;
      told_.Put(note, true);
    }
    if (notes_) notes_(note);
  }
  return set_back;
}

CountCache::Reads CountCache::StatementReads(data::Connection& db, const data::ParsedSql& sql,
                                             const std::vector<data::Value>& values) {
  if (std::optional<Reads> known = reads_.Find(sql.text)) return *known;
  const std::optional<std::vector<std::string>> tables = GenerationTables(db, sql, values);
  Reads reads{tables.has_value(), tables ? TextArray(*tables) : std::string()};
  // A connection lost while asking says nothing about the statement.
  if (!db.IsBroken()) reads_.Put(sql.text, reads);
  return reads;
}

std::int64_t CountCache::Count(data::Connection& db, const data::SplitStatement& statement,
                               const data::NamedValues& params, const ListMoves* moves) {
  const data::ParsedSql count = data::ParseNamedParameters(statement.prefix + " SELECT COUNT(*) FROM ( " +
                                                           statement.select + " ) A");
  const std::vector<data::Value> values = data::BindParameters(count, params);
  if (db.InTransaction() || AnyNamesRelativeTime(values)) return Number(db.Execute(count.text, values).Text(0, 0));
  const Reads reads = StatementReads(db, count, values);
  if (!reads.countable) return Number(db.Execute(count.text, values).Text(0, 0));

  // The tables' generation and triggers, and the list's moves: the state a count is kept with.
  const std::string tables = ":" + std::string(kTablesParam);
  const std::string state = "SELECT " + TablesGeneration(tables) + ", " + GenerationTriggersStamp(tables) +
                            (moves ? ", m.Epoch, m.Own, m.Moved, m.Writes, m.Movable" : "");
  const std::string state_rows = moves ? " FROM (" + MovesRow() + ") m" : "";
  const auto with_state = [&](data::NamedValues named) {
    named.Set(kTablesParam, reads.tables);
    if (moves != nullptr) {
      named.Set(kListParam, std::string(moves->list));
      named.Set(kMovesTableParam, std::string(moves->table));
    }
    return named;
  };
  const auto kept_as = [&](const data::QueryResult& now, std::int64_t rows) {
    Kept kept{rows, Number(now.Text(0, 0)), std::string(now.Text(0, 1))};
    if (moves != nullptr) {
      if (!now.IsNull(0, 6)) kept.movable = std::string(now.Text(0, 6));
      kept.epoch = Number(now.Text(0, 2));
      kept.writers = Number(now.Text(0, 3));
      kept.moved = Number(now.Text(0, 4));
      kept.writes = Number(now.Text(0, 5));
    }
    return kept;
  };

  const std::string key = count.text + '\n' + ValuesKey(values);
  if (const std::optional<Kept> kept = counts_.Find(key)) {
    const data::QueryResult now = db.Execute(data::ParseNamedParameters(state + state_rows), with_state({}));
    if (!now.IsNull(0, 1) && now.Text(0, 1) == kept->triggers) {
      if (Number(now.Text(0, 0)) == kept->generation) return kept->count;
      // Only the moves' table was written and rows no alert names inserted, under the same
      // triggers, by transactions that each filed their moves in the epoch counted in.
      const Kept next = kept_as(now, kept->count);
      if (moves != nullptr && !kept->movable.empty() && next.movable == kept->movable && next.epoch == kept->epoch &&
          next.writers - kept->writers == next.writes - kept->writes) {
        Kept moved = next;
        moved.count += next.moved - kept->moved;
        counts_.Put(key, moved);
        return moved.count;
      }
    }
  }
  // The state and the count in one statement see one snapshot.
  const data::QueryResult counted = db.Execute(
      data::ParseNamedParameters(statement.prefix + " " + state + ", (SELECT COUNT(*) FROM ( " + statement.select +
                                 " ) A)" + state_rows),
      with_state(params));
  const std::int64_t rows = Number(counted.Text(0, counted.ColumnCount() - 1));
  if (!counted.IsNull(0, 1)) counts_.Put(key, kept_as(counted, rows));
  // A trigger an ENABLE TRIGGER left firing only for ordinary writes: the next count keeps again.
  if (counted.IsNull(0, 1) || (moves != nullptr && counted.IsNull(0, 6))) SetBackTriggers(db);
  return rows;
}

}  // namespace vex::service
