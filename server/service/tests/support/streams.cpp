/*
 * Builds and reads the binary data streams a client exchanges with the service. Encoded packs
 * deltas and datasets into an rpc::Binary, and Decoded unpacks an answer back into a DataStream.
 * InsertsOf and UpdateOfFirstRow make the deltas a test sends, ModuleCodesRead makes the rights
 * dataset a save sends back, and FailureMessages collects what the server refused. FieldFilter and
 * LikeFilter build one-item grid filters.
 */
#include "server/service/tests/support/streams.h"

namespace vex::service::testing {

data::DataStream Decoded(const std::unique_ptr<rpc::Binary>& binary) {
  // A null answer gives an empty stream instead of a decode of nothing, so a caller can still look
  // for datasets in it.
  if (!binary) return {};
  return data::DataStream::Decode(
      std::string_view(reinterpret_cast<const char*>(binary->data.data()), binary->data.size()));
}

std::unique_ptr<rpc::Binary> Encoded(const std::vector<data::Delta>& deltas,
                                     const std::vector<data::Dataset>& datasets) {
  data::DataStream stream;
  // All deltas go into the stream before any dataset.
  for (const data::Delta& delta : deltas) stream.Add(delta);
  for (const data::Dataset& dataset : datasets) stream.Add(dataset);
  const std::string bytes = stream.Encode();
  auto binary = std::make_unique<rpc::Binary>();
  binary->data.assign(bytes.begin(), bytes.end());
  return binary;
}

data::Dataset ModuleCodesRead(const contract::TUserAccess& read) {
  // A single keyed Int32 field, ModuleCode, with one row per right in the order the access lists
  // them.
  data::Dataset codes{"UserModuleCodes", {{"ModuleCode", data::FieldType::kInt32, 0, data::kFieldKey}}, {}};
  for (std::int32_t i = 0; i < read.Count(); ++i) codes.rows.push_back({static_cast<std::int32_t>(read.GetItem(i))});
  return codes;
}

data::Delta InsertsOf(const data::Dataset& shape, const std::vector<std::pair<std::int32_t, FieldValues>>& rows) {
  data::Delta delta{shape.name, shape.fields, {}};
  for (const auto& [id, values] : rows) {
    data::Change change;
    // Change ids count from 1 in the order of `rows`, so the third entry gets id 3.
    change.id = static_cast<std::int32_t>(delta.changes.size()) + 1;
    // Both value rows start with one null per field, so a field the entry does not name stays
    // null, and the old values stay all null as for a row that did not exist.
    change.old_values.assign(shape.fields.size(), data::Value());
    change.new_values.assign(shape.fields.size(), data::Value());
    // The Id is set before the named values, so an entry that also names "Id" overrides the client
    // id.
    change.new_values[data::FieldIndex(shape.fields, "Id", shape.name)] = id;
    for (const auto& [field, value] : values) change.new_values[data::FieldIndex(shape.fields, field, shape.name)] = value;
    delta.changes.push_back(std::move(change));
  }
  return delta;
}

data::Delta UpdateOfFirstRow(const data::Dataset& rows, const std::vector<std::pair<std::string, data::Value>>& changes) {
  data::Delta delta{rows.name, rows.fields, {}};
  data::Change change;
  change.id = 1;
  change.kind = data::ChangeKind::kUpdate;
  // at(0) throws std::out_of_range on a dataset with no rows. Old values are the row as read, and
  // new values are that row with the named fields replaced.
  change.old_values = rows.rows.at(0);
  change.new_values = rows.rows.at(0);
  for (const auto& [field, value] : changes) change.new_values[data::FieldIndex(rows.fields, field, rows.name)] = value;
  delta.changes.push_back(change);
  return delta;
}

std::vector<std::string> FailureMessages(const data::DataStream& answer) {
  std::vector<std::string> messages;
  for (const data::Delta& delta : answer.Deltas()) {
    for (const data::Change& change : delta.changes) {
      if (change.status == data::ChangeStatus::kFailed) messages.push_back(change.message);
    }
  }
  return messages;
}

std::unique_ptr<contract::TqmFilterCriteriaList> FieldFilter(const std::string& field, std::int32_t operator_kind,
                                                             const std::string& value) {
  auto list = std::make_unique<contract::TqmFilterCriteriaList>();
  list->ListItems = std::make_unique<contract::TqmFilterCriteriaItems>();
  contract::TqmFilterCriteriaItem& item = list->ListItems->Add();
  item.FieldName = field;
  item.OperatorKind = operator_kind;
  item.Values = std::make_unique<contract::TqmFields>();
  item.Values->Add().Value = value;
  return list;
}

std::unique_ptr<contract::TqmFilterCriteriaList> LikeFilter(const std::string& field, const std::string& pattern) {
  // Kind 6 is LIKE, and the pattern is wrapped in single quotes as the grid writes a text, so
  // "Ab%" is sent as 'Ab%'.
  return FieldFilter(field, 6, "'" + pattern + "'");
}

}  // namespace vex::service::testing
