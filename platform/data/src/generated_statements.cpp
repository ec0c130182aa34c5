/*
 * Builds the INSERT, UPDATE or DELETE for one change, plus a SELECT that reads a row back, from
 * the table name and the dataset's fields. New values are passed as :name parameters and old ones
 * as :OLD_name. Rows are located by an AND of every key field, for example WHERE Id = :OLD_Id. The
 * table and the names written into columns, SET and WHERE are checked as plain identifiers.
 */
#include "generated_statements.h"

#include "vex/data/names.h"
#include "vex/data/schema.h"

namespace vex::data {

namespace {

const std::string& Identifier(const std::string& name) {
  if (!IsPlainIdentifier(name)) throw SchemaError("Cannot generate a statement for \"" + name + "\"");
  return name;
}

std::string KeyCondition(const Fields& fields, std::string_view prefix) {
  std::string condition;
  for (const FieldDef& field : fields) {
    if (!field.IsKey()) continue;
    condition += (condition.empty() ? "" : " AND ") + Identifier(field.name) + " = :" +
                 std::string(prefix) + field.name;
  }
  if (condition.empty()) throw SchemaError("No key field to locate a row by");
  return condition;
}

}  // namespace

std::string GeneratedStatement(const std::string& table, const Fields& dataset_fields,
                               const Delta& delta, const Change& change) {
  Identifier(table);
  if (change.kind == ChangeKind::kDelete) {
    return "DELETE FROM " + table + " WHERE " + KeyCondition(dataset_fields, "OLD_");
  }
  std::string columns, values, assignments;
  for (const FieldDef& field : dataset_fields) {
    const auto index = FindField(delta.fields, field.name);
    // Key fields, read-only fields and fields absent from the delta are never written. An insert
    // lists every other present field, while an update lists only those whose new value differs
    // from the old.
    if (field.IsKey() || field.IsReadOnly() || !index) continue;
    Identifier(field.name);
    if (change.kind == ChangeKind::kInsert) {
      columns += (columns.empty() ? "" : ", ") + field.name;
      values += (values.empty() ? ":" : ", :") + field.name;
    } else if (change.new_values[*index] != change.old_values[*index]) {
      assignments += (assignments.empty() ? "" : ", ") + field.name + " = :" + field.name;
    }
  }
  if (change.kind == ChangeKind::kUpdate) {
    if (assignments.empty()) return {};
    return "UPDATE " + table + " SET " + assignments + " WHERE " + KeyCondition(dataset_fields, "OLD_");
  }
  std::string keys;
  for (const FieldDef& field : dataset_fields) {
    if (field.IsKey()) keys += (keys.empty() ? "" : ", ") + field.name;
  }
  // With no writable field, an insert uses DEFAULT VALUES; RETURNING hands back the key columns of
  // the new row.
  return "INSERT INTO " + table + (columns.empty() ? " DEFAULT VALUES" : " (" + columns + ") VALUES (" + values + ")") +
         (keys.empty() ? "" : " RETURNING " + keys);
}

std::string RefreshStatement(const std::string& table, const Fields& dataset_fields) {
  return "SELECT * FROM " + Identifier(table) + " WHERE " + KeyCondition(dataset_fields, "");
}

}  // namespace vex::data
