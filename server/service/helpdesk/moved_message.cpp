#include "server/service/helpdesk/moved_message.h"

#include <string>

#include "server/service/helpdesk/merged_customers.h"

namespace vex::service {

void RefileMovedMessage(ServiceContext& context, std::int32_t message, const data::Value& previous_call) {
  data::Connection& db = context.Db();
  // Back where it was filed, or onto a call that took no other customer's call, it is filed in
  // the statement that finds where it went (back on the call its own was merged into by the same
  // customer, it is that call's, as his other messages are); onto one that took other customers'
  // calls, its addresses are read to judge it.
  const data::QueryResult moved = db.Execute(
      "WITH m AS (SELECT m.Id, m.HelpcallId, m.Status, m.Sender, m.ReplyTo, m.Recipients, m.CCList, m.BCCList, "
      "coalesce(m.MovedFromCustomerCallId, m.CustomerCallId, $2::integer) AS Home FROM qmMessages m "
      "WHERE m.Id = $1 AND m.HelpcallId IS NOT NULL), "
      "h AS (SELECT m.*, (SELECT g.SameCustomer FROM qmHelpcallMerges g WHERE g.HelpcallId = m.Home "
      "AND g.MergedIntoId = m.HelpcallId) AS HomeMerged FROM m), "
      "k AS (SELECT h.*, (h.Home = h.HelpcallId OR h.HomeMerged IS NOT NULL) IS TRUE AS AtHome, "
      "EXISTS (SELECT 1 FROM qmHelpcallMerges o WHERE o.MergedIntoId = h.HelpcallId AND o.SameCustomer = 0) AS Merged "
      "FROM h), "
      "filed AS (UPDATE qmMessages u SET CustomerCallId = CASE WHEN k.AtHome AND k.HomeMerged IS DISTINCT FROM 1 "
      "THEN k.Home ELSE k.HelpcallId END, "
      "MovedFromCustomerCallId = CASE WHEN NOT k.AtHome THEN k.Home END FROM k "
      "WHERE u.Id = k.Id AND (k.AtHome OR NOT k.Merged) RETURNING u.Id) "
      "SELECT HelpcallId, Home, (Status NOT IN (2, 3, 6, 7))::integer, Sender, ReplyTo, Recipients, CCList, BCCList "
      "FROM k WHERE NOT AtHome AND Merged",
      {message, previous_call});
  if (moved.RowCount() == 0) return;
  const std::int32_t call = std::stoi(std::string(moved.Text(0, 0)));
  const std::optional<std::int32_t> his =
      MergedCustomersCall(context, call,
                          {moved.Text(0, 2) == "1", moved.Text(0, 3), moved.Text(0, 4), moved.Text(0, 5),
                           moved.Text(0, 6), moved.Text(0, 7)});
  db.Execute("UPDATE qmMessages SET CustomerCallId = $2, MovedFromCustomerCallId = $3::integer WHERE Id = $1",
             {message, his.value_or(call),
              moved.IsNull(0, 1) ? data::Value() : data::Value(std::stoi(std::string(moved.Text(0, 1))))});
}

}  // namespace vex::service
