#include "server/service/core/logon_name.h"

#include "platform/rpc/utf8_text.h"

namespace vex::service {

LogonName LookUpLogonName(data::Connection& db, const std::string& name) {
  // A name that is no text names no user: it counts as it is.
  if (!rpc::WhyNotText(name).empty()) return {std::nullopt, "bytes:" + name, false};
  // Lowered once and matched as the unique index on the lowered names holds them: citext's = would
  // lower the caller's name again for each user it is compared with, whatever its length.
  data::QueryResult found = db.Execute(
      "WITH name AS MATERIALIZED (SELECT lower($1::citext)::text AS LoweredName)"
      " SELECT name.LoweredName, u.* FROM name LEFT JOIN qmUsers u"
      " ON lower(u.UserName) = name.LoweredName AND u.IsArchived = 0",
      {name});
  const int id = *found.FindColumn("Id");
  if (found.RowCount() == 1 && !found.IsNull(0, id)) {
    std::string counted = "account:" + std::string(found.Text(0, id));
    return {std::move(found), std::move(counted)};
  }
  return {std::nullopt, "name:" + std::string(found.Text(0, *found.FindColumn("LoweredName")))};
}

}  // namespace vex::service
