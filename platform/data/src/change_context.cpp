/*
 * Wraps one change for the handlers and writers of a processor: field values are read and written
 * by name through the delta's field list, straight into the referenced Change, and a refusal marks
 * that change failed. The client's key is captured at construction, so it stays what the client
 * sent even after a handler rewrites the key field.
 */
#include "vex/data/business_processor.h"
#include "vex/data/errors.h"

namespace vex::data {

ChangeContext::ChangeContext(Connection& connection, ApplyCall& call, const ProcessorDef& processor,
                             const Delta& delta, Change& change, std::string target_table,
                             std::string key_field)
    : connection_(connection),
      call_(call),
      processor_(processor),
      delta_(delta),
      change_(change),
      target_table_(std::move(target_table)) {
  // Without that field the client key stays null.
  if (auto key = FindField(delta.fields, key_field)) client_id_ = change.new_values[*key];
}

const Value& ChangeContext::OldValue(std::string_view field) const {
  return change_.old_values[FieldIndex(delta_.fields, field, delta_.name)];
}

const Value& ChangeContext::NewValue(std::string_view field) const {
  return change_.new_values[FieldIndex(delta_.fields, field, delta_.name)];
}

void ChangeContext::SetNewValue(std::string_view field, Value value) {
  change_.new_values[FieldIndex(delta_.fields, field, delta_.name)] = std::move(value);
}

void ChangeContext::Refuse(std::string message) {
  refused_ = true;
  change_.status = ChangeStatus::kFailed;
  change_.message = std::move(message);
}

void ChangeContext::RecordNewId() { call_.ids.Record(target_table_, client_id_, new_identity_); }

void ChangeContext::MapDeltaId(std::string_view field, std::string_view table) {
  // Only an insert carries a client key needing mapping; other kinds keep the field as sent.
  if (Kind() == ChangeKind::kInsert) SetNewValue(field, call_.ids.Map(table, NewValue(field)));
}

}  // namespace vex::data
