// A customer's help-call history as a list of the desk's kind: the operation answers the whole
// history in one call and takes no page and no order, so the list asks for no order, shows the
// newest calls first and holds one page of them.
#pragma once

#include <functional>

#include "client/shell/lists/server_list.h"

namespace vex::client {

// `customer` answers the customer's id at each load (a new contact gets its id when saved);
// `customer_type` is "qmContacts" or "qmOrganizations".
ListDefinition CustomerHistoryList(std::function<std::int32_t()> customer, std::string customer_type);

// The page of the history that the request asks for, newest opened first; `total` becomes the
// number of calls in the whole history.
data::Dataset HistoryPage(data::Dataset history, const PageRequest& request, std::int32_t& total);

}  // namespace vex::client
