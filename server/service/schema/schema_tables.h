// The rows the service schema is declared from: each area's tables are static arrays of plain
// data (in the area's folder) that AddDatasets and AddCommands hand to the platform's schema.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vex::service {

// A dataset: its statement (named parameters ":Name"), the table its rows are written back to
// (empty when none) and its fields in the statement's column order (see field_list.h).
struct DatasetRow {
  std::string_view name;
  std::string_view target;
  std::string_view fields;
  std::string_view sql;
};

// How a command's statement is written. The patterns take `text` as the columns they write,
// separated by blanks: "Name" is set from the parameter :Name, "Column=expression" from the
// expression. kStatement takes `text` as the whole statement.
enum class CommandPattern {
  kInsert,     // INSERT of the columns, answering the new identity through "RETURNING Id"
  kUpdate,     // UPDATE of the columns for the row "Id = :OLD_Id"
  kArchive,    // marks the row "Id = :OLD_Id" archived now
  kDelete,     // deletes the row "Id = :OLD_Id"
  kStatement,
};

// A command; `target` is the table it writes.
struct CommandRow {
  std::string_view name;
  CommandPattern pattern;
  std::string_view target;
  std::string_view text;
};

// The statement of a command row; raises data::SchemaError for a column token that does not read.
std::string CommandSql(const CommandRow& command);

}  // namespace vex::service
