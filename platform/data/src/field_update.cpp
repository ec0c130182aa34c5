#include "vex/data/field_update.h"

#include <optional>

#include "numeric_columns.h"
#include "parameter_text.h"
#include "vex/data/names.h"
#include "vex/data/schema.h"
#include "vex/data/transaction.h"

namespace vex::data {

namespace {

// A value as text of no type, which the database reads as the type of the column it is compared
// with: a stored real, char(n) or citext equals the value it was read as.
Value Untyped(const Value& value) {
  if (value.IsNull() || value.Holds<Blob>()) return value;
  return Value(ParameterText(value));
}

// The condition that the column holds `value` as a client reads it back. A flag compares by its
// truth: a bulk load may have stored -1 or 2, which reads as true. A number of a numeric column
// compares at the column's scale, which the value sent was rounded to, and then as a double: a
// value beyond a double's digits reads back as its nearest double, which may lie beyond the
// column's bound.
std::string Holds(const std::string& column, const Value& value, const std::string& parameter, NumericColumns& numeric,
                  NamedValues& values) {
  if (value.IsNull()) return column + " IS NULL";
  if (value.Holds<bool>()) return "CAST(" + column + " AS integer) " + (value.AsBoolean() ? "<> 0" : "= 0");
  values.Set(parameter, Untyped(value));
  if (value.Holds<double>()) {
    const std::optional<NumericColumn> type = numeric.Find(column);
    if (type && type->kind == NumericColumn::Kind::kNumeric) {
      const std::string number = "CAST(:" + parameter + " AS numeric)";
      const std::string kept =
          type->precision == 0 ? number : "ROUND(" + number + ", " + std::to_string(type->scale) + ")";
      return "CAST(" + column + " AS double precision) = CAST(" + kept + " AS double precision)";
    }
  }
  return column + " = :" + parameter;
}

// The statement and its values: the changed columns set, each one its user changed compared.
struct Statement {
  std::string assignments, comparisons;
  NamedValues values;
};

Statement ChangedColumns(Connection& connection, const FieldUpdate& update, const Delta& delta, const Change& arrived,
                         const Change& change) {
  Statement statement;
  NumericColumns numeric(connection, update.table);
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
    statement.comparisons +=
        " AND (" + Holds(column.column, change.old_values[f], "OLD_" + column.field, numeric, statement.values) +
        " OR " + Holds(column.column, change.new_values[f], "NEW_" + column.field, numeric, statement.values) + ")";
  }
  if (statement.assignments.empty()) return statement;
  for (const UpdatedColumn& column : update.columns) {
    if (column.field.empty()) statement.assignments += ", " + column.column + " = " + column.expression;
  }
  return statement;
}

std::string LiveCondition(const FieldUpdate& update) { return update.live.empty() ? "TRUE" : update.live; }

std::string ApplyFieldUpdate(Connection& connection, const FieldUpdate& update, const Delta& delta,
                             const Change& arrived, const Change& change) {
  Statement statement = ChangedColumns(connection, update, delta, arrived, change);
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

bool Takes(const FieldUpdate& update, const Delta& delta, const Change& change) {
  if (update.kind_field.empty()) return true;
  const Value& kind = change.old_values[FieldIndex(delta.fields, update.kind_field, delta.name)];
  return kind.Holds<std::string>() && EqualsIgnoringCase(kind.AsString(), update.kind);
}

}  // namespace

std::string ChangedMeanwhileMessage(std::string_view record) {
  return std::string(record) +
         " was changed by another user since you opened it: reopen it and enter your changes again";
}

std::string ArchivedMeanwhileMessage(std::string_view record) {
  return std::string(record) + " was deleted by another user since you opened it: your changes were not saved";
}

std::string UserListChangedMeanwhileMessage(std::string_view list) {
  return std::string(list) +
         " were changed by another user since you opened them: reopen the user and enter your changes again";
}

std::string GoneMeanwhileMessage(std::string_view record) {
  return std::string(record) +
         " no longer exists: another user merged or removed it since you opened it, and your changes were not saved";
}

std::string ApplyFieldUpdates(Connection& connection, const std::vector<FieldUpdate>& updates, const Delta& delta,
                              const Change& arrived, const Change& change) {
  std::vector<const FieldUpdate*> taking;
  for (const FieldUpdate& update : updates) {
    if (Takes(update, delta, change)) taking.push_back(&update);
  }
  if (taking.empty()) return GoneMeanwhileMessage(FieldUpdate{}.record);
  if (taking.size() == 1) return ApplyFieldUpdate(connection, *taking[0], delta, arrived, change);
  // A table that refuses the change undoes what the ones before it wrote.
  Transaction tables(connection, Nesting::kSavepoint);
  for (const FieldUpdate* update : taking) {
    std::string refused = ApplyFieldUpdate(connection, *update, delta, arrived, change);
    if (!refused.empty()) return refused;
  }
  tables.Commit();
  return {};
}

}  // namespace vex::data
