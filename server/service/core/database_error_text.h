// What a caller of the service reads when the database refuses a statement: the system's own
// text for the kind of fault (by SQLSTATE class). The database's own text names tables,
// columns and values and goes to the event log only.
#pragma once

#include <string>

namespace vex::service {

// Texts the catalog's own checks raise are the system's already and pass unchanged.
std::string DatabaseErrorText(const std::string& message, const std::string& sql_state);

}  // namespace vex::service
