/*
 * Builds the list definition for a customer's help-call history. Its fetch asks the service for
 * the whole history and picks out the CustomerActivity dataset. It cuts the requested page from it
 * with HistoryPage and encodes that page again as a binary answer, which the list decodes like any
 * other.
 */
#include "client/helpdesk/people/customer_history.h"

#include <algorithm>

#include "vex/lib/module_rights.h"

namespace vex::client {
namespace {

// A call with no opening date counts as 0, so it sorts after every dated call.
double OpenedAt(const data::Value& opened) { return opened.IsNull() ? 0.0 : opened.AsDateTime().value; }

BinaryAnswer Encoded(data::Dataset dataset) {
  data::DataStream stream;
  stream.Add(std::move(dataset));
  const std::string bytes = stream.Encode();
  auto binary = std::make_unique<rpc::Binary>();
  binary->data.assign(bytes.begin(), bytes.end());
  return binary;
}

}  // namespace

data::Dataset HistoryPage(data::Dataset history, const PageRequest& request, std::int32_t& total) {
  const std::size_t opened = data::FieldIndex(history.fields, "DateOpened", history.name);
  // The sort is stable, so calls opened at the same moment keep the server's order.
  std::stable_sort(history.rows.begin(), history.rows.end(), [opened](const data::Row& a, const data::Row& b) {
    return OpenedAt(a[opened]) > OpenedAt(b[opened]);
  });
  total = static_cast<std::int32_t>(history.rows.size());
  const std::optional<lib::PageRows> shown = lib::PageRowRange(total, request.size, request.page);
  // When the request has no range, the whole sorted history comes back.
  if (!shown) return history;
  // The range is 1-based and its last row is inclusive: rows 101 to 200 keep indices 100 to 199.
  history.rows = std::vector<data::Row>(history.rows.begin() + (shown->first - 1), history.rows.begin() + shown->last);
  return history;
}

ListDefinition CustomerHistoryList(std::function<std::int32_t()> customer, std::string customer_type) {
  ListDefinition definition;
  definition.subscriber = "refActivity";
  definition.dataset = "CustomerActivity";
  definition.key_field = "Id";
  definition.page_size = 100;
  definition.modules = lib::ModuleSetOf({contract::TModuleCode::modHelpDesk});
  definition.fetch = [customer = std::move(customer), type = std::move(customer_type)](
                         contract::IVexService& service, const std::string& token, const PageRequest& request,
                         std::int32_t& total, contract::TResultCode& code) -> BinaryAnswer {
    data::DataStream answer = DecodedStream(service.GetCustomerActivity(token, customer(), type, code));
    const data::Dataset* history = answer.FindDataset("CustomerActivity");
    if (history == nullptr) return nullptr;
    return Encoded(HistoryPage(*history, request, total));
  };
  return definition;
}

}  // namespace vex::client
