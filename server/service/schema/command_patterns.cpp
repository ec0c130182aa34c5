/*
 * Turns a CommandRow into the platform's command definitions: a SQL statement built from the row's
 * pattern and column tokens and, for updates, the field-by-field description the processors write
 * with. ReadColumns splits the tokens into column and value pairs that both the SQL builders and
 * FieldUpdateOf read, so the statement and its field updates name the same columns in the same
 * order. CommandDefs expands a kEdit row into three rows and passes each, like any other row, to
 * Def.
 */
#include <vector>

#include "server/service/schema/record_kinds.h"
#include "server/service/schema/schema_tables.h"
#include "vex/data/names.h"
#include "vex/data/schema.h"

namespace vex::service {

namespace {

struct Assignment {
  std::string column;
  std::string value;
};

// Tokens split at single blanks and empty ones are skipped, so repeated blanks do no harm; only
// the column is checked and a value after '=' is taken verbatim. Example: "OwnerId
// Stamp=LOCALTIMESTAMP" gives OwnerId = :OwnerId and Stamp = LOCALTIMESTAMP.
std::vector<Assignment> ReadColumns(std::string_view text) {
  std::vector<Assignment> columns;
  while (!text.empty()) {
    const std::size_t end = text.find(' ');
    const std::string_view token = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (token.empty()) continue;
    const std::size_t equals = token.find('=');
    const std::string_view column = token.substr(0, equals);
    if (!data::IsPlainIdentifier(column)) {
      throw data::SchemaError("Cannot read the column \"" + std::string(token) + "\"");
    }
    const std::string value =
        equals == std::string_view::npos ? ":" + std::string(column) : std::string(token.substr(equals + 1));
    columns.push_back({std::string(column), value});
  }
  return columns;
}

std::string Joined(const std::vector<Assignment>& columns, std::string (*part)(const Assignment&)) {
  std::string text;
  for (const Assignment& column : columns) text += (text.empty() ? "" : ", ") + part(column);
  return text;
}

// The list is read again on each call and compared without regard to case, so an uncompared
// "notes" matches the column Notes.
bool NamesColumn(std::string_view columns, std::string_view column) {
  for (const Assignment& listed : ReadColumns(columns)) {
    if (data::EqualsIgnoringCase(listed.column, column)) return true;
  }
  return false;
}

// The field an assignment's value names alone (":Field"), else "".
std::string FieldOf(const Assignment& assignment) {
  const std::string_view value = assignment.value;
  if (value.size() < 2 || value[0] != ':' || !data::IsPlainIdentifier(value.substr(1))) return "";
  return std::string(value.substr(1));
}

void CheckIdentifier(std::string_view name, std::string_view what) {
  if (!data::IsPlainIdentifier(name)) {
    throw data::SchemaError("Cannot read the " + std::string(what) + " \"" + std::string(name) + "\"");
  }
}

std::string KeyField(const TableUpdate& table) {
  return std::string(table.key_field.empty() ? table.key : table.key_field);
}

// The key and the key field are checked because UpdateSql writes them into the statement text as
// "<key> = :OLD_<key field>".
data::FieldUpdate FieldUpdateOf(std::string_view command, const TableUpdate& table, std::string_view uncompared) {
  CheckIdentifier(table.key, "key");
  CheckIdentifier(KeyField(table), "key");
  data::FieldUpdate update;
  update.table = table.target;
  update.key_column = table.key;
  update.key_field = KeyField(table);
  for (const Assignment& assignment : ReadColumns(table.text)) {
    const std::string field = FieldOf(assignment);
    // A value that uses a parameter must be that parameter alone: "Total=2*:Price" is refused
    // here, while a value with no ':' such as LOCALTIMESTAMP becomes an expression written as it
    // stands.
    if (field.empty() && assignment.value.find(':') != std::string::npos) {
      throw data::SchemaError("The update \"" + std::string(command) + "\" cannot write \"" + assignment.column +
                              "\" field by field");
    }
    update.columns.push_back({.column = assignment.column,
                              .field = field,
                              .expression = field.empty() ? assignment.value : "",
                              .compared = !NamesColumn(uncompared, assignment.column)});
  }
  // Only a table among the record kinds sets live, such as the archived test of qmUsers.
  if (const RecordKind* kind = FindRecordKind(table.target)) update.live = kind->live;
  update.record = ThisRecord(table.target);
  if (!table.kind_field.empty()) {
    CheckIdentifier(table.kind_field, "kind field");
    update.kind_field = table.kind_field;
    update.kind = table.kind;
  }
  return update;
}

// The table a kUpdate row writes.
TableUpdate TableOf(const CommandRow& command) { return {command.target, command.text, command.key}; }

// Example: target qmUsers, text "FileAs Notes", key Id give "UPDATE qmUsers SET FileAs = :FileAs,
// Notes = :Notes WHERE Id = :OLD_Id".
std::string UpdateSql(const TableUpdate& table) {
  std::string sql = "UPDATE " + std::string(table.target) + " SET " +
                    Joined(ReadColumns(table.text), [](const Assignment& a) { return a.column + " = " + a.value; }) +
                    " WHERE " + std::string(table.key) + " = :OLD_" + KeyField(table);
  if (!table.kind_field.empty()) {
    // The old kind is cast to text so that it meets the quoted kind whatever the column's type.
    sql += " AND CAST(:OLD_" + std::string(table.kind_field) + " AS text) = " + data::QuoteLiteral(table.kind);
  }
  return sql;
}

// Each table's update but the last in a WITH clause of the last one's.
std::string TablesSql(std::span<const TableUpdate> tables) {
  if (tables.empty()) throw data::SchemaError("An update of tables names no table");
  std::string with;
  for (std::size_t i = 0; i + 1 < tables.size(); ++i) {
    with += (with.empty() ? "WITH " : ", ") + ("t" + std::to_string(i) + " AS (" + UpdateSql(tables[i]) + ")");
  }
  return (with.empty() ? "" : with + " ") + UpdateSql(tables.back());
}

std::string CommandSql(const CommandRow& command) {
  const std::string table(command.target);
  // The key serves as both column and parameter name: key Id gives " WHERE Id = :OLD_Id".
  const std::string row = " WHERE " + std::string(command.key) + " = :OLD_" + std::string(command.key);
  switch (command.pattern) {
    case CommandPattern::kInsert: {
      const std::vector<Assignment> columns = ReadColumns(command.text);
      return "INSERT INTO " + table + " (" + Joined(columns, [](const Assignment& a) { return a.column; }) +
             ") VALUES (" + Joined(columns, [](const Assignment& a) { return a.value; }) + ") RETURNING Id";
    }
    case CommandPattern::kUpdate:
      return UpdateSql(TableOf(command));
    case CommandPattern::kUpdateTables:
      return TablesSql(command.tables);
    case CommandPattern::kArchive:
      return "UPDATE " + table + " SET IsArchived = 1, ArchivedDate = LOCALTIMESTAMP" + row;
    case CommandPattern::kDelete:
      return "DELETE FROM " + table + row;
    // kStatement's text is the whole statement; the kEdit patterns reach this only through Def,
    // which CommandDefs never calls with them.
    case CommandPattern::kStatement:
    case CommandPattern::kEditArchive:
    case CommandPattern::kEditDelete:
      break;
  }
  return std::string(command.text);
}

// The command of a row whose pattern is neither kEditArchive nor kEditDelete.
data::CommandDef Def(const CommandRow& command) {
  CheckIdentifier(command.key, "key");
  data::CommandDef def{std::string(command.name), CommandSql(command), std::string(command.target)};
  if (command.pattern == CommandPattern::kUpdate) {
    // kUpdate compares all but the row's uncompared columns; kUpdateTables below passes none, so
    // it compares every column.
    def.field_updates.push_back(FieldUpdateOf(command.name, TableOf(command), command.uncompared));
  }
  if (command.pattern == CommandPattern::kUpdateTables) {
    for (const TableUpdate& table : command.tables) def.field_updates.push_back(FieldUpdateOf(command.name, table, {}));
    // A record named by a kind of its own (a user) is so named whichever table refuses a change.
    if (FindRecordKind(command.target) != nullptr) {
      for (data::FieldUpdate& update : def.field_updates) update.record = ThisRecord(command.target);
    }
  }
  return def;
}

}  // namespace

// Example: name Notes, text "OwnerId | Description Notes": the insert gets "OwnerId   Description
// Notes" and the update " Description Notes", the extra blanks dropped by ReadColumns; without a
// '|' both take the whole text. Only the first '|' is replaced.
std::vector<data::CommandDef> CommandDefs(const CommandRow& command) {
  if (command.pattern != CommandPattern::kEditArchive && command.pattern != CommandPattern::kEditDelete) {
    return {Def(command)};
  }
  const std::string name(command.name);
  const std::size_t bar = command.text.find('|');
  const std::string_view shared = bar == std::string_view::npos ? command.text : command.text.substr(bar + 1);
  std::string inserted(command.text);
  if (bar != std::string_view::npos) inserted[bar] = ' ';
  const CommandPattern removal =
      command.pattern == CommandPattern::kEditArchive ? CommandPattern::kArchive : CommandPattern::kDelete;
  const std::string insert = "Insert_" + name, update = "Update_" + name, remove = "Delete_" + name;
  // These rows view the local strings, which live through each Def call; the removal row needs no
  // text, since kArchive and kDelete build their statement from target and key.
  return {Def({insert, CommandPattern::kInsert, command.target, inserted, {}, command.key}),
          Def({update, CommandPattern::kUpdate, command.target, shared, command.uncompared, command.key}),
          Def({remove, removal, command.target, "", {}, command.key})};
}

}  // namespace vex::service
