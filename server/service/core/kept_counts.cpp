#include "server/service/core/kept_counts.h"

#include <algorithm>
#include <charconv>

#include "vex/data/errors.h"
#include "vex/lib/text.h"

namespace vex::service {
namespace {

// The columns whose values the counts of a table are kept by, as the table's counting triggers
// name them.
struct KeptTable {
  std::string_view name;  // as PostgreSQL names the table
  std::string_view key1;
  std::string_view key2;
};

constexpr KeptTable kKeptTables[] = {
    {"qmhelpcalls", "AssignedToId", "Status"},
    {"qmmessages", "FolderId", "Status"},
    {"qmmachines", {}, {}},
};

// The list views whose table's writes file their moves, under their condition.
struct KeptList {
  ListMoves moves;
  std::string_view condition;
};

constexpr KeptList kKeptLists[] = {
    {{"qmalertsummary", "qmalerts"}, "Z.AlertType <> 3"},
};

// A parameter name no statement of the system uses.
constexpr std::string_view kTableParam = "VexKeptTable";

const KeptTable& KeptTableNamed(std::string_view name) {
  for (const KeptTable& table : kKeptTables) {
    if (table.name == lib::LowerAscii(name)) return table;
  }
  throw data::DataError("No totals are kept for the table \"" + std::string(name) + "\"");
}

// The kept counts of the table as rows of its own columns.
std::string KeptRows(const KeptTable& table) {
  std::string columns;
  if (!table.key1.empty()) columns += "Key1 AS " + std::string(table.key1) + ", ";
  if (!table.key2.empty()) columns += "Key2 AS " + std::string(table.key2) + ", ";
  return "SELECT " + columns + "Rows FROM qmKeptCounts WHERE TableName = :" + std::string(kTableParam);
}

// Counts the table's rows anew, where its triggers fire for every write and no transaction writes it.
bool CountAnew(data::Connection& db, const std::string& table) {
  // A transaction of the caller's would hold the lock the count takes until it ends.
  return !db.InTransaction() && db.Execute("SELECT qmKeptCounts_Recount($1)", {table}).Text(0, 0) == "t";
}

std::int64_t Number(std::string_view text) {
  std::int64_t number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

}  // namespace

std::optional<ListMoves> KeptMoves(const KeptSelection& selection) {
  for (const KeptList& list : kKeptLists) {
    if (list.moves.list != lib::LowerAscii(selection.table)) continue;
    // The moves are judged by the condition the triggers were given, and by no other.
    if (list.condition != selection.condition) {
      throw data::DataError("The moves of \"" + std::string(selection.table) + "\" are kept only where " +
                            std::string(list.condition));
    }
    return list.moves;
  }
  return std::nullopt;
}

bool KeptCountsHold(data::Connection& db, std::string_view table) {
  const std::string name(KeptTableNamed(table).name);
  return db.Execute("SELECT qmKeptCounts_Holds($1)", {name}).Text(0, 0) == "t" || CountAnew(db, name);
}

std::optional<std::int64_t> KeptTotal(data::Connection& db, const KeptSelection& selection,
                                      const data::NamedValues& params) {
  const KeptTable& table = KeptTableNamed(selection.table);
  data::NamedValues with_table = params;
  with_table.Set(kTableParam, std::string(table.name));
  // The check and the sum in one statement see one snapshot.
  const data::ParsedSql total = data::ParseNamedParameters("SELECT qmKeptCounts_Holds(:" + std::string(kTableParam) +
                                                           "), (SELECT coalesce(sum(Z.Rows), 0) FROM ( " +
                                                           KeptRows(table) + " ) Z WHERE " + selection.condition + ")");
  for (int attempt = 0; attempt < 2; ++attempt) {
    const data::QueryResult kept = db.Execute(total, with_table);
    if (kept.Text(0, 0) == "t") return Number(kept.Text(0, 1));
    if (attempt > 0 || !CountAnew(db, std::string(table.name))) break;
  }
  return std::nullopt;
}

}  // namespace vex::service
