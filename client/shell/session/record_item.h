// A record window's data: one item fetched by id into a client table, with the detail tables the
// same answer carries, edited there and saved back as one delta stream; every call carries the
// session token and has its result code checked.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/shell/session/result_check.h"
#include "client/shell/session/server_access.h"
#include "platform/rpc/complex_type.h"
#include "vex/data/client_table.h"
#include "vex/data/stream.h"

namespace vex::client {

using BinaryAnswer = std::unique_ptr<rpc::Binary>;
// The item's stream, by session token and id.
using FetchCall =
    std::function<BinaryAnswer(contract::IVexService&, const std::string&, std::int32_t, contract::TResultCode&)>;
// The processed deltas, for the token and the deltas sent.
using UpdateCall =
    std::function<BinaryAnswer(contract::IVexService&, const std::string&, const rpc::Binary*, contract::TResultCode&)>;

struct RecordOperations {
  FetchCall fetch;
  UpdateCall update;
};

// An item's fetch under way: the call goes out at once on a worker thread, which also decodes the
// answer, so the caller can build what shows the item meanwhile. Taken once by RecordItem::Open;
// one never taken is abandoned (its worker ends alone).
class ItemFetch {
 public:
  // `fetch` runs on the worker thread: it may read nothing that the caller changes meanwhile.
  ItemFetch(ServerAccess& access, const FetchCall& fetch, std::int32_t id);

 private:
  friend class RecordItem;
  struct Answer {
    contract::TResultCode code{};
    data::DataStream stream;
  };
  std::int32_t id_;
  std::shared_ptr<Answer> answer_;
  ChannelWork work_;
};

// A detail table of a record (a profile's options, the slots of a machine): filled from the
// record's answer, its changes sent in the record's call.
enum class DetailUse { kSaved, kShownOnly };

class RecordDetail {
 public:
  virtual ~RecordDetail() = default;
  virtual data::ClientTable& Table() = 0;
  // Takes the rows; an edit not yet posted is dropped.
  virtual void Load(const data::Dataset& rows) = 0;
  // An edit not yet posted into the table.
  virtual bool Editing() const = 0;
  // Posts that edit; raises data::DataError when a value does not fit.
  virtual void Post() = 0;
};

class RecordItem {
 public:
  RecordItem(std::string dataset, ServerAccess& access, const ResultCheck& check, RecordOperations operations);
  RecordItem(const RecordItem&) = delete;
  RecordItem& operator=(const RecordItem&) = delete;
  ~RecordItem();

  // Details, named before the item is opened, in the order their changes are sent (after the
  // item's own); each dataset of the same name comes with the item (none: no rows).
  // A table of the item's own (a profile's options), edited through Detail(); one that is only
  // shown (a contact's machines) has no processor on the server and is never sent.
  void AddDetail(std::string dataset, DetailUse use = DetailUse::kSaved);
  data::ClientTable& Detail(const std::string& dataset);
  const data::ClientTable& Detail(const std::string& dataset) const;
  // A table another model holds (a grid's rows); `link_field` of its rows holds the item's "Id"
  // (a new item's temporary id is replaced there when the server gives its own). The detail
  // outlives the item.
  void AddDetail(RecordDetail& detail, const std::string& link_field);

  // Fetches the item; false when the result check refused (the table stays empty). An answer
  // without the item raises ServerError. The windows keep painting while the answer is out.
  bool Open(std::int32_t id);
  // Takes the item from a fetch started earlier, as Open(id) does.
  bool Open(ItemFetch fetch);
  // A new item that is never fetched: one row with a temporary id; the details keep their fields
  // and hold no rows.
  void OpenNew(const data::Fields& fields);

  // The item's "Id"; 0 before anything was loaded.
  std::int32_t ItemId() const;
  bool IsNew() const { return ItemId() < 0; }

  const data::Value& Get(const std::string& field) const { return table_.Get(0, field); }
  void Set(const std::string& field, data::Value value);

  // Also an edit of a detail not yet posted.
  bool HasChanges() const;
  // Keeps the new item and its details as they stand, with the defaults its window gave them.
  void KeepPrepared();
  // Whether they still stand so, unsaved and no detail edit pending: nothing of the user's to lose.
  bool AsPrepared() const;
  // Back to the item and its details as last loaded or saved.
  void CancelChanges();
  // Posts the details' edits and sends the changes of the item and of its details in one call;
  // false when the result check refused them. A change the server failed raises ServerError
  // with its message; the changes stay to be saved again.
  bool Save();
  // Reads the item again after an action of its window that the server answered by changing
  // the record (a mail sent from it, the call claimed): what the server holds becomes what was
  // read. A field the user changed keeps his value and the value he read, so that a change
  // another user made to it still refuses his save; but a field of `taken` that the server holds
  // another value of takes that value, his edit dropped. Details without edits take their new
  // rows. False when the result check refused (nothing changes); an answer without the item
  // raises ServerError.
  bool Reread(const std::vector<std::string>& taken = {});
  // Deletes the item on the server at once, its detail rows going with it there, and drops any
  // unsent change; false when the result check refused, the item then as last loaded. A deletion
  // the server failed raises ServerError, the item as last loaded.
  bool Delete();

  // Run before each save's call (after the details' edits are posted), and after a save the
  // server took.
  std::function<void()> before_save;
  std::function<void()> after_save;
  // Datasets each save sends beside its deltas: what the window read of lists its call sends
  // whole (a user's rights), so that the server changes of them only what the window changed.
  std::function<std::vector<data::Dataset>()> sent_as_read;

  const data::ClientTable& Table() const { return table_; }
  // For editors bound to the item's fields; the table stays the same object for the item's life.
  data::ClientTable& Table() { return table_; }

 private:
  class OwnDetail;
  // A detail with its rows as last loaded or saved.
  struct Kept {
    RecordDetail* detail;
    data::Dataset loaded;
    DetailUse use;
  };
  std::vector<data::ClientTable*> Tables();
  // The item's rows of the answer, moved out of it.
  data::Dataset TakeItemRows(data::DataStream& stream, std::int32_t id) const;
  // The item's rows and each detail's, in that order.
  std::vector<data::Dataset> Snapshots() const;
  const Kept& FindDetail(const std::string& dataset) const;
  void LoadDetails();

  ServerAccess& access_;
  const ResultCheck& check_;
  RecordOperations operations_;
  data::ClientTable table_;
  data::Dataset loaded_;
  std::vector<std::unique_ptr<OwnDetail>> own_details_;
  std::vector<Kept> details_;
  std::vector<data::Dataset> prepared_;  // none until kept
};

// The stream an answer holds, or an empty one.
data::DataStream DecodedStream(const BinaryAnswer& binary);

// Sends the changes of the tables that have some as one stream of deltas, with the datasets
// `as_read`, through `update` and merges the processed deltas back; false when the result check
// refused them. A change the server failed raises ServerError with its message (in the program's
// language: RefusalText); the changes stay to be sent again.
bool SendChanges(const std::vector<data::ClientTable*>& tables, ServerAccess& access, const ResultCheck& check,
                 const UpdateCall& update, const std::vector<data::Dataset>& as_read = {});

}  // namespace vex::client
