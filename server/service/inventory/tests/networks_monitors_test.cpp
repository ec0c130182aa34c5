// Networks and monitors through the real stack: audit passwords leave the server only in one
// network's record, and the monitor service's logon, session and events.
#include <gtest/gtest.h>

#include "server/service/inventory/monitor_logon.h"
#include "server/service/tests/support/event_client.h"
#include "server/service/tests/support/service_conversation.h"
#include "server/service/tests/support/streams.h"
#include "server/service/tests/support/test_cluster.h"
#include "platform/rpc/errors.h"
#include "server/support/md5_hex.h"
#include "vex/lib/credential_cipher.h"
#include "vexlib/events.h"

namespace vex::service::testing {
namespace {

using contract::TModuleCode;
using contract::TResultCode;

class NetworksAndMonitors : public ::testing::Test {
 protected:
  // The tests' monitor service calls from this machine, which an administrator has listed.
  NetworksAndMonitors() { WriteServedSetting(served_.Host(), kMonitorHosts, "10.0.0.9, 127.0.0.1"); }
  std::string Sql(const std::string& sql) { return QueryValue(served_.Catalog(), sql); }
  std::int32_t Insert(const std::string& sql) { return std::stoi(Sql(sql + " RETURNING Id")); }
  // Adds a network whose Description and RemoteName are both the given name, with stored_ as its
  // password.
  std::int32_t Network(const std::string& remote_name) {
    return Insert("INSERT INTO qmNetworks (Description, RemoteName, UserName, Password) VALUES ('" + remote_name +
                  "', '" + remote_name + "', 'auditor', '" + stored_ + "')");
  }
  // Adds a monitor that scans on Tuesday from 8 to 17 with mode 2; the logon test reads this back
  // as an AUDIT_DURING_HOURS restriction that stops at 17.
  std::int32_t Monitor(const std::string& name, std::int32_t network) {
    return Insert("INSERT INTO qmMonitors (NetworkId, MachineName, ScanTue, TueStart, TueStop) VALUES (" +
                  std::to_string(network) + ", '" + name + "', 2, 8, 17)");
  }
  // The code the logon accepts is the MD5 hex of the name followed by the network id in decimal:
  // "mon-1" on network 3 hashes "mon-13".
  static std::string CodeOf(const std::string& name, std::int32_t network) {
    return MD5Hex(name + std::to_string(network));
  }
  TResultCode Logon(const std::string& name, std::int32_t network, const std::string& code,
                    std::unique_ptr<contract::TMonitorUser>& user) {
    // Every logon passes 60 as the time zone offset, which the logon test reads back from the
    // answer and the table.
    return service_.MonitorLogon(name, network, code, 60, user);
  }

  // stored_ is declared before served_, so it is set before any test stores or compares it.
  const std::string stored_ = lib::EncipherCredential("audit-pw", lib::CipherKeys{}.networkKey);
  ServedService served_;
  contract::IVexService& service_ = served_.Service();
};

// Throwing when the dataset is absent fails the test with its name rather than dereferencing a
// null pointer.
const data::Dataset& Only(const data::DataStream& stream, const char* name) {
  const data::Dataset* dataset = stream.FindDataset(name);
  if (dataset == nullptr) throw std::runtime_error(std::string("no dataset ") + name);
  return *dataset;
}

// True when the field appears in the dataset's field list, whatever its values.
bool Carries(const data::Dataset& dataset, const char* field) {
  return data::FindField(dataset.fields, field).has_value();
}

TEST_F(NetworksAndMonitors, NetworkPasswordsLeaveOnlyInTheRecordOfTheNetwork) {
  const std::int32_t lan = Network("LAN");
  const std::int32_t wan = Network("WAN");
  const std::int32_t machine = Insert("INSERT INTO qmMachines (MachineName) VALUES ('pc-1')");
  Insert("INSERT INTO qmNetworkMachines (NetworkId, MachineId, RemoteName, Password) VALUES (" + std::to_string(lan) +
         ", " + std::to_string(machine) + ", 'PC-1', 'x')");
  const std::string& token = served_.AdminToken();
  TResultCode code{};
  std::int32_t total = 0;

  // Both networks are listed, and neither list carries a Password column.
  const data::DataStream networks = Decoded(service_.GetNetworks(token, 1, 50, "", nullptr, total, code));
  EXPECT_EQ(Only(networks, "Networks").rows.size(), 2u);
  EXPECT_FALSE(Carries(Only(networks, "Networks"), "Password"));
  const data::DataStream connections =
      Decoded(service_.GetNetworkMachinesSummary(token, lan, 1, 50, "", nullptr, total, code));
  EXPECT_EQ(total, 1);
  EXPECT_FALSE(Carries(Only(connections, "NetworkMachinesSummary"), "Password"));

  // A remote name wins over the id.
  const data::Dataset one = Only(Decoded(service_.GetNetwork(token, wan, "LAN", code)), "Networks");
  ASSERT_EQ(one.rows.size(), 1u);
  EXPECT_EQ(one.rows[0][data::FieldIndex(one.fields, "Id", "")].AsInt32(), lan);
  EXPECT_EQ(one.rows[0][data::FieldIndex(one.fields, "Password", "")].AsString(), stored_);
  // An empty remote name falls back to the id.
  EXPECT_EQ(Only(Decoded(service_.GetNetwork(token, wan, "", code)), "Networks").rows.size(), 1u);
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
}

TEST_F(NetworksAndMonitors, MachinesNeverAuditedAreTheFirstToAudit) {
  const std::int32_t lan = Network("LAN");
  // All three machines have AuditMethod 1 and differ only in LastAudited, one of them NULL.
  for (const auto& [name, audited] : {std::pair{"older", "'2026-01-01'"}, std::pair{"never", "NULL"},
                                      std::pair{"newer", "'2026-02-01'"}}) {
    const std::int32_t machine = Insert(std::string("INSERT INTO qmMachines (MachineName, AuditMethod, LastAudited) "
                                                    "VALUES ('") + name + "', 1, " + audited + ")");
    Insert("INSERT INTO qmNetworkMachines (NetworkId, MachineId, RemoteName) VALUES (" + std::to_string(lan) + ", " +
           std::to_string(machine) + ", '" + name + "')");
  }
  TResultCode code{};
  // The machine with no LastAudited comes first, then the others from oldest to newest.
  EXPECT_EQ(service_.GetNetworkMachinesToAudit(served_.AdminToken(), lan, true, false, false, code), "never,older,newer");
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
}

// The hidden column answers no filter and no order: a list cannot be made to tell it a character
// at a time.
TEST_F(NetworksAndMonitors, AListsHiddenPasswordCanBeNeitherFilteredNorOrderedOn) {
  Network("LAN");
  TResultCode code{};
  std::int32_t total = 0;
  // The filter names the hidden column with the first two characters of its stored value.
  const auto by_password = LikeFilter("Password", stored_.substr(0, 2) + "%");
  EXPECT_THROW(service_.GetNetworks(served_.AdminToken(), 1, 50, "", by_password.get(), total, code), rpc::ServerException);
  // Naming Password anywhere in the order, alone, descending or second, is refused.
  for (const char* order : {"Password", "Password DESC", "Description, Password"})
    EXPECT_THROW(service_.GetNetworks(served_.AdminToken(), 1, 50, order, nullptr, total, code), rpc::ServerException)
        << order;
  // What the list shows still filters and orders.
  const auto by_name = LikeFilter("Description", "LA%");
  // Filtering and ordering on Description still work and find the one network.
  EXPECT_EQ(Only(Decoded(service_.GetNetworks(served_.AdminToken(), 1, 50, "Description DESC", by_name.get(), total,
                                              code)),
                 "Networks")
                .rows.size(),
            1u);
}

// A monitor's code is no secret, so its logon is admitted only from the hosts an administrator
// lists; a fresh server lists none.
TEST_F(NetworksAndMonitors, ANameCodeLogonIsAdmittedOnlyFromAListedMonitorHost) {
  const std::int32_t lan = Network("LAN");
  Monitor("mon-1", lan);
  for (const char* hosts : {"", "10.0.0.9", "127.0.0.2 ::2"}) {
    WriteServedSetting(served_.Host(), kMonitorHosts, hosts);
    std::unique_ptr<contract::TMonitorUser> user;
    EXPECT_EQ(Logon("mon-1", lan, CodeOf("mon-1", lan), user), TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE)
        << hosts;
    EXPECT_EQ(user, nullptr);
  }
  // Three refusals from the same address within the minute leave one "Monitor logon refused" line
  // in the event log.
  const std::string log = served_.Host().Folder().ReadFile("EventLog.txt");
  std::size_t refusals = 0;
  for (std::size_t at = log.find("Monitor logon refused"); at != std::string::npos;
       at = log.find("Monitor logon refused", at + 1))
    ++refusals;
  EXPECT_EQ(refusals, 1u) << "the others from the same address within the minute are counted: " << log;
  // That line names the monitor, its network and the caller's address.
  EXPECT_NE(log.find("\"mon-1\" of network " + std::to_string(lan) + " from 127.0.0.1"), std::string::npos) << log;
  // No refused logon left a session on any monitor.
  EXPECT_EQ(Sql("SELECT count(*) FROM qmMonitors WHERE SessionId IS NOT NULL"), "0");

  WriteServedSetting(served_.Host(), kMonitorHosts, "::ffff:127.0.0.1");
  std::unique_ptr<contract::TMonitorUser> user;
  EXPECT_EQ(Logon("mon-1", lan, CodeOf("mon-1", lan), user), TResultCode::VEX_RESULT_OK);
}

TEST_F(NetworksAndMonitors, ANetworkPasswordIsStoredOnlyEnciphered) {
  const data::Dataset shape = Only(Decoded(service_.GetDatasetSchema("Networks")), "Networks");
  // A plain password is refused, an already enciphered one is stored, and an empty one is stored
  // too; the Description carries the password so each case's row can be counted apart.
  for (const auto& [password, stored] : {std::pair<std::string, bool>{"plain", false}, {stored_, true}, {"", true}}) {
    TResultCode code{};
    std::int32_t id = 0;
    const data::DataStream answer = Decoded(service_.InsertNetwork(
        served_.AdminToken(),
        Encoded({InsertsOf(shape, {{-1, {{"Description", "New " + password}, {"Password", password}}}})}).get(), id,
        code));
    EXPECT_EQ(Sql("SELECT count(*) FROM qmNetworks WHERE Description = 'New " + password + "'"), stored ? "1" : "0")
        << password;
    if (!stored) {
      // The refusal comes back as the message on the delta's first change, not as an error code.
      EXPECT_EQ(answer.FindDelta("Networks")->changes.at(0).message,
                "A network password is stored only in its enciphered form");
    }
  }
}

TEST_F(NetworksAndMonitors, MonitorLogonAdmitsOnlyALiveMonitorOfItsNetworkWithItsCode) {
  const std::int32_t lan = Network("LAN");
  const std::int32_t wan = Network("WAN");
  Monitor("mon-1", lan);
  // mon-old is made and then archived, so only its archived state keeps it out.
  Sql("UPDATE qmMonitors SET IsArchived = 1 WHERE Id = " + std::to_string(Monitor("mon-old", lan)));
  Monitor("mon-2", wan);
  struct Case {
    const char* said;
    std::string name;
    std::int32_t network;
    std::string code;
    TResultCode answer;
  };
  const Case cases[] = {
      {"its own code", "mon-1", lan, CodeOf("mon-1", lan), TResultCode::VEX_RESULT_OK},
      {"a wrong code", "mon-1", lan, std::string(32, '0'), TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE},
      {"an unknown monitor", "ghost", lan, CodeOf("ghost", lan), TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE},
      {"another network's monitor", "mon-2", lan, CodeOf("mon-2", lan), TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE},
      {"an archived monitor", "mon-old", lan, CodeOf("mon-old", lan), TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE},
  };
  for (const Case& c : cases) {
    std::unique_ptr<contract::TMonitorUser> user;
    EXPECT_EQ(Logon(c.name, c.network, c.code, user), c.answer) << c.said;
    // A user comes back exactly when the answer is OK.
    EXPECT_EQ(user != nullptr, c.answer == TResultCode::VEX_RESULT_OK) << c.said;
  }

  std::unique_ptr<contract::TMonitorUser> first;
  ASSERT_EQ(Logon("mon-1", lan, CodeOf("mon-1", lan), first), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(first->MonitorName, "mon-1");
  EXPECT_EQ(first->TimeZoneOffset, 60);
  // The session's only access right is the monitor module.
  ASSERT_EQ(first->Access->Count(), 1);
  EXPECT_EQ(first->Access->GetItem(0), TModuleCode::modMonitor);
  EXPECT_EQ(first->Network->Id, lan);
  EXPECT_EQ(first->Network->DomainName, "LAN");
  // The network's password reaches the monitor in its stored, enciphered form.
  EXPECT_EQ(first->Network->Password, stored_);
  EXPECT_EQ(first->Restrictions->Tue->RestrictionType, contract::TAuditRestrictionType::AUDIT_DURING_HOURS);
  EXPECT_EQ(first->Restrictions->Tue->Stop, 17);
  EXPECT_EQ(Sql("SELECT TimeZoneOffset FROM qmMonitors WHERE MachineName = 'mon-1'"), "60");
  EXPECT_NE(served_.Host().Folder().ReadFile("EventLog.txt").find("\"mon-1\" of network " + std::to_string(lan)),
            std::string::npos);

  // The monitor does what monitors do, and nothing a user session does.
  TResultCode code{};
  // The monitor's token can list monitors, two of the three rows made above, but is refused a call
  // that user sessions make.
  EXPECT_EQ(Only(Decoded(service_.GetMonitors(first->AuthenticationCode, code)), "Monitors").rows.size(), 2u);
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  service_.GetCurrencies(first->AuthenticationCode, code);
  EXPECT_EQ(code, TResultCode::VEX_RESULT_ACCESS_DENIED);

  std::unique_ptr<contract::TMonitorUser> second;
  // A second logon of the same monitor makes the first token fail authentication, while the second
  // one works.
  ASSERT_EQ(Logon("mon-1", lan, CodeOf("mon-1", lan), second), TResultCode::VEX_RESULT_OK);
  service_.GetMonitors(first->AuthenticationCode, code);
  EXPECT_EQ(code, TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE);
  service_.GetMonitor(second->AuthenticationCode, second->Id, code);
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);

  // With name-and-code logon switched off, even the right code is refused.
  WriteServedSetting(served_.Host(), kMonitorNameCodeLogon, false);
  std::unique_ptr<contract::TMonitorUser> refused;
  EXPECT_EQ(Logon("mon-1", lan, CodeOf("mon-1", lan), refused), TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE);
  EXPECT_EQ(refused, nullptr);
}

// A monitor's token passes the checks of what monitors do, for its own network, and no other.
TEST_F(NetworksAndMonitors, AMonitorSessionCallsOnlyTheOperationsMonitorsUse) {
  const std::int32_t lan = Network("LAN");
  const std::int32_t wan = Network("WAN");
  Monitor("mon-1", lan);
  const std::int32_t part = Insert("INSERT INTO qmPNPDevices (DeviceType) VALUES ('Spare')");
  const std::int32_t alert = Insert("INSERT INTO qmAlerts (ItemType, ItemDescription, AlertType, AlertTimeInfo) VALUES ('qmMachines', 'pc', 0, LOCALTIMESTAMP)");
  std::unique_ptr<contract::TMonitorUser> user;
  ASSERT_EQ(Logon("mon-1", lan, CodeOf("mon-1", lan), user), TResultCode::VEX_RESULT_OK);
  const std::string token = user->AuthenticationCode;
  TResultCode code{};
  std::int32_t total = 0, id = 0;

  // The monitor reads its own network, password included.
  const data::Dataset own = Only(Decoded(service_.GetNetwork(token, lan, "", code)), "Networks");
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  ASSERT_EQ(own.rows.size(), 1u);
  EXPECT_EQ(own.rows[0][data::FieldIndex(own.fields, "Password", "")].AsString(), stored_);
  // The LAN has no machines, so the list to audit is empty.
  EXPECT_EQ(service_.GetNetworkMachinesToAudit(token, lan, true, true, true, code), "");
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  contract::TMachineAudit audit;
  audit.NetworkId = std::to_string(lan);
  audit.RemoteName = audit.MachineName = "pc-9";
  contract::TMachineExistsResult found{};
  // A scan result for a machine on its own network is taken.
  EXPECT_EQ(service_.PostScanResults(token, &audit, found), TResultCode::VEX_RESULT_OK);

  // Another network or an id with no network gives no rows and ACCESS_DENIED.
  for (const std::int32_t other : {wan, 999999}) {
    SCOPED_TRACE(other);
    EXPECT_TRUE(Only(Decoded(service_.GetNetwork(token, other, "", code)), "Networks").rows.empty());
    EXPECT_EQ(code, TResultCode::VEX_RESULT_ACCESS_DENIED);
  }
  // The remote name picks the network over the id, so naming WAN while passing the LAN id is
  // denied too.
  EXPECT_TRUE(Only(Decoded(service_.GetNetwork(token, lan, "WAN", code)), "Networks").rows.empty());
  EXPECT_EQ(code, TResultCode::VEX_RESULT_ACCESS_DENIED);
  service_.GetHelpCallsSummary(token, 1, 50, "", contract::TOwnerFilter::oftAll, contract::TActivityFilter::aftAll,
                               nullptr, total, code);
  EXPECT_EQ(code, TResultCode::VEX_RESULT_ACCESS_DENIED);
  EXPECT_EQ(service_.QuickCreateOrganization(token, "Monitor Ltd", contract::TOrganizationFilter::ogtVendor, id),
            TResultCode::VEX_RESULT_ACCESS_DENIED);
  EXPECT_EQ(service_.HandleAlert(token, alert, contract::TAlertAction::alhIgnore), TResultCode::VEX_RESULT_ACCESS_DENIED);
  EXPECT_EQ(service_.EWFUninstallParts(token, std::to_string(part)), TResultCode::VEX_RESULT_ACCESS_DENIED);
  // The denied calls wrote nothing: no organization was made and the alert is still there.
  EXPECT_EQ(Sql("SELECT count(*) FROM qmOrganizations"), "0");
  EXPECT_EQ(Sql("SELECT count(*) FROM qmAlerts"), "1");
}

// A desktop client listening to the monitor sink.
class MonitorEventListener : private contract::IVexMonitorEvent {
 public:
  // Polls the sink at the given url under client id 42 with the given session token.
  MonitorEventListener(const std::string& url, const std::string& token)
      : client_(url, rpc::ClientId{42}, contract::TVexMonitorEvent_Writer::kSinkName, token) {}

  // Fetches the queued events and hands each to the sink.
  void Poll() {
    contract::TVexMonitorEvent_Invoker invoker;
    client_.Poll(invoker, *this);
  }

  // The fields keep the last event handed to the sink.
  std::int32_t monitor = 0;
  std::string event_class;
  std::string message;

 private:
  void OnMonitorEvent(std::int32_t monitor_id, const contract::TMonitorEvent* event) override {
    monitor = monitor_id;
    // Records the event's type name, or "none" when the event is null.
    event_class = event != nullptr ? std::string(event->Type().name) : "none";
    // Only an audit error carries a message; for other event types the previous message stays.
    if (const auto* error = dynamic_cast<const contract::TMonitorAuditError*>(event)) message = error->ErrorMessage;
  }

  EventClient client_;
};

TEST_F(NetworksAndMonitors, AMonitorsEventReachesTheListeningClientsAsSent) {
  const std::int32_t lan = Network("LAN");
  const std::int32_t monitor = Monitor("mon-1", lan);
  // The listener exists before the event is logged, so the event is queued for it.
  MonitorEventListener listener(served_.Host().Url(), served_.AdminToken());
  std::unique_ptr<contract::TMonitorUser> user;
  ASSERT_EQ(Logon("mon-1", lan, CodeOf("mon-1", lan), user), TResultCode::VEX_RESULT_OK);

  contract::TMonitorAuditError event;
  event.ErrorMessage = "access denied on PC-7";
  // The event names no monitor; the listener gets the id of the monitor that logged it.
  EXPECT_EQ(service_.LogMonitorEvent(user->AuthenticationCode, &event), TResultCode::VEX_RESULT_OK);
  listener.Poll();
  EXPECT_EQ(listener.monitor, monitor);
  EXPECT_EQ(listener.event_class, "TMonitorAuditError");
  EXPECT_EQ(listener.message, "access denied on PC-7");

  // A user session without the monitor right raises nothing.
  const auto clerk = served_.AddUser("Clerk", {TModuleCode::modInventory});
  // A user with the inventory module but not the monitor right is denied.
  EXPECT_EQ(service_.LogMonitorEvent(clerk->AuthenticationCode, &event), TResultCode::VEX_RESULT_ACCESS_DENIED);
}

}  // namespace
}  // namespace vex::service::testing
