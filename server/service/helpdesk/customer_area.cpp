/*
 * Serves the help-call window's customer calls, each of which first checks the authentication code
 * for help-desk access. The two readers still query when access fails, but with a filter or ids
 * chosen to select nothing, while the quick create returns 0 instead.
 */
#include "server/service/helpdesk/customer_area.h"

#include <stdexcept>

#include "server/service/core/data_readers.h"
#include "server/service/core/module_sets.h"
#include "server/service/helpdesk/customer_lookup.h"
#include "vex/data/transaction.h"

namespace vex::service {

using namespace modules;
using Binary = CustomerArea::Binary;
using Code = CustomerArea::Code;
using contract::TResultCode;

Binary CustomerArea::GetCustomerDetails(const std::string& t, std::int32_t id, const std::string& type, Code& r) {
  ServiceContext& context = Context();
  r = context.last_result = CheckAccess(context, t, kHelpDesk);
  // A failed check swaps the filter for "1 = 2", so the dataset comes back with no rows alongside
  // the failing code.
  return SingleDataset(OpenDatasetWhere(context, "CustomerDetails",
                                        context.LastResultOK() ? "Z.Id = :aId AND Z.CustomerType = :aType" : "1 = 2",
                                        {{"aId", id}, {"aType", type}}));
}

// Machines are referenced by contacts only.
Binary CustomerArea::GetCustomerActivity(const std::string& t, std::int32_t id, const std::string& type, Code& r) {
  ServiceContext& context = Context();
  r = context.last_result = CheckAccess(context, t, kHelpDesk);
  // A denied caller's id becomes -1 for both queries. References are asked for only when the type
  // is "qmContacts"; any other type also passes -1.
  const std::int32_t shown = context.LastResultOK() ? id : -1;
  DatasetOutput output;
  output.Add(OpenDatasetWhere(context, "CustomerActivity", {}, {{"aCustomerId", shown}, {"aCustomerType", type}}));
  output.Add(OpenDatasetWhere(context, "CustomerReferences", {}, {{"aId", type == "qmContacts" ? shown : -1}}));
  return std::move(output).Finish();
}

std::int32_t CustomerArea::QuickCreateCustomer(const std::string& t, const contract::TCustomer* customer, Code& r) {
  ServiceContext& context = Context();
  // Unlike the readers, this does not copy the code into context.last_result, and it returns 0
  // before it looks at the customer.
  r = CheckAccess(context, t, kHelpDesk);
  if (r != TResultCode::VEX_RESULT_OK) return 0;
  if (customer == nullptr) throw std::invalid_argument("A customer needs its details");
  // The lookup, any insert and the linking of calls all run through the transaction opened here.
  return data::RunInTransaction(context.Db(), [&](data::Connection&) { return FindOrCreateCustomer(context, *customer); });
}

}  // namespace vex::service
