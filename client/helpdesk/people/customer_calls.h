// The customer calls of the Customer Wizard: a customer created (or found) from a sender's
// details, and the details of a stored customer, which the help call and machine windows show.
#pragma once

#include <memory>
#include <optional>

#include "client/shell/session/record_item.h"

namespace vex::client {

// The id of the customer the server created or found for the details (of their
// "CustomerType"); none when the result check refused.
std::optional<std::int32_t> QuickCreateCustomer(ServerAccess& access, const ResultCheck& check,
                                                const contract::TCustomer& customer);

// The customer's name, company, e-mail and phone ("CustomerType" left empty); none when the
// result check refused or the server holds no such customer.
std::unique_ptr<contract::TCustomer> ReadCustomer(ServerAccess& access, const ResultCheck& check,
                                                  std::int32_t customer_id, const std::string& customer_type);

}  // namespace vex::client
