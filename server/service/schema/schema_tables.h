// The rows the service schema is declared from: each area's tables are static arrays of plain
// data (in the area's folder) that AddDatasets and AddCommands hand to the platform's schema.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vex/data/schema.h"

namespace vex::service {

// A dataset: its statement (named parameters ":Name"), the table its rows are written back to
// (empty when none), its fields in the statement's column order (see field_list.h) and the order
// keys whose columns follow them in the statement.
struct DatasetRow {
  std::string_view name;
  std::string_view target;
  std::string_view fields;
  std::string_view sql;
  std::string_view order_keys = {};
};

// How a command's statement is written. The patterns take `text` as the columns they write,
// separated by blanks: "Name" is set from the parameter :Name, "Column=expression" from the
// expression. kStatement takes `text` as the whole statement.
//
// The two kEdit patterns stand for the three commands that keep the rows of one table:
// "Insert_<name>", "Update_<name>" and "Delete_<name>". Their `text` is the columns both the
// insert and the update write, after the columns only the insert writes and a "|" when there are
// such ("OwnerId | Description Notes").
//
// An update's processors write it field by field (vex/data/field_update.h): only the columns a
// change alters, while the row still holds in them what its user read and has not been deleted
// (record_kinds.h). A column given by an expression must then take no parameter but its own field
// (":Field"). A record kept in several tables, or in one of several, is written by kUpdateTables
// into each table that takes a change, or into none.
enum class CommandPattern {
  kInsert,        // INSERT of the columns, answering the new identity through "RETURNING Id"
  kUpdate,        // UPDATE of the columns for the row "<key> = :OLD_<key>"
  kUpdateTables,  // an UPDATE of each of `tables`, in order
  kArchive,       // marks the row "<key> = :OLD_<key>" archived now
  kDelete,        // deletes the row "<key> = :OLD_<key>"
  kStatement,
  kEditArchive,  // insert, update and kArchive
  kEditDelete,   // insert, update and kDelete
};

// One table of a kUpdateTables command: its columns as kUpdate takes them from `text`, of the row
// whose `key` column holds the old value of the field `key_field` (empty: the key's own name),
// for the changes whose old `kind_field` names the table's `kind` (none: every change).
struct TableUpdate {
  std::string_view target;
  std::string_view text;
  std::string_view key = "Id";
  std::string_view key_field = {};
  std::string_view kind_field = {};
  std::string_view kind = {};
};

// A command; `target` is the table it writes (of kUpdateTables, the table or view its records are
// named by).
struct CommandRow {
  std::string_view name;
  CommandPattern pattern;
  std::string_view target;
  std::string_view text;
  // Of an update: columns whose stored value a client need not have read (its processors'
  // dataset shows another one, or the server changes it as it answers the read), so that the old
  // value a change carries is no sign of another user's change; written when changed, never
  // compared.
  std::string_view uncompared = {};
  std::string_view key = "Id";
  std::span<const TableUpdate> tables = {};  // of kUpdateTables; `text` stays empty
};

// The commands of a row (three for the kEdit patterns); raises data::SchemaError for a column
// token that does not read.
std::vector<data::CommandDef> CommandDefs(const CommandRow& command);

}  // namespace vex::service
