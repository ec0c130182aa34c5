/*
 * Applies client deltas to the database through registered processor definitions. Apply picks a
 * processor for each delta by its dataset name, then runs every delta in one transaction that is
 * retried as a whole. Process takes each change through a type check, the before-change handler,
 * the length and number refusals, the write and an optional read-back, then the after-change
 * handler. WriteChange chooses among a handler's statement, field updates, a schema command and a
 * generated statement. A refused or failed change comes back carrying its message, so the rest of
 * the call still applies; a raised error rolls back the whole call.
 */
#include "generated_statements.h"
#include "numeric_columns.h"
#include "vex/data/business_processor.h"
#include "vex/data/names.h"
#include "vex/data/result_reader.h"
#include "vex/data/transaction.h"
#include "vex/lib/text.h"

namespace vex::data {

namespace {

// The schema command named for the change's kind, empty when the processor names none; a kind
// value outside the listed cases falls through to the delete command.
const std::string& CommandFor(const ProcessorDef& processor, ChangeKind kind) {
  switch (kind) {
    case ChangeKind::kInsert: return processor.insert_command;
    case ChangeKind::kUpdate: return processor.update_command;
    case ChangeKind::kDelete: break;
  }
  return processor.delete_command;
}

// The same choice as CommandFor, made over the options that allow a generated statement.
bool MayGenerate(const ProcessorOptions& options, ChangeKind kind) {
  switch (kind) {
    case ChangeKind::kInsert: return options.generate_insert;
    case ChangeKind::kUpdate: return options.generate_update;
    case ChangeKind::kDelete: break;
  }
  return options.generate_delete;
}

// The first field flagged as key, else the name "Id", which need not be among the fields.
std::string KeyField(const Fields& fields) {
  for (const FieldDef& field : fields) {
    if (field.IsKey()) return field.name;
  }
  return "Id";
}

// "OLD_x" takes the old value of field x, any other parameter the new value of its field.
NamedValues ChangeParameters(const ParsedSql& sql, const ChangeContext& change) {
  NamedValues values;
  for (const std::string& name : sql.params) {
    // The prefix matches in any case and needs at least one character after it: "old_Price" reads
    // the old Price, while a parameter named just "OLD_" reads the new value of a field "OLD_".
    const bool old = name.size() > 4 && EqualsIgnoringCase(std::string_view(name).substr(0, 4), "OLD_");
    values.Set(name, old ? change.OldValue(std::string_view(name).substr(4)) : change.NewValue(name));
  }
  return values;
}

// The type each field of the delta is declared with: the schema dataset's, or the delta's own
// for a field the dataset lacks.
std::vector<FieldType> DeclaredTypes(const Fields& dataset_fields, const Delta& delta) {
  std::vector<FieldType> types;
  for (const FieldDef& field : delta.fields) {
    const auto index = FindField(dataset_fields, field.name);
    // The result stays index for index with delta.fields, which CheckValueTypes relies on when it
    // names delta.fields[f].
    types.push_back(index ? dataset_fields[*index].type : field.type);
  }
  return types;
}

// A value that does not fit its field's declared type would reach the database converted (a
// blob as hex text, a NaN as a number); the call fails instead, naming the field.
void CheckValueTypes(const Delta& delta, const std::vector<FieldType>& types, const Change& change) {
  // Both rows are checked, each only as far as both it and the types reach; since null fits every
  // type, empty old values of an insert pass. A misfit raises, which fails the whole call rather
  // than the change.
  for (const Row* row : {&change.old_values, &change.new_values}) {
    for (std::size_t f = 0; f < row->size() && f < types.size(); ++f) {
      if ((*row)[f].Fits(types[f])) continue;
      throw DataError("Value " + DescribeValue((*row)[f]) + " does not fit the " +
                      std::string(FieldTypeName(types[f])) + " field \"" + delta.fields[f].name + "\" of \"" +
                      delta.name + "\"");
    }
  }
}

// A text longer than its field is declared to hold would fail the whole call in the database, which
// names no column: the change alone is refused, naming the field. Only the values the change
// writes anew are looked at, against the size the schema's dataset gives them.
std::string TooLongValue(const Fields& dataset_fields, const Delta& delta, const Change& change) {
  // A delete writes no new values.
  if (change.kind == ChangeKind::kDelete) return {};
  for (std::size_t f = 0; f < delta.fields.size() && f < change.new_values.size(); ++f) {
    const Value& value = change.new_values[f];
    if (!value.Holds<std::string>()) continue;
    // An update that leaves a text as it arrived is not measured, so only edited or inserted texts
    // can be refused.
    if (change.kind == ChangeKind::kUpdate && f < change.old_values.size() && value == change.old_values[f]) continue;
    const auto index = FindField(dataset_fields, delta.fields[f].name);
    // A field the dataset lacks has no declared size to check against.
    if (!index) continue;
    // The first refusal found is returned; later fields are not looked at.
    if (std::string refusal = TooLongText(dataset_fields[*index], value.AsString()); !refusal.empty()) return refusal;
  }
  return {};
}

// A number its column cannot hold would fail the whole call in the database, which names no column:
// the change alone is refused, naming the field. The column is the target table's of the field's
// name; only the numbers the change writes anew are looked at.
std::string NumberBeyondItsColumn(Connection& connection, const std::string& table, const Delta& delta,
                                  const Change& change) {
  // With no target table there is no column to look up.
  if (change.kind == ChangeKind::kDelete || table.empty()) return {};
  std::optional<NumericColumns> numeric;
  for (std::size_t f = 0; f < delta.fields.size() && f < change.new_values.size(); ++f) {
    const Value& value = change.new_values[f];
    if (!value.Holds<double>() && !value.IsInteger()) continue;
    if (change.kind == ChangeKind::kUpdate && f < change.old_values.size() && value == change.old_values[f]) continue;
    // Built only when the first number needing a check turns up, then reused for the remaining
    // fields of this change.
    if (!numeric) numeric.emplace(connection, table);
    const std::optional<NumericColumn> column = numeric->Find(delta.fields[f].name);
    if (!column) continue;
    if (std::string refusal = BeyondColumn(delta.fields[f].name, *column, value); !refusal.empty()) return refusal;
  }
  return {};
}

// Reads the stored row back into the change's new values; fields without a column keep theirs.
void Refresh(ChangeContext& context, Change& change, const std::string& table, const Fields& dataset_fields) {
  // The key parameters are bound from the change as for any statement, then the key is replaced by
  // the new identity when the insert produced one, so a row whose key the database assigned is
  // found by that key.
  const ParsedSql sql = ParseNamedParameters(RefreshStatement(table, dataset_fields));
  NamedValues key = ChangeParameters(sql, context);
  if (!context.NewIdentity().IsNull()) key.Set(KeyField(dataset_fields), context.NewIdentity());
  const QueryResult result = context.Db().Execute(sql, key);
  // With no row found the change keeps the values it was written with.
  if (result.RowCount() == 0) return;
  const Fields& fields = context.GetDelta().fields;
  for (std::size_t f = 0; f < fields.size(); ++f) {
    if (auto column = result.FindColumn(fields[f].name)) {
      // Each cell is parsed into the type of the delta's field, not the column's; the first result
      // row is the only one read.
      change.new_values[f] = result.IsNull(0, *column) ? Value() : ParseCell(result.Text(0, *column), fields[f].type);
    }
  }
}

}  // namespace

BusinessProcessors::BusinessProcessors(const Schema& schema, const HandlerRegistry& handlers)
    : schema_(schema), handlers_(handlers) {}

// Each lookup's result is discarded: they are made for their checks, and the processor is stored
// only after all of them return.
void BusinessProcessors::Add(ProcessorDef processor) {
  schema_.GetDataset(processor.dataset);
  for (const std::string* command : {&processor.insert_command, &processor.update_command, &processor.delete_command}) {
    if (!command->empty()) schema_.GetCommand(*command);
  }
  if (!processor.before_change.empty()) handlers_.BeforeChange(processor.before_change);
  if (!processor.after_change.empty()) handlers_.AfterChange(processor.after_change);
  if (!processor.statement.empty()) handlers_.Statement(processor.statement);
  processors_.push_back(std::move(processor));
}

// The first match in any case wins, so of two processors on one dataset the one added first is
// used.
const ProcessorDef* BusinessProcessors::FindFor(std::string_view delta_name) const {
  for (const ProcessorDef& processor : processors_) {
    if (EqualsIgnoringCase(processor.dataset, delta_name)) return &processor;
  }
  return nullptr;
}

const ProcessorDef* BusinessProcessors::Named(std::string_view processor_name) const {
  for (const ProcessorDef& processor : processors_) {
    if (EqualsIgnoringCase(processor.name, processor_name)) return &processor;
  }
  return nullptr;
}

// The first named command of delete, insert and update gives the table, whatever kind the change
// is; the dataset's table only serves when no command is named.
std::string BusinessProcessors::TargetTable(const ProcessorDef& processor) const {
  for (const std::string* command : {&processor.delete_command, &processor.insert_command, &processor.update_command}) {
    if (!command->empty()) return schema_.GetCommand(*command).target_table;
  }
  return schema_.GetDataset(processor.dataset).target_table;
}

// A handler's statement wins over everything; without one, an update with field updates goes
// through ApplyFieldUpdates, a named command runs as given, and a generated statement is made only
// when no command is named and the options allow it.
std::string BusinessProcessors::WriteChange(Connection& connection, const ProcessorDef& processor,
                                            ChangeContext& context, const Change& arrived, const std::string& table,
                                            const Fields& dataset_fields) const {
  const Change& change = context.GetChange();
  std::string supplied = processor.statement.empty() ? "" : handlers_.Statement(processor.statement)(context);
  const std::string& command = CommandFor(processor, change.kind);
  if (supplied.empty() && command.empty() && MayGenerate(processor.options, change.kind)) {
    supplied = GeneratedStatement(table, dataset_fields, context.GetDelta(), change);
  }
  // Nothing to run: the change counts as applied though nothing was written.
  if (supplied.empty() && command.empty()) return {};
  if (supplied.empty() && change.kind == ChangeKind::kUpdate) {
    const std::vector<FieldUpdate>& updates = schema_.GetCommand(command).field_updates;
    if (!updates.empty()) return ApplyFieldUpdates(connection, updates, context.GetDelta(), arrived, change);
  }
  const ParsedSql sql = !supplied.empty() ? ParseNamedParameters(supplied) : schema_.ParsedCommand(command);
  // Only a supplied text without parameters runs as a batch; a named command runs as one statement
  // even without parameters.
  if (sql.params.empty() && command.empty()) {
    connection.ExecuteBatch(sql.text);  // a supplied batch may hold several statements
    return {};
  }
  const CommandResult result = RunStatement(connection, sql, ChangeParameters(sql, context));
  // The identity goes to the context, for Refresh and RecordNewId, and to the call, for later
  // changes of the same call.
  if (change.kind == ChangeKind::kInsert && !result.identity.IsNull()) {
    context.SetNewIdentity(result.identity);
    context.Call().last_identity = result.identity;
  }
  // A statement that fails raises rather than giving a message, so that failure ends the whole
  // call.
  return {};
}

Delta BusinessProcessors::Process(Connection& connection, const ProcessorDef& processor, const Delta& delta,
                                  ApplyCall& call) const {
  const Fields& dataset_fields = schema_.GetDataset(processor.dataset).fields;
  const std::string table = TargetTable(processor);
  const std::vector<FieldType> types = DeclaredTypes(dataset_fields, delta);
  // The result keeps the delta's name and fields; its changes fill in as each is processed.
  Delta processed{delta.name, delta.fields, {}};
  for (const Change& arrived : delta.changes) {
    CheckValueTypes(delta, types, arrived);
    Change change = arrived;
    // The status and message are reset so that the returned change tells only what this run did.
    change.status = ChangeStatus::kPending;
    change.message.clear();
    // The context holds a reference to this copy, so handler edits and the new identity land in
    // the returned change.
    ChangeContext context(connection, call, processor, delta, change, table, KeyField(dataset_fields));
    if (!processor.before_change.empty()) handlers_.BeforeChange(processor.before_change)(context);
    // A refused change keeps the status and message set by Refuse and is neither checked further
    // nor written.
    if (context.IsRefused()) {
      processed.changes.push_back(std::move(change));
      continue;
    }

    // The three checks run in order; the first message stops the rest and marks the change failed.
    change.message = TooLongValue(dataset_fields, delta, change);
    if (change.message.empty()) change.message = NumberBeyondItsColumn(connection, table, delta, change);
    if (change.message.empty())
      change.message = WriteChange(connection, processor, context, arrived, table, dataset_fields);
    if (!change.message.empty()) {
      change.status = ChangeStatus::kFailed;
      processed.changes.push_back(std::move(change));
      continue;
    }
    const bool refresh = (change.kind == ChangeKind::kInsert && processor.options.refresh_after_insert) ||
                         (change.kind == ChangeKind::kUpdate && processor.options.refresh_after_update);
    if (refresh && !table.empty()) Refresh(context, change, table, dataset_fields);

    change.status = ChangeStatus::kApplied;
    if (!processor.after_change.empty()) handlers_.AfterChange(processor.after_change)(context);
    // An applied change the context reports removable is left out of the returned delta.
    if (!context.IsRemovable()) processed.changes.push_back(std::move(change));
  }
  return processed;
}

// Every processor is found before anything is written, so an unknown delta name raises before a
// transaction opens.
std::vector<Delta> BusinessProcessors::Apply(Connection& connection, const std::vector<Delta>& deltas,
                                             ApplyCall& call) const {
  std::vector<const ProcessorDef*> chosen;
  for (const Delta& delta : deltas) {
    const ProcessorDef* processor = FindFor(delta.name);
    if (processor == nullptr) throw DataError("Cannot find a business processor for delta " + lib::Quoted(delta.name));
    chosen.push_back(processor);
  }
  return Apply(connection, chosen, deltas, call);
}

std::vector<Delta> BusinessProcessors::Apply(Connection& connection, const std::vector<const ProcessorDef*>& chosen,
                                             const std::vector<Delta>& deltas, ApplyCall& call) const {
  // No deltas: no transaction is opened.
  if (deltas.empty()) return {};
  // A retried attempt starts again from the call's state as it was before the first one.
  auto [processed, state] = RunInTransaction(connection, [&](Connection& db) {
    ApplyCall attempt = call;
    std::vector<Delta> out;
    for (std::size_t i = 0; i < deltas.size(); ++i) out.push_back(Process(db, *chosen[i], deltas[i], attempt));
    return std::pair(std::move(out), std::move(attempt));
  });
  // The caller's call changes only after the commit; when the call raises it stays as it was.
  call = std::move(state);
  return processed;
}

}  // namespace vex::data
