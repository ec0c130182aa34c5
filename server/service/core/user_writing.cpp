/*
 * Hashes passwords for the Password column and inserts a new user as a contact, a configuration
 * row keyed by the contact's id, and his module rows, all on the caller's connection.
 */
#include "server/service/core/user_writing.h"

#include <charconv>

#include "server/service/core/password_hash.h"
#include "server/service/core/user_rights.h"
#include "vex/data/errors.h"
#include "vex/lib/text.h"

namespace vex::service {

data::Value StoredPassword(std::string_view password) {
  // Empty gives NULL rather than a hash of empty text.
  return password.empty() ? data::Value() : data::Value(HashPassword(password));
}

std::int32_t InsertUser(data::Connection& db, const data::Schema& schema, const NewUser& user,
                        const contract::TUserAccess& access) {
  data::RefuseTooLong(schema.GetDataset("Users"), {{"UserName", user.user_name}, {"Email", user.email}});
  // lower() on both sides makes "Ann" and "ann" the same name.
  if (db.Execute("SELECT 1 FROM qmUserConfigs WHERE lower(UserName) = lower($1)", {user.user_name}).RowCount() > 0) {
    throw data::DataError("The user name " + lib::Quoted(user.user_name) + " is already taken");
  }
  // Without an owner the contact is inserted with NULL and given its own id below.
  const data::Value owner = user.owner_id ? data::Value(*user.owner_id) : data::Value();
  const data::QueryResult inserted = db.Execute(
      "INSERT INTO qmContacts (OwnerId, FileAs, Email) VALUES ($1, $2, $3) RETURNING Id",
      {owner, user.user_name, user.email});
  std::int32_t id = 0;
  const std::string_view text = inserted.Text(0, 0);
  // id stays 0 when the returned text does not parse.
  std::from_chars(text.data(), text.data() + text.size(), id);
  db.Execute("INSERT INTO qmUserConfigs (ProfileId, UserName, Password) VALUES ($1, $2, $3)",
             {id, user.user_name, StoredPassword(user.password)});
  // The owner must be a user, so the new user owns his contact only once he is one.
  if (!user.owner_id) db.Execute("UPDATE qmContacts SET OwnerId = $1 WHERE Id = $1", {id});
  // Replace on a user with no rows yet adds exactly the access list, each repeated code once.
  WriteUserAccess(db, id, access);
  return id;
}

}  // namespace vex::service
