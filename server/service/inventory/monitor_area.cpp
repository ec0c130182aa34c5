/*
 * Handles the outside monitor service's logon and the events it reports. MonitorLogon passes
 * through the setting check, the caller's address check against "Monitor Hosts", the name code and
 * a single matching monitor row, in that order. It then fills a TMonitorUser from that row, stores
 * a new session number and the time offset on the monitor, records the session and returns a
 * session token as the user's authentication code. LogMonitorEvent accepts only tokens that grant
 * the monitor module and passes the event on to the desktop event sink.
 */
#include "server/dispatch/event_repository.h"
#include "server/service/core/access_checks.h"
#include "server/service/core/module_sets.h"
#include "server/service/core/network_address.h"
#include "server/service/core/printable_text.h"
#include "server/service/inventory/inventory_area.h"
#include "server/service/inventory/monitor_logon.h"
#include "server/service/inventory/row_reader.h"
#include "server/support/md5_hex.h"
#include "server/token/session_token.h"
#include "vexlib/events.h"

namespace vex::service {

using contract::TResultCode;

namespace {

// The access set LogMonitorEvent demands: the monitor module alone.
constexpr lib::ModuleSet kMonitorOnly = modules::Bit(contract::TModuleCode::modMonitor);

// Column names are built from the day's prefix, so "Mon" reads ScanMon, MonStart and MonStop; the
// Scan column's integer is cast straight to the restriction type.
void FillDay(const inventory::RowReader& row, std::string_view day, contract::TAuditRestriction& restriction) {
  const std::string name(day);
  restriction.RestrictionType = static_cast<contract::TAuditRestrictionType>(row.Int("Scan" + name));
  restriction.Start = row.Int(name + "Start");
  restriction.Stop = row.Int(name + "Stop");
}

// Copies the one VerifyMonitorLogon row into the user, its network and its seven day restrictions;
// Network, Restrictions and each day are dereferenced, so a fresh TMonitorUser must already hold
// them.
void FillMonitorUser(const inventory::RowReader& row, contract::TMonitorUser& user) {
  user.Id = row.Int("Id");
  user.MonitorURL = row.Text("MonitorURL");
  user.SnapshotDir = row.Text("SnapshotDir");
  user.AuditNetwork = row.Bool("AuditNetwork");
  user.AuditPeriod = row.Int("AuditPeriod");
  user.ScanNew = row.Bool("ScanNew");
  user.ScanUnaudited = row.Bool("ScanUnaudited");
  user.ScanExisting = row.Bool("ScanExisting");
  user.ThreadMax = row.Int("ThreadMax");
  contract::TNetwork& network = *user.Network;
  network.NetType = row.Int("NetType");
  network.Authority = row.Text("Authority");
  network.DomainName = row.Text("RemoteName");
  network.LocationId = row.Int("LocationId");
  network.UserName = row.Text("UserName");
  network.Password = row.Text("Password");
  network.RangeStart = row.Int("RangeStart");
  network.RangeEnd = row.Int("RangeEnd");
  contract::TAuditRestrictions& days = *user.Restrictions;
  FillDay(row, "Mon", *days.Mon);
  FillDay(row, "Tue", *days.Tue);
  FillDay(row, "Wed", *days.Wed);
  FillDay(row, "Thu", *days.Thu);
  FillDay(row, "Fri", *days.Fri);
  FillDay(row, "Sat", *days.Sat);
  FillDay(row, "Sun", *days.Sun);
}

}  // namespace

// A new logon of the monitor ends the session of its previous one.
TResultCode InventoryArea::MonitorLogon(const std::string& aMonitorName, std::int32_t aNetworkId,
                                        const std::string& aAuthenticationCode, std::int32_t aTimeOffset,
                                        std::unique_ptr<contract::TMonitorUser>& aMonitorUser) {
  // Cleared first so that every failure return leaves the caller with no user.
  aMonitorUser.reset();
  ServiceContext& context = Context();
  const SettingsFile settings = context.Settings();
  if (!setting::ReadSetting(settings, kMonitorNameCodeLogon)) return TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE;
  const std::string& address = context.Caller().remote_address;
  // With the default empty host list no address passes; refusals are logged through LogRepeated
  // keyed by the address.
  if (!AddressListed(setting::ReadSetting(settings, kMonitorHosts), address)) {
    // An empty remote address is shown as "this process", and the name goes through PrintableText
    // before it reaches the log.
    const std::string line = "Monitor logon refused for " + PrintableText(aMonitorName) + " of network " +
                             std::to_string(aNetworkId) + " from " + (address.empty() ? "this process" : address) +
                             ": the address is not one of the \"Monitor Hosts\"";
    context.Environment().Settings().LogRepeated("monitor logons refused", address, {line});
    return TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE;
  }
  // The name is followed by the decimal network id before hashing, so name "M1" on network 7 is
  // hashed as "M17".
  if (aAuthenticationCode != MD5Hex(aMonitorName + std::to_string(aNetworkId))) {
    return TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE;
  }
  const data::QueryResult found = context.Db().Execute(
      data::ParseNamedParameters(context.Environment().Schema().GetDataset("VerifyMonitorLogon").sql),
      {{"aMonitorName", aMonitorName}, {"aNetworkId", aNetworkId}});
  // No match and several matches both refuse the logon.
  if (found.RowCount() != 1) return TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE;

  auto user = std::make_unique<contract::TMonitorUser>();
  FillMonitorUser(inventory::RowReader(found, 0), *user);
  // Offset, name and network id come from the call, not from the row.
  user->TimeZoneOffset = aTimeOffset;
  user->MonitorName = aMonitorName;
  user->Network->Id = aNetworkId;
  user->Access->AddItem(contract::TModuleCode::modMonitor);
  // One number goes into the monitor's row, the recorded session and the token alike.
  const std::int32_t session_number = NewSessionNumber();
  context.Db().Execute("UPDATE qmMonitors SET SessionId = $1, TimeZoneOffset = $2 WHERE Id = $3",
                       {session_number, aTimeOffset, user->Id});
  RecordStartedSession(context, contract::TSessionType::stMonitor, user->Id, session_number);
  user->AuthenticationCode = BuildSessionToken(context.Environment().Key(), contract::TSessionType::stMonitor, user->Id,
                                               session_number, *user->Access);
  // Any listed host that knows a monitor's name and network can repeat its logon at will.
  context.Environment().Settings().LogRepeated(
      "monitor logons", address,
      {"Monitor " + PrintableText(aMonitorName) + " of network " + std::to_string(aNetworkId) +
       " logged on with its name code"});
  // The user is handed out only once every step has succeeded.
  aMonitorUser = std::move(user);
  return TResultCode::VEX_RESULT_OK;
}

// The listening desktop clients receive the event as sent, whatever its class.
TResultCode InventoryArea::LogMonitorEvent(const std::string& aAuthenticationCode,
                                           const contract::TMonitorEvent* aEvent) {
  ServiceContext& context = Context();
  const TResultCode result = CheckAccess(context, aAuthenticationCode, kMonitorOnly);
  // An access failure returns its code; without an event repository the call reports OK and sends
  // nothing.
  if (result != TResultCode::VEX_RESULT_OK || context.Events() == nullptr) return result;
  // The static_cast below relies on CreateWriter returning a TVexMonitorEvent_Writer for this sink
  // GUID.
  const std::unique_ptr<rpc::EventWriterBase> writer =
      context.Events()->CreateWriter(contract::TVexMonitorEvent_Writer::kSinkGuid);
  // Sent with the calling client and the session's user id, which for a monitor session is the
  // monitor's id.
  static_cast<contract::TVexMonitorEvent_Writer&>(*writer).OnMonitorEvent(context.Client(), context.user_id, aEvent);
  return result;
}

}  // namespace vex::service
