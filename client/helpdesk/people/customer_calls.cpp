/*
 * Wraps two customer operations of the service. Each one passes the session token and hands the
 * result code to the caller's check, then turns the answer into a customer id or a customer
 * record; a refused check yields nothing.
 */
#include "client/helpdesk/people/customer_calls.h"

namespace vex::client {
namespace {

std::string TextOf(const data::Value& value) { return value.IsNull() ? std::string() : value.AsString(); }

}  // namespace

std::optional<std::int32_t> QuickCreateCustomer(ServerAccess& access, const ResultCheck& check,
                                                const contract::TCustomer& customer) {
  contract::TResultCode code{};
  const std::int32_t id = access.Service().QuickCreateCustomer(access.Token(), &customer, code);
  // A refused check means the id the call returned is not used.
  if (!check(code)) return std::nullopt;
  return id;
}

std::unique_ptr<contract::TCustomer> ReadCustomer(ServerAccess& access, const ResultCheck& check,
                                                  std::int32_t customer_id, const std::string& customer_type) {
  // The call answers its own code in the one it is given.
  contract::TResultCode code = contract::TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE;
  const BinaryAnswer answer = access.Service().GetCustomerDetails(access.Token(), customer_id, customer_type, code);
  // Both the check and an OK code are needed, so a code that the check lets through but that is
  // not OK still gives no customer.
  if (!check(code) || code != contract::TResultCode::VEX_RESULT_OK) return nullptr;
  data::ClientTable details("CustomerDetails");
  details.LoadFrom(DecodedStream(answer));
  if (details.RowCount() == 0) return nullptr;
  auto customer = std::make_unique<contract::TCustomer>();
  customer->CustomerName = TextOf(details.Get(0, "CustomerName"));
  customer->CustomerCompany = TextOf(details.Get(0, "CustomerCompany"));
  customer->CustomerEmail = TextOf(details.Get(0, "CustomerEmail"));
  customer->CustomerPhone = TextOf(details.Get(0, "CustomerPhone"));
  return customer;
}

}  // namespace vex::client
