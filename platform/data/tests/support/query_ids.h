// Runs a query whose first column is an integer id and answers the ids in result order.
#pragma once

#include <string>
#include <vector>

#include "vex/data/connection.h"

namespace vex::data::testing {

std::vector<int> QueryIds(Connection& connection, const std::string& sql);

}  // namespace vex::data::testing
