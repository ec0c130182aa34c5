#include "client/shell/session/record_item.h"

#include "vex/lib/temp_id.h"

namespace vex::client {

data::DataStream DecodedStream(const BinaryAnswer& binary) {
  if (!binary) return {};
  return data::DataStream::Decode(
      std::string_view(reinterpret_cast<const char*>(binary->data.data()), binary->data.size()));
}

RecordItem::RecordItem(std::string dataset, ServerAccess& access, const ResultCheck& check, RecordOperations operations)
    : access_(access), check_(check), operations_(std::move(operations)), table_(dataset) {
  loaded_.name = std::move(dataset);
}

bool RecordItem::Open(std::int32_t id) {
  contract::TResultCode code{};
  const BinaryAnswer answer = operations_.fetch(access_.Service(), access_.Token(), id, code);
  if (!check_(code)) return false;
  const data::DataStream stream = DecodedStream(answer);
  const data::Dataset* dataset = stream.FindDataset(table_.Name());
  if (dataset == nullptr || dataset->rows.empty())
    throw ServerError(Text("Record", "The server holds no item %1").arg(id).toStdString());
  loaded_ = *dataset;
  table_.Load(loaded_);
  return true;
}

void RecordItem::OpenNew(const data::Fields& fields) {
  loaded_.fields = fields;
  loaded_.rows.clear();
  table_.Load(loaded_);
  data::Row row(fields.size());
  row[data::FieldIndex(fields, "Id", table_.Name())] = data::Value(lib::NewTempId());
  table_.Insert(std::move(row));
}

std::int32_t RecordItem::ItemId() const {
  if (table_.RowCount() == 0) return 0;
  const data::Value& id = table_.Get(0, "Id");
  return id.IsNull() ? 0 : id.AsInt32();
}

void RecordItem::Set(const std::string& field, data::Value value) { table_.Set(0, field, std::move(value)); }

void RecordItem::CancelChanges() {
  if (loaded_.rows.empty()) {
    OpenNew(loaded_.fields);
    return;
  }
  table_.Load(loaded_);
}

bool RecordItem::Save() {
  if (!SendChanges(table_, access_, check_, operations_.update)) return false;
  loaded_.rows = {table_.RowValues(0)};
  table_.Load(loaded_);
  return true;
}

bool SendChanges(data::ClientTable& table, ServerAccess& access, const ResultCheck& check, const UpdateCall& update) {
  data::DataStream sent;
  sent.Add(table.BuildDelta());
  const std::string bytes = sent.Encode();
  rpc::Binary request;
  request.data.assign(bytes.begin(), bytes.end());
  contract::TResultCode code{};
  const BinaryAnswer answer = update(access.Service(), access.Token(), &request, code);
  if (!check(code)) return false;
  const data::DataStream processed = DecodedStream(answer);
  if (const data::Delta* delta = processed.FindDelta(table.Name())) table.MergeProcessed(*delta);
  const std::vector<std::string> failures = table.FailureMessages();
  if (!failures.empty()) throw ServerError(failures.front());
  return true;
}

}  // namespace vex::client
