#include "server/service/helpdesk/moved_message.h"

#include <string>

#include "server/service/helpdesk/merged_customers.h"

namespace vex::service {

void RefileMovedMessage(ServiceContext& context, std::int32_t message) {
  data::Connection& db = context.Db();
  // Onto a call that took no other customer's call, it is the call's own, filed in the statement
  // that finds it moved (one whose filing is none stays so: none is the call's own); onto one that
  // took such calls, its addresses are read to judge it.
  const data::QueryResult moved = db.Execute(
      "WITH m AS (SELECT m.Id, m.HelpcallId, m.CustomerCallId, m.Status, m.Sender, m.ReplyTo, m.Recipients, "
      "m.CCList, m.BCCList, EXISTS (SELECT 1 FROM qmHelpcallMerges o WHERE o.MergedIntoId = m.HelpcallId "
      "AND o.SameCustomer = 0) AS Merged FROM qmMessages m WHERE m.Id = $1 AND m.HelpcallId IS NOT NULL "
      "AND m.CustomerCallId IS DISTINCT FROM m.HelpcallId AND NOT EXISTS (SELECT 1 FROM qmHelpcallMerges g "
      "WHERE g.HelpcallId = m.CustomerCallId AND g.MergedIntoId = m.HelpcallId)), "
      "own AS (UPDATE qmMessages u SET CustomerCallId = m.HelpcallId FROM m WHERE u.Id = m.Id AND NOT m.Merged "
      "AND m.CustomerCallId IS NOT NULL RETURNING u.Id) "
      "SELECT HelpcallId, (Status NOT IN (2, 3, 6, 7))::integer, Sender, ReplyTo, Recipients, CCList, BCCList "
      "FROM m WHERE Merged",
      {message});
  if (moved.RowCount() == 0) return;
  const std::int32_t call = std::stoi(std::string(moved.Text(0, 0)));
  const std::optional<std::int32_t> his =
      MergedCustomersCall(context, call,
                          {moved.Text(0, 1) == "1", moved.Text(0, 2), moved.Text(0, 3), moved.Text(0, 4),
                           moved.Text(0, 5), moved.Text(0, 6)});
  db.Execute("UPDATE qmMessages SET CustomerCallId = $2 WHERE Id = $1", {message, his.value_or(call)});
}

}  // namespace vex::service
