#include <vector>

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

std::string CommandSql(const CommandRow& command) {
  const std::string table(command.target);
  switch (command.pattern) {
    case CommandPattern::kInsert: {
      const std::vector<Assignment> columns = ReadColumns(command.text);
      return "INSERT INTO " + table + " (" + Joined(columns, [](const Assignment& a) { return a.column; }) +
             ") VALUES (" + Joined(columns, [](const Assignment& a) { return a.value; }) + ") RETURNING Id";
    }
    case CommandPattern::kUpdate:
      return "UPDATE " + table + " SET " +
             Joined(ReadColumns(command.text), [](const Assignment& a) { return a.column + " = " + a.value; }) +
             " WHERE Id = :OLD_Id";
    case CommandPattern::kArchive:
      return "UPDATE " + table + " SET IsArchived = 1, ArchivedDate = LOCALTIMESTAMP WHERE Id = :OLD_Id";
    case CommandPattern::kDelete:
      return "DELETE FROM " + table + " WHERE Id = :OLD_Id";
    case CommandPattern::kStatement:
    case CommandPattern::kEditArchive:
    case CommandPattern::kEditDelete:
      break;
  }
  return std::string(command.text);
}

data::CommandDef Def(std::string name, CommandPattern pattern, std::string_view target, std::string_view columns) {
  return {std::move(name), CommandSql({{}, pattern, target, columns}), std::string(target)};
}

}  // namespace

std::vector<data::CommandDef> CommandDefs(const CommandRow& command) {
  const std::string name(command.name);
  if (command.pattern != CommandPattern::kEditArchive && command.pattern != CommandPattern::kEditDelete) {
    return {Def(name, command.pattern, command.target, command.text)};
  }
  const std::size_t bar = command.text.find('|');
  const std::string_view shared = bar == std::string_view::npos ? command.text : command.text.substr(bar + 1);
  std::string inserted(command.text);
  if (bar != std::string_view::npos) inserted[bar] = ' ';
  const CommandPattern removal =
      command.pattern == CommandPattern::kEditArchive ? CommandPattern::kArchive : CommandPattern::kDelete;
  return {Def("Insert_" + name, CommandPattern::kInsert, command.target, inserted),
          Def("Update_" + name, CommandPattern::kUpdate, command.target, shared),
          Def("Delete_" + name, removal, command.target, "")};
}

}  // namespace vex::service
