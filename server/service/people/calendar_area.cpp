/*
 * Answers the calendar area's calls. Each read takes the shared service context, checks the
 * caller, puts that outcome in aResultCode, and hands a filter with its parameters to the shared
 * page or dataset readers. Appointment calls check the calendar module. Team calls go through
 * CheckTeamMember, which first checks any session, then asks the database function
 * CheckUserHasGroupAccess about the caller and the team.
 */
#include "server/service/people/calendar_area.h"

#include "server/service/core/data_readers.h"
#include "server/service/core/delta_writers.h"
#include "server/service/core/module_sets.h"
#include "vex/lib/date_time.h"

namespace vex::service {

using Binary = std::unique_ptr<rpc::Binary>;
using contract::TResultCode;

namespace {

// A team is seen by its members only; the result is the call's.
TResultCode CheckTeamMember(ServiceContext& context, std::string_view token, std::int32_t team) {
  // A failed session check returns before the database is asked.
  context.last_result = CheckAccess(context, token, modules::kAnySession);
  if (!context.LastResultOK()) return context.last_result;
  const data::Dataset member = OpenDatasetWhere(context, "CheckUserHasGroupAccess", {},
                                                {{"aUserId", context.user_id}, {"aGroupId", team}});
  // Membership needs a first row whose first column is positive; an empty result is refused.
  const bool in = !member.rows.empty() && member.rows[0][0].AsInt32() > 0;
  context.last_result = in ? TResultCode::VEX_RESULT_OK : TResultCode::VEX_RESULT_ACCESS_DENIED;
  return context.last_result;
}

}  // namespace

// Only the day of the start counts: an appointment starting at any time of a day of the range is in it.
Binary CalendarArea::GetAppointmentsDA(const std::string& aAuthenticationCode, std::int32_t aPageNumber,
                                       std::int32_t aPageSize, const std::string& aOrderBy, double ARangeStart,
                                       double ARangeEnd, std::int32_t& aTotalRecords, TResultCode& aResultCode) {
  ServiceContext& context = Context();
  // The access result goes both to the context and to the caller.
  aResultCode = context.last_result = CheckAccess(context, aAuthenticationCode, modules::kCalendar);
  // CAST to date drops the time of day, and the + 1 takes in the whole last day. For example, a
  // range from noon of one day to 9:00 two days later takes every start on those three days.
  return FilteredPage(context, "Appointments",
                      "Z.OwnerId = :aCaller AND Z.StartDate >= CAST(:aRangeStart AS date) "
                      "AND Z.StartDate < CAST(:aRangeEnd AS date) + 1",
                      {{"aCaller", context.user_id},
                       {"aRangeStart", lib::DateTime{ARangeStart}},
                       {"aRangeEnd", lib::DateTime{ARangeEnd}}},
                      {aPageNumber, aPageSize, aOrderBy, nullptr}, aTotalRecords);
}

Binary CalendarArea::UpdateAppointmentsEx(const std::string& aAuthenticationCode, const rpc::Binary* aDelta,
                                          TResultCode& aResultCode) {
  // Saves go through the shared delta writer under the calendar module, naming only the
  // bizAppointments delta.
  return UpdateNamedDeltas(Context(), aAuthenticationCode, aDelta, modules::kCalendar, {"bizAppointments"},
                           aResultCode);
}

Binary CalendarArea::GetTeamDA(const std::string& aAuthenticationCode, std::int32_t aId, TResultCode& aResultCode) {
  ServiceContext& context = Context();
  aResultCode = CheckTeamMember(context, aAuthenticationCode, aId);
  // Whether the caller may see the team is reported only through aResultCode.
  return SingleDataset(DatasetById(context, "Groups", aId));
}

Binary CalendarArea::GetTeamUsersDA(const std::string& aAuthenticationCode, std::int32_t ATeamId,
                                    std::int32_t aPageNumber, std::int32_t aPageSize, const std::string& aOrderBy,
                                    std::int32_t& aTotalRecords, TResultCode& aResultCode) {
  ServiceContext& context = Context();
  aResultCode = CheckTeamMember(context, aAuthenticationCode, ATeamId);
  // When the member check fails, the page is asked for team -1 instead of the one named.
  return FilteredPage(context, "TeamUsers", {}, {{"aTeamId", context.LastResultOK() ? ATeamId : -1}},
                      {aPageNumber, aPageSize, aOrderBy, nullptr}, aTotalRecords);
}

}  // namespace vex::service
