/*
 * Holds the named datasets and commands of a schema, each stored with its SQL already parsed for
 * named parameters, and runs them on a Connection. Add methods refuse a name already present,
 * compared without case; Find methods return null for an unknown name, while Require and Get
 * methods throw SchemaError. Running a dataset reads all rows through ReadRows, and running a
 * command reads its first result row into a CommandResult. Free functions run ad-hoc SQL the same
 * way and check given texts and numbers against field lengths and numeric column bounds before a
 * write.
 */
#include "vex/data/schema.h"

#include "numeric_columns.h"
#include "vex/data/names.h"
#include "vex/data/result_reader.h"
#include "vex/lib/text.h"

namespace vex::data {

namespace {

// A linear search returning the first entry, in the order added, whose name matches without case.
template <typename Entry>
const Entry* FindByName(const std::vector<Entry>& entries, std::string_view name) {
  for (const Entry& entry : entries) {
    if (EqualsIgnoringCase(entry.def.name, name)) return &entry;
  }
  return nullptr;
}

// Out values keep the column text; the identity is read as a 64-bit integer.
CommandResult ReadCommandResult(const QueryResult& result) {
  CommandResult answer;
  answer.affected_rows = result.AffectedRows();
  // With no rows only the affected count is filled; otherwise only the first row is read, each
  // column becoming an out value under its name, and a null cell an empty Value.
  if (result.RowCount() == 0) return answer;
  for (int c = 0; c < result.ColumnCount(); ++c) {
    if (result.IsNull(0, c)) {
      answer.out.Set(result.ColumnName(c), Value());
    } else {
      answer.out.Set(result.ColumnName(c), std::string(result.Text(0, c)));
    }
  }
  // The identity comes from a column found under the name Id and is parsed as a 64-bit integer, so
  // a non-numeric Id throws DataError.
  if (auto id = result.FindColumn("Id"); id && !result.IsNull(0, *id)) {
    answer.identity = ParseCell(result.Text(0, *id), FieldType::kInt64);
  }
  return answer;
}

}  // namespace

// The duplicate check and the parse both run before the push, so a failure of either leaves the
// schema unchanged.
void Schema::AddDataset(DatasetDef dataset) {
  if (FindDataset(dataset.name) != nullptr) throw SchemaError("Dataset \"" + dataset.name + "\" is defined twice");
  ParsedSql parsed = ParseNamedParameters(dataset.sql);
  datasets_.push_back({std::move(dataset), std::move(parsed)});
}

void Schema::AddCommand(CommandDef command) {
  if (FindCommand(command.name) != nullptr) throw SchemaError("Command \"" + command.name + "\" is defined twice");
  ParsedSql parsed = ParseNamedParameters(command.sql);
  commands_.push_back({std::move(command), std::move(parsed)});
}

const Schema::DatasetEntry* Schema::FindDataset(std::string_view name) const {
  return FindByName(datasets_, name);
}

const Schema::CommandEntry* Schema::FindCommand(std::string_view name) const {
  return FindByName(commands_, name);
}

const Schema::DatasetEntry& Schema::RequireDataset(std::string_view name) const {
  if (const DatasetEntry* entry = FindDataset(name)) return *entry;
  throw SchemaError("Unknown dataset " + lib::Quoted(name));
}

const Schema::CommandEntry& Schema::RequireCommand(std::string_view name) const {
  if (const CommandEntry* entry = FindCommand(name)) return *entry;
  throw SchemaError("Unknown command " + lib::Quoted(name));
}

const DatasetDef& Schema::GetDataset(std::string_view name) const { return RequireDataset(name).def; }
const CommandDef& Schema::GetCommand(std::string_view name) const { return RequireCommand(name).def; }
const ParsedSql& Schema::ParsedCommand(std::string_view name) const { return RequireCommand(name).parsed; }

Dataset Schema::OpenDataset(Connection& connection, std::string_view name,
                            const NamedValues& params) const {
  const DatasetEntry& entry = RequireDataset(name);
  const QueryResult result = connection.Execute(entry.parsed, params);
  // The last member is false here and true in DatasetSchema, which returns the fields with no
  // rows.
  return Dataset{entry.def.name, entry.def.fields, ReadRows(result, entry.def.fields), false};
}

Dataset Schema::DatasetSchema(std::string_view name) const {
  const DatasetDef& def = GetDataset(name);
  return Dataset{def.name, def.fields, {}, true};
}

CommandResult Schema::RunCommand(Connection& connection, std::string_view name,
                                 const NamedValues& params) const {
  return RunStatement(connection, RequireCommand(name).parsed, params);
}

// Results are appended in the order the callback is called; the parameter set index it passes is
// ignored.
std::vector<CommandResult> Schema::RunCommandEach(Connection& connection, std::string_view name,
                                                  const std::vector<NamedValues>& params) const {
  std::vector<CommandResult> results;
  RunStatementEach(connection, RequireCommand(name).parsed, params,
                   [&](std::size_t, CommandResult result) { results.push_back(std::move(result)); });
  return results;
}

// Each given field is found by name through FieldIndex; the first non-empty refusal from
// TooLongText is thrown as DataError, so later texts are not checked.
void RefuseTooLong(const DatasetDef& dataset, std::initializer_list<FieldText> texts) {
  for (const FieldText& given : texts) {
    std::string refusal = TooLongText(dataset.fields[FieldIndex(dataset.fields, given.field, dataset.name)], given.text);
    if (!refusal.empty()) throw DataError(std::move(refusal));
  }
}

// Reads the numeric columns of the dataset's target table through the connection; a field with no
// numeric column is skipped.
void RefuseBeyondColumns(Connection& connection, const DatasetDef& dataset,
                         std::initializer_list<FieldNumber> numbers) {
  NumericColumns columns(connection, dataset.target_table);
  for (const FieldNumber& given : numbers) {
    const std::string& field = dataset.fields[FieldIndex(dataset.fields, given.field, dataset.name)].name;
    const std::optional<NumericColumn> column = columns.Find(field);
    if (!column) continue;
    std::string refusal = BeyondColumn(field, *column, given.value);
    if (!refusal.empty()) throw DataError(std::move(refusal));
  }
}

// Parses the SQL on every call, unlike datasets added to a Schema; the given fields decide which
// result columns are read and as which types.
Dataset OpenQuery(Connection& connection, std::string_view sql, const NamedValues& params,
                  std::string name, Fields fields) {
  const QueryResult result = connection.Execute(ParseNamedParameters(sql), params);
  std::vector<Row> rows = ReadRows(result, fields);
  return Dataset{std::move(name), std::move(fields), std::move(rows), false};
}

CommandResult RunStatement(Connection& connection, const ParsedSql& sql, const NamedValues& params) {
  return ReadCommandResult(connection.Execute(sql, params));
}

// Each answer is converted as it arrives and passed on with the index of its parameter set.
void RunStatementEach(Connection& connection, const ParsedSql& sql, const std::vector<NamedValues>& params,
                      const std::function<void(std::size_t set, CommandResult result)>& answered) {
  connection.ExecuteEach(sql, params,
                         [&](std::size_t set, QueryResult answer) { answered(set, ReadCommandResult(answer)); });
}

}  // namespace vex::data
