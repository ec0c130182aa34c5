#include "server/service/helpdesk/start_page_area.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "server/service/core/access_checks.h"
#include "server/service/core/caller_time.h"
#include "server/service/core/data_readers.h"
#include "server/service/core/module_sets.h"
#include "server/service/helpdesk/helpcall_lists.h"
#include "server/service/helpdesk/message_codes.h"
#include "vex/data/item_permission_sql.h"

namespace vex::service {

using namespace modules;
using contract::TResultCode;

namespace {

std::int32_t Clamped(std::int64_t count) { return static_cast<std::int32_t>(std::min<std::int64_t>(count, INT32_MAX)); }

std::int32_t Count(const data::QueryResult& result, int column) {
  const std::string_view text = result.Text(0, column);
  std::int32_t count = 0;
  std::from_chars(text.data(), text.data() + text.size(), count);
  return count;
}

// The caller's tasks (his own and those he may see) that are not done, measured against his
// present local time, and his own appointments of today. Active are the tasks the Tasks list shows
// as active, those started on his day or before: a start date shows as a day.
void CountCalendar(data::Connection& db, std::int32_t user, contract::TVEXToday& today) {
  const std::string tasks = "FROM qmTasks t CROSS JOIN caller WHERE t.IsArchived = 0 AND t.Completed = 0 "
                            "AND (t.OwnerId = $1 OR t.Id IN " + data::ItemPermissionSQL("qmTasks", user) + ")";
  const data::QueryResult counts = db.Execute(
      "WITH caller AS (SELECT " + CallersNowSql("$1") + " AS Now) SELECT "
      "(SELECT count(*) " + tasks + " AND t.DueDate <= caller.Now), "
      "(SELECT count(*) " + tasks +
      " AND (t.StartDate IS NULL OR CAST(t.StartDate AS date) <= CAST(caller.Now AS date))), "
      "(SELECT count(*) FROM qmAppointments a CROSS JOIN caller WHERE a.OwnerId = $1 AND a.IsArchived = 0 "
      "AND a.StartDate::date = caller.Now::date)",
      {user});
  today.OverdueTasks = Count(counts, 0);
  today.ActiveTasks = Count(counts, 1);
  today.Appointments = Count(counts, 2);
}

// The unread messages of the Inbox, and the calls the help-call list shows by default.
void CountHelpDesk(ServiceContext& context, contract::TVEXToday& today) {
  const KeptSelection unread{"qmMessages", "Z.FolderId = :aFolderId AND Z.Status = :aStatus"};
  today.NewMessages = Clamped(UnfilteredTotal(context, "FolderMessages", "Z.Status = :aStatus",
                                              {{"aFolderId", kInboxFolder}, {"aTimeOffset", 0}, {"aStatus", kUnreadMessage}},
                                              &unread));
  const HelpcallSelection open =
      SelectHelpcalls(contract::TOwnerFilter::oftAll, contract::TActivityFilter::aftActive, context.user_id);
  today.OpenHelpcalls = Clamped(UnfilteredTotal(context, "Helpcalls", open.condition, open.params, &open.kept));
}

// The totals of the Machines and Alerts lists.
void CountInventory(ServiceContext& context, contract::TVEXToday& today) {
  today.Machines = Clamped(ListOperationTotal(context, "GetMachineSummary"));
  today.Alerts = Clamped(ListOperationTotal(context, "GetAlertsSummary"));
}

}  // namespace

TResultCode StartPageArea::GetVEXToday(const std::string& t, std::unique_ptr<contract::TVEXToday>& today) {
  ServiceContext& context = Context();
  const TResultCode result = CheckAccess(context, t, kAnySession);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  today = std::make_unique<contract::TVEXToday>();
  data::Connection& db = context.Db();
  if (lib::AccessIncludesAny(context.access, kCalendar)) CountCalendar(db, context.user_id, *today);
  if (lib::AccessIncludesAny(context.access, kHelpDesk)) CountHelpDesk(context, *today);
  if (lib::AccessIncludesAny(context.access, Bit(contract::TModuleCode::modInventory))) CountInventory(context, *today);
  return TResultCode::VEX_RESULT_OK;
}

}  // namespace vex::service
