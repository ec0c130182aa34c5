/*
 * Maps a database error's SQLSTATE to a sentence a client can be shown. Exact codes are tested
 * before their class prefixes, so 23505 gets its own text rather than the general class-23 one.
 * Only P0001 passes the database's own message through.
 */
#include "server/service/core/database_error_text.h"

#include <string_view>

namespace vex::service {

std::string DatabaseErrorText(const std::string& message, const std::string& sql_state) {
  const std::string_view state = sql_state;
  if (state == "P0001") return message;  // RAISE EXCEPTION in the catalog's triggers
  if (state == "23505") return "The record was not saved: a value that must be unique is already in use";
  if (state == "23503")
    return "The record was not saved: it refers to a record that is missing, or other records refer to it";
  if (state == "23502") return "The record was not saved: a required value is missing";
  if (state.starts_with("23")) return "The record was not saved: a value breaks a rule of the database";
  if (state.starts_with("22")) return "A value does not fit the database: it is too long, out of range or malformed";
  if (state == "40001" || state == "40P01")
    return "The database was busy with another change at the same time; try again";
  if (state == "57014") return "The database took too long to answer";
  // A state that was not reported is treated like class 08 and the 57P codes: as a lost
  // connection.
  if (state.empty() || state.starts_with("08") || state.starts_with("57P"))
    return "The connection to the database was lost";
  // Any other state gets a general text that leaves the raw message out.
  return "The database could not carry out the request; the server's EventLog.txt tells why";
}

}  // namespace vex::service
