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
  for (Detail& detail : details_) {
    const data::Dataset* rows = stream.FindDataset(detail.detail->Table().Name());
    if (rows == nullptr)
      throw ServerError(Text("Record", "The server sent no %1 of the item").arg(QString::fromStdString(detail.detail->Table().Name())).toStdString());
    detail.loaded = *rows;
  }
  LoadDetails();
  return true;
}

void RecordItem::AddDetail(RecordDetail& detail, const std::string& link_field) {
  table_.LinkDetail(detail.Table(), link_field);
  details_.push_back({&detail, data::Dataset{detail.Table().Name(), detail.Table().GetFields(), {}}});
}

void RecordItem::LoadDetails() {
  for (Detail& detail : details_) detail.detail->Load(detail.loaded);
}

void RecordItem::OpenNew(const data::Fields& fields) {
  loaded_.fields = fields;
  loaded_.rows.clear();
  table_.Load(loaded_);
  data::Row row(fields.size());
  row[data::FieldIndex(fields, "Id", table_.Name())] = data::Value(lib::NewTempId());
  table_.Insert(std::move(row));
  for (Detail& detail : details_) detail.loaded = {detail.detail->Table().Name(), detail.detail->Table().GetFields(), {}};
  LoadDetails();
}

bool RecordItem::HasChanges() const {
  if (table_.HasChanges()) return true;
  for (const Detail& detail : details_) {
    if (detail.detail->Editing() || detail.detail->Table().HasChanges()) return true;
  }
  return false;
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
  LoadDetails();
}

bool RecordItem::Save() {
  std::vector<data::ClientTable*> tables = {&table_};
  for (Detail& detail : details_) {
    if (detail.detail->Editing()) detail.detail->Post();
    tables.push_back(&detail.detail->Table());
  }
  if (before_save) before_save();
  if (!SendChanges(tables, access_, check_, operations_.update)) return false;
  loaded_.rows = {table_.RowValues(0)};
  table_.Load(loaded_);
  for (Detail& detail : details_) {
    const data::ClientTable& rows = detail.detail->Table();
    detail.loaded.rows.clear();
    for (std::size_t row = 0; row < rows.RowCount(); ++row) detail.loaded.rows.push_back(rows.RowValues(row));
  }
  LoadDetails();
  if (after_save) after_save();
  return true;
}

bool SendChanges(data::ClientTable& table, ServerAccess& access, const ResultCheck& check, const UpdateCall& update) {
  return SendChanges(std::vector<data::ClientTable*>{&table}, access, check, update);
}

bool SendChanges(const std::vector<data::ClientTable*>& tables, ServerAccess& access, const ResultCheck& check,
                 const UpdateCall& update) {
  std::vector<data::ClientTable*> sent_tables;
  for (data::ClientTable* table : tables) {
    if (table->HasChanges()) sent_tables.push_back(table);
  }
  // Nothing changed: the first table's empty delta still goes, for the call's result check.
  if (sent_tables.empty() && !tables.empty()) sent_tables.push_back(tables.front());
  data::DataStream sent;
  for (data::ClientTable* table : sent_tables) sent.Add(table->BuildDelta());
  const std::string bytes = sent.Encode();
  rpc::Binary request;
  request.data.assign(bytes.begin(), bytes.end());
  contract::TResultCode code{};
  const BinaryAnswer answer = update(access.Service(), access.Token(), &request, code);
  if (!check(code)) return false;
  const data::DataStream processed = DecodedStream(answer);
  for (data::ClientTable* table : sent_tables) {
    if (const data::Delta* delta = processed.FindDelta(table->Name())) table->MergeProcessed(*delta);
  }
  for (data::ClientTable* table : sent_tables) {
    const std::vector<std::string> failures = table->FailureMessages();
    if (!failures.empty()) throw ServerError(failures.front());
  }
  return true;
}

}  // namespace vex::client
