#include "server/service/helpdesk/moved_message.h"

#include <string>

#include "server/service/helpdesk/merged_customers.h"

namespace vex::service {

void RefileMovedMessage(ServiceContext& context, std::int32_t message) {
  data::Connection& db = context.Db();
  const data::QueryResult moved = db.Execute(
      "SELECT m.HelpcallId, (m.Status NOT IN (2, 3, 6, 7))::integer, m.Sender, m.ReplyTo, m.Recipients, m.CCList, "
      "m.BCCList FROM qmMessages m WHERE m.Id = $1 AND m.HelpcallId IS NOT NULL "
      "AND m.CustomerCallId IS DISTINCT FROM m.HelpcallId AND NOT EXISTS (SELECT 1 FROM qmHelpcallMerges g "
      "WHERE g.HelpcallId = m.CustomerCallId AND g.MergedIntoId = m.HelpcallId)",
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
