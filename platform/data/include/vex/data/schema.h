// The schema registry: named datasets (a SELECT with named parameters, the target table and the
// field definitions the rows travel with) and named commands (a change statement with named
// parameters; an insert answers its new identity through "RETURNING Id"). Names are compared
// without regard to case; an unknown name raises SchemaError.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "vex/data/connection.h"
#include "vex/data/dataset.h"
#include "vex/data/errors.h"
#include "vex/data/field_update.h"
#include "vex/data/named_params.h"
#include "vex/data/paged_select.h"

namespace vex::data {

class SchemaError : public DataError {
 public:
  using DataError::DataError;
};

struct DatasetDef {
  std::string name;
  std::string sql;
  std::string target_table;
  Fields fields;
  // Columns of the statement after the fields, each ordering a field as an index can.
  std::vector<OrderKey> order_keys = {};
};

struct CommandDef {
  std::string name;
  std::string sql;
  std::string target_table;
  // An update the business processors apply field by field, into each of these tables that takes
  // the change (`sql` then writes every column and serves those who run the command by itself);
  // none: the command's statement.
  std::vector<FieldUpdate> field_updates = {};
};

// What a command answered: rows affected and, when it returned a row, that row's columns by
// name (the out parameters); `identity` is its "Id" column, null when there is none.
struct CommandResult {
  std::int64_t affected_rows = 0;
  NamedValues out;
  Value identity;
};

class Schema {
 public:
  // Raise SchemaError for a name that is already registered.
  void AddDataset(DatasetDef dataset);
  void AddCommand(CommandDef command);

  const DatasetDef& GetDataset(std::string_view name) const;
  const CommandDef& GetCommand(std::string_view name) const;
  bool HasDataset(std::string_view name) const { return FindDataset(name) != nullptr; }

  // The dataset's statement run with the parameter values, its rows read into its fields.
  Dataset OpenDataset(Connection& connection, std::string_view name,
                      const NamedValues& params = {}) const;
  // The dataset's field definitions without rows, as the schema request answers.
  Dataset DatasetSchema(std::string_view name) const;
  CommandResult RunCommand(Connection& connection, std::string_view name,
                           const NamedValues& params) const;
  // The command once for each set of values, all in one round trip (Connection::ExecuteEach).
  std::vector<CommandResult> RunCommandEach(Connection& connection, std::string_view name,
                                            const std::vector<NamedValues>& params) const;

  // The parsed statement of a command, for callers that bind values themselves.
  const ParsedSql& ParsedCommand(std::string_view name) const;

 private:
  struct DatasetEntry {
    DatasetDef def;
    ParsedSql parsed;
  };
  struct CommandEntry {
    CommandDef def;
    ParsedSql parsed;
  };
  const DatasetEntry* FindDataset(std::string_view name) const;
  const CommandEntry* FindCommand(std::string_view name) const;
  const DatasetEntry& RequireDataset(std::string_view name) const;
  const CommandEntry& RequireCommand(std::string_view name) const;

  std::vector<DatasetEntry> datasets_;
  std::vector<CommandEntry> commands_;
};

// A caller's texts for fields of the dataset, as an operation that is no delta takes them: raises
// DataError with the TooLongText of the first that does not fit, so that nothing is written.
struct FieldText {
  std::string_view field;
  std::string_view text;
};
void RefuseTooLong(const DatasetDef& dataset, std::initializer_list<FieldText> texts);
// The same for a caller's numbers: raises DataError, in the sentence a delta's change gets, for the
// first that the column of its field in the dataset's table cannot hold.
struct FieldNumber {
  std::string_view field;
  Value value;
};
void RefuseBeyondColumns(Connection& connection, const DatasetDef& dataset, std::initializer_list<FieldNumber> numbers);

// Runs any SELECT (named parameters allowed) and reads its rows into the given fields, under
// the given dataset name: the wrapped and paged statements built from a dataset's text.
Dataset OpenQuery(Connection& connection, std::string_view sql, const NamedValues& params,
                  std::string name, Fields fields);

// Runs a change statement and reads what it returned, as RunCommand does.
CommandResult RunStatement(Connection& connection, const ParsedSql& sql, const NamedValues& params);
// The same once for each set of values, all in one round trip; `answered` takes each result as
// it arrives (Connection::ExecuteEach).
void RunStatementEach(Connection& connection, const ParsedSql& sql, const std::vector<NamedValues>& params,
                      const std::function<void(std::size_t set, CommandResult result)>& answered);

}  // namespace vex::data
