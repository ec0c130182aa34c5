// The business-processor engine: applies the changes of client deltas to the database, change
// by change in delta order, through the named commands of the schema (or statements generated
// from the dataset's target table and fields where a command is missing; an update command with a
// field update is applied field by field, see field_update.h), with before- and after-change
// handlers and statement suppliers that the service areas register by name.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "vex/data/connection.h"
#include "vex/data/dataset.h"
#include "vex/data/new_id_map.h"
#include "vex/data/schema.h"

namespace vex::data {

// The state of one service call that applies deltas.
struct ApplyCall {
  NewIdMap ids;
  Value last_identity;  // of the last row an insert created
  // The caller's own state of the call, for its handlers (std::any_cast to the pointer type it
  // set); the engine never looks at it.
  std::any owner;
};

struct ProcessorDef;

// What a handler sees of the change being applied, and may do to it.
class ChangeContext {
 public:
  ChangeContext(Connection& connection, ApplyCall& call, const ProcessorDef& processor,
                const Delta& delta, Change& change, std::string target_table, std::string key_field);

  ChangeKind Kind() const { return change_.kind; }
  const Change& GetChange() const { return change_; }
  const Delta& GetDelta() const { return delta_; }
  const ProcessorDef& Processor() const { return processor_; }
  const std::string& TargetTable() const { return target_table_; }
  Connection& Db() { return connection_; }
  ApplyCall& Call() { return call_; }

  // Values by field name (without regard to case); DataError for a field the delta lacks.
  const Value& OldValue(std::string_view field) const;
  const Value& NewValue(std::string_view field) const;
  void SetNewValue(std::string_view field, Value value);

  // Before a change: the change is not applied and comes back failed with the message.
  void Refuse(std::string message);
  bool IsRefused() const { return refused_; }
  // After a change: the change is left out of the processed delta.
  void MarkRemovable() { removable_ = true; }
  bool IsRemovable() const { return removable_; }
  // After a change: the change goes back with this message, its status as the engine set it.
  void SetMessage(std::string message) { change_.message = std::move(message); }

  // The key's new value as the change arrived (the client's id of a new row), and the identity
  // the insert's statement answered (null otherwise).
  const Value& ClientId() const { return client_id_; }
  const Value& NewIdentity() const { return new_identity_; }
  void SetNewIdentity(Value identity) { new_identity_ = std::move(identity); }
  // Records (target table, client id, new identity) in the call's new-id map.
  void RecordNewId();
  // On an insert, replaces the field's new value by the id the call's map holds for it.
  void MapDeltaId(std::string_view field, std::string_view table);

 private:
  Connection& connection_;
  ApplyCall& call_;
  const ProcessorDef& processor_;
  const Delta& delta_;
  Change& change_;
  std::string target_table_;
  Value client_id_;
  Value new_identity_;
  bool refused_ = false;
  bool removable_ = false;
};

using ChangeHandler = std::function<void(ChangeContext&)>;
// Supplies the statement of a change (named parameters as in commands); empty text means
// the usual command or generated statement.
using StatementHandler = std::function<std::string(ChangeContext&)>;

class HandlerRegistry {
 public:
  void AddBeforeChange(std::string name, ChangeHandler handler);
  void AddAfterChange(std::string name, ChangeHandler handler);
  void AddStatement(std::string name, StatementHandler handler);
  // Raise SchemaError for a name that was not registered.
  const ChangeHandler& BeforeChange(std::string_view name) const;
  const ChangeHandler& AfterChange(std::string_view name) const;
  const StatementHandler& Statement(std::string_view name) const;

 private:
  std::vector<std::pair<std::string, ChangeHandler>> before_, after_;
  std::vector<std::pair<std::string, StatementHandler>> statements_;
};

struct ProcessorOptions {
  bool generate_insert = true;
  bool generate_update = true;
  bool generate_delete = true;
  bool refresh_after_insert = true;
  bool refresh_after_update = true;
};

struct ProcessorDef {
  std::string name = {};
  std::string dataset = {};  // the delta it takes
  std::string insert_command = {}, update_command = {}, delete_command = {};  // empty: none
  std::string before_change = {}, after_change = {}, statement = {};          // handler names
  ProcessorOptions options = {};
};

class BusinessProcessors {
 public:
  BusinessProcessors(const Schema& schema, const HandlerRegistry& handlers);

  // Processors are searched in the order they were added. Raises SchemaError for an unknown
  // dataset, command or handler name.
  void Add(ProcessorDef processor);
  // The first processor that takes deltas of that name, or null.
  const ProcessorDef* FindFor(std::string_view delta_name) const;
  // The processor of that name, or null.
  const ProcessorDef* Named(std::string_view processor_name) const;
  // The target table of the delete command, else the insert's, else the update's, else the
  // dataset's.
  std::string TargetTable(const ProcessorDef& processor) const;

  // Applies the delta's changes in order within the caller's transaction and answers the
  // processed delta: every change with its status and message, less the removable ones. A change
  // that writes a text longer than the dataset declares its field fails naming the field.
  // Statement errors are raised, and so is a value that does not fit the type its field is
  // declared with (a blob for a string, a non-finite number for a double or a date-time).
  Delta Process(Connection& connection, const ProcessorDef& processor, const Delta& delta,
                ApplyCall& call) const;

  // Every delta to its processor, in stream order, in one transaction that a deadlock or a
  // serialization failure runs again from the start. Raises DataError "Cannot find a business
  // processor for delta "<name>"" before anything runs; any other error rolls the whole call back.
  std::vector<Delta> Apply(Connection& connection, const std::vector<Delta>& deltas, ApplyCall& call) const;
  // As Apply, with deltas[i] going to processors[i] (both the same length): for an operation
  // that hands a delta to another processor than the first one that takes its name.
  std::vector<Delta> Apply(Connection& connection, const std::vector<const ProcessorDef*>& processors,
                           const std::vector<Delta>& deltas, ApplyCall& call) const;

 private:
  // Runs the change's statement: "" when it was applied, else why it was not, nothing written.
  std::string WriteChange(Connection& connection, const ProcessorDef& processor, ChangeContext& context,
                          const Change& arrived, const std::string& table, const Fields& dataset_fields) const;

  const Schema& schema_;
  const HandlerRegistry& handlers_;
  std::vector<ProcessorDef> processors_;
};

}  // namespace vex::data
