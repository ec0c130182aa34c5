// A record window's data: one item fetched by id into a client table, edited there and saved
// back as a delta; every call carries the session token and has its result code checked. An item
// may have detail tables that come in the same answer and go back in the same call.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/shell/session/result_check.h"
#include "client/shell/session/server_access.h"
#include "platform/rpc/complex_type.h"
#include "vex/data/client_table.h"

namespace vex::client {

using BinaryAnswer = std::unique_ptr<rpc::Binary>;
// The processed deltas, for the token and the deltas sent.
using UpdateCall =
    std::function<BinaryAnswer(contract::IVexService&, const std::string&, const rpc::Binary*, contract::TResultCode&)>;

struct RecordOperations {
  // The item's stream, by session token and id.
  std::function<BinaryAnswer(contract::IVexService&, const std::string&, std::int32_t, contract::TResultCode&)> fetch;
  UpdateCall update;
};

// A detail table of a record (the slots of a machine): filled from the record's answer, its
// changes sent in the record's call.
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

  // Fetches the item; false when the result check refused (the table stays empty). An answer
  // without the item raises ServerError.
  bool Open(std::int32_t id);
  // A new item that is never fetched: one row with a temporary id; the details keep their fields
  // and hold no rows.
  void OpenNew(const data::Fields& fields);

  // A detail of the item, in the order its changes are sent (after the item's own): its dataset
  // of the same name comes with the item, and `link_field` of its rows holds the item's "Id"
  // (a new item's temporary id is replaced there when the server gives its own). The detail
  // outlives the item.
  void AddDetail(RecordDetail& detail, const std::string& link_field);

  // The item's "Id"; 0 before anything was loaded.
  std::int32_t ItemId() const;
  bool IsNew() const { return ItemId() < 0; }

  const data::Value& Get(const std::string& field) const { return table_.Get(0, field); }
  void Set(const std::string& field, data::Value value);

  // Also an edit of a detail not yet posted.
  bool HasChanges() const;
  // Back to the item and its details as last loaded or saved.
  void CancelChanges();
  // Posts the details' edits and sends the changes of the item and of every changed detail in one
  // call; false when the result check refused them. A change the server failed raises ServerError
  // with its message; the changes stay to be saved again.
  bool Save();

  // Run before each save's call (after the details' edits are posted), and after a save the
  // server took.
  std::function<void()> before_save;
  std::function<void()> after_save;

  const data::ClientTable& Table() const { return table_; }

 private:
  struct Detail {
    RecordDetail* detail;
    data::Dataset loaded;
  };
  void LoadDetails();

  ServerAccess& access_;
  const ResultCheck& check_;
  RecordOperations operations_;
  data::ClientTable table_;
  data::Dataset loaded_;
  std::vector<Detail> details_;
};

// The stream an answer holds, or an empty one.
data::DataStream DecodedStream(const BinaryAnswer& binary);

// Sends the table's changes as one delta through `update` and merges the processed delta back;
// false when the result check refused them. A change the server failed raises ServerError with
// its message; the changes stay to be sent again.
bool SendChanges(data::ClientTable& table, ServerAccess& access, const ResultCheck& check, const UpdateCall& update);
// The same for several tables in one call: a delta for each table with changes, in their order.
bool SendChanges(const std::vector<data::ClientTable*>& tables, ServerAccess& access, const ResultCheck& check,
                 const UpdateCall& update);

}  // namespace vex::client
