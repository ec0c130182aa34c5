// What a logon's name finds in the database: the live account it names, and whom the logon's
// failures count against.
#pragma once

#include <optional>
#include <string>

#include "vex/data/connection.h"

namespace vex::service {

struct LogonName {
  std::optional<data::QueryResult> account;  // the row of the live account the database finds for it
  // Whom the logon's failures count against: that account, else the name as the database lowers
  // it (by its own collation, which decides which names are one account), so that every spelling
  // of an account is one count and no name shares the count of an account the database keeps
  // apart from it.
  std::string counted;
  bool looked_up = true;  // whether the database was asked
};

// One statement, which costs about what lowering the name once does, whatever its length and
// however many users there are. A name that is no text never reaches the database.
LogonName LookUpLogonName(data::Connection& db, const std::string& name);

}  // namespace vex::service
