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

class RecordItem {
 public:
  RecordItem(std::string dataset, ServerAccess& access, const ResultCheck& check, RecordOperations operations);
  RecordItem(const RecordItem&) = delete;
  RecordItem& operator=(const RecordItem&) = delete;

  // A further dataset of the item's answer (a profile's options), loaded with the item and saved
  // with it; named before the item is opened.
  void AddDetail(std::string dataset);
  data::ClientTable& Detail(const std::string& dataset);
  const data::ClientTable& Detail(const std::string& dataset) const;

  // Fetches the item; false when the result check refused (the table stays empty). An answer
  // without the item raises ServerError.
  bool Open(std::int32_t id);
  // A new item that is never fetched: one row with a temporary id.
  void OpenNew(const data::Fields& fields);

  // The item's "Id"; 0 before anything was loaded.
  std::int32_t ItemId() const;
  bool IsNew() const { return ItemId() < 0; }

  const data::Value& Get(const std::string& field) const { return table_.Get(0, field); }
  void Set(const std::string& field, data::Value value);

  bool HasChanges() const;
  // Back to the item as last loaded or saved.
  void CancelChanges();
  // Sends the changes; false when the result check refused them. A change the server failed
  // raises ServerError with its message; the changes stay to be saved again.
  bool Save();
  // Deletes the item on the server at once, its detail rows going with it there, and drops any
  // unsent change; false when the result check refused, the item then as last loaded. A deletion
  // the server failed raises ServerError, the item as last loaded.
  bool Delete();

  const data::ClientTable& Table() const { return table_; }
  // For editors bound to the item's fields; the table stays the same object for the item's life.
  data::ClientTable& Table() { return table_; }

 private:
  // A table with its rows as last loaded or saved.
  struct Kept {
    data::ClientTable table;
    data::Dataset loaded;
  };
  std::vector<data::ClientTable*> Tables();
  Kept* FindDetail(const std::string& dataset) const;

  ServerAccess& access_;
  const ResultCheck& check_;
  RecordOperations operations_;
  data::ClientTable table_;
  data::Dataset loaded_;
  std::vector<std::unique_ptr<Kept>> details_;
};

// The stream an answer holds, or an empty one.
data::DataStream DecodedStream(const BinaryAnswer& binary);

// Sends the changes of the tables that have some as one stream of deltas through `update` and
// merges the processed deltas back; false when the result check refused them. A change the server failed raises
// ServerError with its message; the changes stay to be sent again.
bool SendChanges(const std::vector<data::ClientTable*>& tables, ServerAccess& access, const ResultCheck& check,
                 const UpdateCall& update);

}  // namespace vex::client
