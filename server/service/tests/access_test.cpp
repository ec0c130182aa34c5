// The per-call check: module sets, monitor sessions and rights taken away.
#include <gtest/gtest.h>

#include <functional>

#include "server/service/tests/support/service_conversation.h"
#include "server/service/tests/support/streams.h"
#include "server/service/tests/support/test_cluster.h"
#include "server/token/session_token.h"

namespace vex::service::testing {
namespace {

using contract::TModuleCode;
using contract::TResultCode;

// The monitor's token carries its row's id and the session number 77 held in the row's SessionId,
// so it passes the session check and is refused by session kind with ACCESS_DENIED. The same token
// under number 78 no longer matches the stored 77 and fails authentication instead.
TEST(AccessCheck, AMonitorSessionPassesNoCheckThatAdmitsUserSessionsOnly) {
  ServedService served;
  const std::string network =
      QueryValue(served.Catalog(), "INSERT INTO qmNetworks (Description) VALUES ('lan') RETURNING Id");
  const std::string monitor = QueryValue(
      served.Catalog(), "INSERT INTO qmMonitors (NetworkId, MachineName, SessionId) VALUES (" + network + ", 'probe', 77) RETURNING Id");
  contract::TUserAccess rights;
  rights.AddItem(TModuleCode::modMonitor);
  const std::string token = BuildSessionToken(LoadOrCreateTokenKey(served.Host().Folder().Path()),
                                              contract::TSessionType::stMonitor, std::stoi(monitor), 77, rights);
  // UpdateProfilePassword admits any user session: the empty module set.
  EXPECT_EQ(served.Service().UpdateProfilePassword(token, "", "x"), TResultCode::VEX_RESULT_ACCESS_DENIED);
  const std::string replaced = BuildSessionToken(LoadOrCreateTokenKey(served.Host().Folder().Path()),
                                                 contract::TSessionType::stMonitor, std::stoi(monitor), 78, rights);
  EXPECT_EQ(served.Service().UpdateProfilePassword(replaced, "", "x"), TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE);
}

// Holding modSOAP alone denies GetUserAccess and leaves access null, yet the same session can
// still change its own password, since that call is open to any user session.
TEST(AccessCheck, AUserHoldingOnlySoapIsRefused) {
  ServedService served;
  const auto soap = served.AddUser("Robot", {TModuleCode::modSOAP});
  std::unique_ptr<contract::TUserAccess> access;
  EXPECT_EQ(served.Service().GetUserAccess(soap->AuthenticationCode, soap->Id, access), TResultCode::VEX_RESULT_ACCESS_DENIED);
  EXPECT_EQ(access, nullptr);
  EXPECT_EQ(served.Service().UpdateProfilePassword(soap->AuthenticationCode, kInitialPasswordForTests, "x"), TResultCode::VEX_RESULT_OK);
}

// Rights the administrator takes away apply to a technician's open session from its next call,
// whichever call writes them; a right he keeps still serves.
TEST(AccessCheck, RightsTakenAwayApplyToAnOpenSessionFromItsNextCall) {
  ServedService served;
  contract::IVexService& service = served.Service();
  const std::string& admin = served.AdminToken();
  const contract::TUserAccess none;
  contract::TUserAccess calendar, read;
  calendar.AddItem(TModuleCode::modCalendar);
  read.AddItem(TModuleCode::modHelpDesk);
  read.AddItem(TModuleCode::modCalendar);
  // A user window sends back the rights it read.
  const auto window = Encoded({}, {ModuleCodesRead(read)});
  TResultCode code{};
  // Each case is one way the administrator takes the help desk away, paired with the project-list
  // result expected afterwards: denied when the calendar went too, OK when it stayed.
  const struct {
    const char* call;
    std::function<void(std::int32_t)> take;
    TResultCode calendar_after;
  } cases[] = {
      {"SetUserAccess to none", [&](std::int32_t id) { service.SetUserAccess(admin, id, &none); },
       TResultCode::VEX_RESULT_ACCESS_DENIED},
      {"SetUserAccess keeping the calendar", [&](std::int32_t id) { service.SetUserAccess(admin, id, &calendar); },
       TResultCode::VEX_RESULT_OK},
      {"UpdateUserEx keeping the calendar",
       [&](std::int32_t id) { service.UpdateUserEx(admin, id, window.get(), &calendar, "", code); },
       TResultCode::VEX_RESULT_OK},
  };
  // An unassigned call gives ClaimHelpCalls something to claim; the final count of assigned calls
  // shows that no refused claim wrote anything.
  const std::string call = QueryValue(
      served.Catalog(), "INSERT INTO qmHelpcalls (DateOpened, Subject, Status, Priority) VALUES (LOCALTIMESTAMP, 'Printer', 0, 3) "
                        "RETURNING Id");
  int user = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    // Each case gets a new technician holding the help desk and the calendar, so one case's
    // changed rights cannot reach the next.
    const auto tech = served.AddUser("Tech" + std::to_string(++user), {TModuleCode::modHelpDesk, TModuleCode::modCalendar});
    const std::string& token = tech->AuthenticationCode;
    // This first read shows the session held the help desk before its rights were taken.
    service.GetOpenHelpcallSummary(token, code);
    ASSERT_EQ(code, TResultCode::VEX_RESULT_OK);
    c.take(tech->Id);
    // The same token is used with no new logon, so the changed rights must be read at this call.
    service.GetOpenHelpcallSummary(token, code);
    EXPECT_EQ(code, TResultCode::VEX_RESULT_ACCESS_DENIED) << "reads help calls";
    EXPECT_EQ(service.ClaimHelpCalls(token, call), TResultCode::VEX_RESULT_ACCESS_DENIED) << "changes help calls";
    service.GetProjectList(token, code);
    // Project lists follow the calendar right, which the first case takes and the others keep.
    EXPECT_EQ(code, c.calendar_after);
  }
  EXPECT_EQ(QueryValue(served.Catalog(), "SELECT count(*) FROM qmHelpcalls WHERE AssignedToId IS NOT NULL"), "0");
}

}  // namespace
}  // namespace vex::service::testing
