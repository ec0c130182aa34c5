#include "vex/data/field_update.h"

#include "parameter_text.h"
#include "vex/data/schema.h"

namespace vex::data {

namespace {

// An old value as text of no type, which the database reads as the type of the column it is
// compared with: a stored real, numeric, char(n) or citext equals the value it was read as.
Value Untyped(const Value& value) {
  if (value.IsNull() || value.Holds<Blob>()) return value;
  return Value(ParameterText(value));
}

// The statement and its values: the changed columns set, each one its user changed compared.
struct Statement {
  std::string assignments, comparisons;
  NamedValues values;
};

Statement ChangedColumns(const FieldUpdate& update, const Delta& delta, const Change& arrived, const Change& change) {
  Statement statement;
  for (const UpdatedColumn& column : update.columns) {
    if (column.field.empty()) continue;
    const std::optional<std::size_t> carried = FindField(delta.fields, column.field);
    if (!carried) continue;  // a list that carries part of the record's fields writes what it carries
    const std::size_t f = *carried;
    if (change.new_values[f] == change.old_values[f]) continue;
    statement.assignments += (statement.assignments.empty() ? "" : ", ") + column.column + " = :" + column.field;
    statement.values.Set(column.field, change.new_values[f]);
    if (!column.compared || arrived.new_values[f] == arrived.old_values[f]) continue;
    // Another change to the very value this one writes loses nothing.
    statement.comparisons += " AND (" + column.column + " IS NOT DISTINCT FROM :OLD_" + column.field + " OR " +
                             column.column + " IS NOT DISTINCT FROM :NEW_" + column.field + ")";
    statement.values.Set("OLD_" + column.field, Untyped(change.old_values[f]));
    statement.values.Set("NEW_" + column.field, Untyped(change.new_values[f]));
  }
  if (statement.assignments.empty()) return statement;
  for (const UpdatedColumn& column : update.columns) {
    if (column.field.empty()) statement.assignments += ", " + column.column + " = " + column.expression;
  }
  return statement;
}

std::string LiveCondition(const FieldUpdate& update) { return update.live.empty() ? "TRUE" : update.live; }

}  // namespace

std::string ChangedMeanwhileMessage(std::string_view record) {
  return std::string(record) +
         " was changed by another user since you opened it: reopen it and enter your changes again";
}

std::string ArchivedMeanwhileMessage(std::string_view record) {
  return std::string(record) + " was deleted by another user since you opened it: your changes were not saved";
}

std::string GoneMeanwhileMessage(std::string_view record) {
  return std::string(record) +
         " no longer exists: another user merged or removed it since you opened it, and your changes were not saved";
}

std::string ApplyFieldUpdate(Connection& connection, const FieldUpdate& update, const Delta& delta,
                             const Change& arrived, const Change& change) {
  Statement statement = ChangedColumns(update, delta, arrived, change);
  const std::string key = update.key_column + " = :OLD_" + update.key_field;
  statement.values.Set("OLD_" + update.key_field,
                       change.old_values[FieldIndex(delta.fields, update.key_field, delta.name)]);
  if (!statement.assignments.empty()) {
    const std::string sql = "UPDATE " + update.table + " SET " + statement.assignments + " WHERE " + key +
                            statement.comparisons + (update.live.empty() ? "" : " AND " + update.live);
    if (RunStatement(connection, ParseNamedParameters(sql), statement.values).affected_rows > 0) return {};
  }
  // Nothing written: the row is gone, no longer live, or holds another value than was read.
  const std::string probe = "SELECT " + LiveCondition(update) + " FROM " + update.table + " WHERE " + key;
  const QueryResult row = connection.Execute(ParseNamedParameters(probe), statement.values);
  if (row.RowCount() == 0) return GoneMeanwhileMessage(update.record);
  if (row.Text(0, 0) != "t") return ArchivedMeanwhileMessage(update.record);
  return statement.assignments.empty() ? std::string() : ChangedMeanwhileMessage(update.record);
}

}  // namespace vex::data
