// One list the server serves: its model, its refresh subscriber and the way it loads. A paged
// list asks for the subscriber's page, page size, order and filter in one call and holds only
// that page; the model's changes go back through the list's update call. A load that fails
// (no answer, the server's exception) keeps the rows and tells the user why; one refused for a
// session that a new logon has replaced meanwhile is asked again under the new one, unless the
// user now logged on lacks the list's rights: then it empties.
#pragma once

#include <functional>
#include <string>

#include "client/shell/lists/list_table_model.h"
#include "client/shell/session/record_item.h"
#include "vex/lib/list_refresh.h"
#include "vex/lib/module_rights.h"

namespace vex::client {

struct PageRequest {
  std::int32_t page = 1;
  std::int32_t size = lib::RefreshSubscriber::kWholeList;
  std::string order;
  const contract::TqmFilterCriteriaList* criteria = nullptr;
};

// One call for the list's rows, by session token; `total` is left alone by calls without one.
using ListFetch = std::function<BinaryAnswer(contract::IVexService&, const std::string& token, const PageRequest&,
                                             std::int32_t& total, contract::TResultCode&)>;

enum class LoadWay {
  kPagedClosedFirst,    // a refused call leaves no rows
  kPagedKeptOnFailure,  // a refused call keeps the rows shown
  kReopened,            // the rows come with the list's opening (no paging state sent)
};

// Where the list's total row count comes from.
enum class ListTotal { kReported, kRowsRead, kNone };

struct ListDefinition {
  std::string subscriber;  // also the name its page size and order are kept under
  std::string dataset;
  std::string key_field;
  std::string order_by;
  std::int32_t page_size = 100;
  LoadWay way = LoadWay::kPagedClosedFirst;
  ListTotal total = ListTotal::kReported;
  // A user whose rights hold none of these modules never loads the list (0: every user does).
  lib::ModuleSet modules = 0;
  ListFetch fetch;
  UpdateCall update;  // none for lists that are never changed here
};

class ServerList {
 public:
  // `store` keeps page size and order between runs (none: not kept).
  ServerList(ListDefinition definition, ServerAccess& access, const ResultCheck& check, lib::ListStateStore* store);
  ServerList(const ServerList&) = delete;
  ServerList& operator=(const ServerList&) = delete;

  const ListDefinition& Definition() const { return definition_; }
  ListTableModel& Model() { return model_; }
  const ListTableModel& Model() const { return model_; }
  lib::RefreshSubscriber& Subscriber() { return subscriber_; }

  // A new row in insert state holding the list's defaults; an integer key left empty takes a
  // temporary id, which the server's own replaces when the row is sent.
  void AppendNew();

  // The request the next load sends.
  PageRequest NextRequest() const;
  // Loads the list when it is not loaded yet, for what cannot do without its rows (a window's box):
  // raises RefusalTold when the load failed or was refused (the user was told why). A list that
  // the user's rights do not let him load stays empty.
  void Require();
  // Sends the model's changes (posting an edit first); false when the result check refused
  // them. A change the server failed raises ServerError with its message.
  bool ApplyUpdates();
  // Another user logged on: the rows, changes not sent, page, total and filter go, and the next
  // load asks for the first page afresh.
  void Forget();

 private:
  void Load();
  bool ForThisUser() const;

  ListDefinition definition_;
  ServerAccess& access_;
  const ResultCheck& check_;
  ListTableModel model_;
  lib::RefreshSubscriber subscriber_;
};

// The first dataset of an answer's stream; none when it holds no dataset.
data::Dataset* FirstDataset(data::DataStream& stream);

}  // namespace vex::client
