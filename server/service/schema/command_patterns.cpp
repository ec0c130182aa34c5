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

data::FieldUpdate FieldUpdateOf(const CommandRow& command) {
  data::FieldUpdate update;
  update.table = command.target;
  update.key_column = update.key_field = command.key;
  for (const Assignment& assignment : ReadColumns(command.text)) {
    const std::string field = FieldOf(assignment);
    if (field.empty() && assignment.value.find(':') != std::string::npos) {
      throw data::SchemaError("The update \"" + std::string(command.name) + "\" cannot write \"" + assignment.column +
                              "\" field by field");
    }
    update.columns.push_back({.column = assignment.column,
                              .field = field,
                              .expression = field.empty() ? assignment.value : "",
                              .compared = !NamesColumn(command.uncompared, assignment.column)});
  }
  if (const RecordKind* kind = FindRecordKind(command.target)) update.live = kind->live;
  update.record = ThisRecord(command.target);
  return update;
}

std::string CommandSql(const CommandRow& command) {
  const std::string table(command.target);
  const std::string row = " WHERE " + std::string(command.key) + " = :OLD_" + std::string(command.key);
  switch (command.pattern) {
    case CommandPattern::kInsert: {
      const std::vector<Assignment> columns = ReadColumns(command.text);
      return "INSERT INTO " + table + " (" + Joined(columns, [](const Assignment& a) { return a.column; }) +
             ") VALUES (" + Joined(columns, [](const Assignment& a) { return a.value; }) + ") RETURNING Id";
    }
    case CommandPattern::kUpdate:
      return "UPDATE " + table + " SET " +
             Joined(ReadColumns(command.text), [](const Assignment& a) { return a.column + " = " + a.value; }) + row;
    case CommandPattern::kArchive:
      return "UPDATE " + table + " SET IsArchived = 1, ArchivedDate = LOCALTIMESTAMP" + row;
    case CommandPattern::kDelete:
      return "DELETE FROM " + table + row;
    case CommandPattern::kStatement:
    case CommandPattern::kEditArchive:
    case CommandPattern::kEditDelete:
      break;
  }
  return std::string(command.text);
}

// The command of a row whose pattern is neither kEditArchive nor kEditDelete.
data::CommandDef Def(const CommandRow& command) {
  if (!data::IsPlainIdentifier(command.key)) {
    throw data::SchemaError("Cannot read the key \"" + std::string(command.key) + "\"");
  }
  data::CommandDef def{std::string(command.name), CommandSql(command), std::string(command.target)};
  if (command.pattern == CommandPattern::kUpdate) def.field_update = FieldUpdateOf(command);
  return def;
}

}  // namespace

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
  return {Def({insert, CommandPattern::kInsert, command.target, inserted, {}, command.key}),
          Def({update, CommandPattern::kUpdate, command.target, shared, command.uncompared, command.key}),
          Def({remove, removal, command.target, "", {}, command.key})};
}

}  // namespace vex::service
