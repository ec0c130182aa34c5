/*
 * Holds one record while it is edited: a main table whose first row is the item, plus detail
 * tables that the item either holds itself or receives from the caller linked on a field. Open
 * keeps what was read, in loaded_ and in each detail's loaded rows, and CancelChanges and Reread
 * restore from or compare against that copy. Save posts open detail edits, sends the changes
 * through SendChanges, and then makes the stored state the new read state. KeepPrepared and
 * AsPrepared compare full value snapshots. SendChanges encodes the deltas into one stream, merges
 * the server's processed deltas back and raises the first failure.
 */
#include "client/shell/session/record_item.h"

#include <algorithm>
#include <stdexcept>

#include "client/shell/session/refusal_text.h"
#include "vex/lib/temp_id.h"

namespace vex::client {
namespace {

// The table's rows as they stand, to go back to.
data::Dataset Snapshot(const data::ClientTable& table) {
  // Copies only the current values, with the table's name and fields and no change bookkeeping, so
  // two snapshots differ only where values, fields or names do.
  data::Dataset rows{table.Name(), table.GetFields(), {}};
  for (std::size_t row = 0; row < table.RowCount(); ++row) rows.rows.push_back(table.RowValues(row));
  return rows;
}

}  // namespace

// A detail table the item holds itself; its edits go straight into the table.
class RecordItem::OwnDetail : public RecordDetail {
 public:
  // Reports no open edit and posts nothing, so HasChanges and Save see only the changes already in
  // its table.
  explicit OwnDetail(std::string dataset) : table_(std::move(dataset)) {}
  data::ClientTable& Table() override { return table_; }
  void Load(const data::Dataset& rows) override { table_.Load(rows); }
  bool Editing() const override { return false; }
  void Post() override {}

 private:
  data::ClientTable table_;
};

data::DataStream DecodedStream(const BinaryAnswer& binary) {
  // A null answer gives an empty stream; TakeItemRows then finds no item rows and raises.
  if (!binary) return {};
  return data::DataStream::Decode(
      std::string_view(reinterpret_cast<const char*>(binary->data.data()), binary->data.size()));
}

RecordItem::RecordItem(std::string dataset, ServerAccess& access, const ResultCheck& check, RecordOperations operations)
    : access_(access), check_(check), operations_(std::move(operations)), table_(dataset) {
  loaded_.name = std::move(dataset);
}

RecordItem::~RecordItem() = default;

void RecordItem::AddDetail(std::string dataset, DetailUse use) {
  // The unique_ptr in own_details_ owns the detail and Kept keeps only a raw pointer. The object
  // does not move when the vector grows, so that pointer stays valid.
  own_details_.push_back(std::make_unique<OwnDetail>(std::move(dataset)));
  RecordDetail& detail = *own_details_.back();
  // The read copy starts with the name and no fields; Open or OpenNew fills it before the first
  // LoadDetails.
  details_.push_back({&detail, data::Dataset{detail.Table().Name(), {}, {}}, use});
}

void RecordItem::AddDetail(RecordDetail& detail, const std::string& link_field) {
  // The item keeps only a pointer to a caller's detail, so the detail must outlive the item; such
  // a detail is always saved.
  table_.LinkDetail(detail.Table(), link_field);
  details_.push_back(
      {&detail, data::Dataset{detail.Table().Name(), detail.Table().GetFields(), {}}, DetailUse::kSaved});
}

const RecordItem::Kept& RecordItem::FindDetail(const std::string& dataset) const {
  for (const Kept& kept : details_) {
    if (kept.detail->Table().Name() == dataset) return kept;
  }
  // An unknown name raises logic_error, which UserErrorText shows only as an unexpected error.
  throw std::logic_error("The item has no detail " + dataset);
}

data::ClientTable& RecordItem::Detail(const std::string& dataset) { return FindDetail(dataset).detail->Table(); }
const data::ClientTable& RecordItem::Detail(const std::string& dataset) const {
  return FindDetail(dataset).detail->Table();
}

std::vector<data::ClientTable*> RecordItem::Tables() {
  std::vector<data::ClientTable*> tables{&table_};
  for (Kept& kept : details_) {
    // Details of any use other than kSaved are loaded and compared, but their changes are never
    // sent.
    if (kept.use == DetailUse::kSaved) tables.push_back(&kept.detail->Table());
  }
  return tables;
}

void RecordItem::LoadDetails() {
  for (Kept& kept : details_) kept.detail->Load(kept.loaded);
}

bool RecordItem::HasChanges() const {
  if (table_.HasChanges()) return true;
  for (const Kept& kept : details_) {
    // An edit still open in a detail counts as a change before it is posted.
    if (kept.detail->Editing() || kept.detail->Table().HasChanges()) return true;
  }
  return false;
}

std::vector<data::Dataset> RecordItem::Snapshots() const {
  std::vector<data::Dataset> tables{Snapshot(table_)};
  // Unlike Tables, every detail is included, whatever its use.
  for (const Kept& kept : details_) tables.push_back(Snapshot(kept.detail->Table()));
  return tables;
}

void RecordItem::KeepPrepared() { prepared_ = Snapshots(); }

bool RecordItem::AsPrepared() const {
  // False before KeepPrepared and after a Save cleared the copy. An open detail edit also gives
  // false, since that edit is not in the table yet.
  if (prepared_.empty()) return false;
  for (const Kept& kept : details_) {
    if (kept.detail->Editing()) return false;
  }
  return Snapshots() == prepared_;
}

ItemFetch::ItemFetch(ServerAccess& access, const FetchCall& fetch, std::int32_t id)
    : id_(id),
      answer_(std::make_shared<Answer>()),
      work_(access.Start([fetch, token = access.Token(), id, answer = answer_](contract::IVexService& service) {
        answer->stream = DecodedStream(fetch(service, token, id, answer->code));
      })) {}

bool RecordItem::Open(std::int32_t id) { return Open(ItemFetch(access_, operations_.fetch, id)); }

data::Dataset RecordItem::TakeItemRows(data::DataStream& stream, std::int32_t id) const {
  data::Dataset* dataset = stream.FindDataset(table_.Name());
  // A missing dataset or one without rows raises, naming the id; the rows found are moved out of
  // the stream.
  if (dataset == nullptr || dataset->rows.empty())
    throw ServerError(Text("Record", "The server holds no item %1").arg(id).toStdString());
  return std::move(*dataset);
}

bool RecordItem::Open(ItemFetch fetch) {
  fetch.work_.Wait();
  // A code that check_ refuses returns false before anything is loaded, so the item stays as it
  // was.
  if (!check_(fetch.answer_->code)) return false;
  data::DataStream& stream = fetch.answer_->stream;
  loaded_ = TakeItemRows(stream, fetch.id_);
  table_.Load(loaded_);
  for (Kept& kept : details_) {
    data::Dataset* rows = stream.FindDataset(kept.detail->Table().Name());
    // A detail missing from the answer loads empty with its own fields, so no rows of a previous
    // item stay behind.
    kept.loaded = rows != nullptr ? std::move(*rows)
                                  : data::Dataset{kept.detail->Table().Name(), kept.detail->Table().GetFields(), {}};
  }
  LoadDetails();
  return true;
}

void RecordItem::OpenNew(const data::Fields& fields) {
  // No read rows is what marks the item as never stored. The single inserted row carries a new
  // temporary id and is a pending insert.
  loaded_.fields = fields;
  loaded_.rows.clear();
  table_.Load(loaded_);
  data::Row row(fields.size());
  row[data::FieldIndex(fields, "Id", table_.Name())] = data::Value(lib::NewTempId());
  table_.Insert(std::move(row));
  for (Kept& kept : details_) kept.loaded = {kept.detail->Table().Name(), kept.detail->Table().GetFields(), {}};
  LoadDetails();
}

std::int32_t RecordItem::ItemId() const {
  // 0 when there is no row or the id is null.
  if (table_.RowCount() == 0) return 0;
  const data::Value& id = table_.Get(0, "Id");
  return id.IsNull() ? 0 : id.AsInt32();
}

// Always row 0, so a row must exist first, from Open or OpenNew.
void RecordItem::Set(const std::string& field, data::Value value) { table_.Set(0, field, std::move(value)); }

void RecordItem::CancelChanges() {
  // An item never stored is started again as new, with a fresh temporary id. Otherwise the main
  // table and every detail reload what was read, and all edits are dropped.
  if (loaded_.rows.empty()) {
    OpenNew(loaded_.fields);
    return;
  }
  table_.Load(loaded_);
  LoadDetails();
}

bool RecordItem::Save() {
  // Open detail edits are posted first, so they are part of the deltas that are sent.
  for (Kept& kept : details_) {
    if (kept.detail->Editing()) kept.detail->Post();
  }
  if (before_save) before_save();
  if (!SendChanges(Tables(), access_, check_, operations_.update,
                   sent_as_read ? sent_as_read() : std::vector<data::Dataset>{})) {
    return false;
  }
  prepared_.clear();  // stored now: no longer the item as prepared
  // What was just stored becomes the read state, and each table is reloaded from it, so a later
  // CancelChanges returns here and not to the state before the save.
  loaded_ = Snapshot(table_);
  table_.Load(loaded_);
  for (Kept& kept : details_) kept.loaded = Snapshot(kept.detail->Table());
  LoadDetails();
  if (after_save) after_save();
  return true;
}

bool RecordItem::Reread(const std::vector<std::string>& taken) {
  // A new or never-read item returns false without calling the server. The fetch runs at once, not
  // through Start.
  if (IsNew() || loaded_.rows.empty()) return false;
  contract::TResultCode code{};
  data::DataStream stream = DecodedStream(operations_.fetch(access_.Service(), access_.Token(), ItemId(), code));
  if (!check_(code)) return false;
  data::Dataset fresh = TakeItemRows(stream, ItemId());
  // What the user changed, against what he read.
  std::vector<std::pair<std::size_t, data::Value>> edits;
  // With different fields there is no merge: the server's row replaces the item, and every edit of
  // the main row is lost.
  if (fresh.fields == loaded_.fields) {
    const data::Row& read = loaded_.rows.front();
    const data::Row& shown = table_.RowValues(0);
    data::Row& now_read = fresh.rows.front();
    // The loop keeps the user's edits. For each field the user changed, the user's value stays
    // unless the server changed that field too and the field is named in taken. Example: read "A",
    // shown "B", server now "C": if the field is taken the result is "C"; otherwise the read value
    // stays "A" and the table shows "B".
    for (std::size_t f = 0; f < read.size(); ++f) {
      if (shown[f] == read[f]) continue;
      const bool server_wins = now_read[f] != read[f] &&
                               std::find(taken.begin(), taken.end(), fresh.fields[f].name) != taken.end();
      if (server_wins) continue;
      // Putting back the value the user read keeps his edit a change from that value, so the next
      // save still sends it.
      now_read[f] = read[f];
      edits.emplace_back(f, shown[f]);
    }
  }
  loaded_ = std::move(fresh);
  table_.Load(loaded_);
  for (auto& [field, value] : edits) table_.Set(0, loaded_.fields[field].name, std::move(value));
  for (Kept& kept : details_) {
    data::ClientTable& rows = kept.detail->Table();
    // A detail with an open edit or unsent changes keeps its rows. A detail missing from the
    // answer keeps its old rows as well.
    if (kept.detail->Editing() || rows.HasChanges()) continue;
    if (data::Dataset* again = stream.FindDataset(rows.Name())) {
      kept.loaded = std::move(*again);
      kept.detail->Load(kept.loaded);
    }
  }
  return true;
}

bool RecordItem::Delete() {
  // Unsaved edits are dropped first, so the deletion is the only change sent.
  CancelChanges();
  table_.Delete(0);
  bool deleted = false;
  try {
    deleted = SendChanges(Tables(), access_, check_, operations_.update);
  } catch (...) {
    // On an exception or a refusal, CancelChanges brings the deleted row back from the read copy.
    CancelChanges();
    throw;
  }
  if (!deleted) CancelChanges();
  return deleted;
}

bool SendChanges(const std::vector<data::ClientTable*>& tables, ServerAccess& access, const ResultCheck& check,
                 const UpdateCall& update, const std::vector<data::Dataset>& as_read) {
  // The deltas go in the order of tables, followed by the rows as read.
  data::DataStream sent;
  for (data::ClientTable* table : tables) sent.Add(table->BuildDelta());
  for (const data::Dataset& read : as_read) sent.Add(read);
  const std::string bytes = sent.Encode();
  rpc::Binary request;
  request.data.assign(bytes.begin(), bytes.end());
  contract::TResultCode code{};
  const BinaryAnswer answer = update(access.Service(), access.Token(), &request, code);
  // When check refuses the code, the function returns before any merge, and the tables keep their
  // pending changes.
  if (!check(code)) return false;
  const data::DataStream processed = DecodedStream(answer);
  for (data::ClientTable* table : tables) {
    // Tables whose delta the answer does not contain are left unmerged.
    if (const data::Delta* delta = processed.FindDelta(table->Name())) table->MergeProcessed(*delta);
  }
  // Failures are checked only after every table has merged its result. The first failure of the
  // first table that has one is raised in RefusalText's words.
  for (data::ClientTable* table : tables) {
    const std::vector<std::string> failures = table->FailureMessages();
    if (!failures.empty()) throw ServerError(RefusalText(failures.front()).toStdString());
  }
  return true;
}

}  // namespace vex::client
