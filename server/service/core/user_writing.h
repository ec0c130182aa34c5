// New users: the contact, the configuration with the salted password hash, the module rows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vex/data/connection.h"
#include "vex/data/schema.h"
#include "vexlib/types.h"

namespace vex::service {

struct NewUser {
  std::string user_name;
  std::string email;
  std::string password;  // empty: no logon matches until an administrator gives him one
  std::optional<std::int32_t> owner_id;  // none: the user owns his own contact row
};

// What the Password column holds for a password: its salted hash, or NULL for the empty
// password, which no logon matches.
data::Value StoredPassword(std::string_view password);

// Inserts the user within the caller's transaction and answers his id. Raises data::DataError
// "The user name ... is already taken" for a name another user has (without regard to case), and
// the refusal of a name or address longer than the user windows' dataset ("Users") holds.
std::int32_t InsertUser(data::Connection& db, const data::Schema& schema, const NewUser& user,
                        const contract::TUserAccess& access);

}  // namespace vex::service
