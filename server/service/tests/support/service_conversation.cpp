/*
 * Drives the service through its proxy in scripted steps and builds the usual fixtures.
 * ServedService hosts the library in-process, sets up the database, creates and logs on the
 * administrator, and writes the initial password new users get. The free helpers need a
 * constructed ServedService or its token. They add users, a monitored network and monitor logons,
 * partly by writing settings and rows directly.
 */
#include "server/service/tests/support/service_conversation.h"

#include <gtest/gtest.h>

#include "platform/rpc/errors.h"
#include "server/service/core/service_settings.h"
#include "server/service/inventory/monitor_logon.h"
#include "server/support/md5_hex.h"
#include "server/service/tests/support/test_cluster.h"

namespace vex::service::testing {

using contract::TResultCode;

// Only rpc::ServerException is caught, and other exceptions propagate. A refusal with an empty
// message also yields "", indistinguishable from a call that returned.
std::string RefusalOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const rpc::ServerException& e) {
    return e.ServerMessage();
  }
  return {};
}

// EXPECT_EQ rather than ASSERT_EQ, so every step still runs after a wrong answer.
void Converse(contract::IVexService& service, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    EXPECT_EQ(step.request(service), step.answer) << step.said;
  }
}

// The session the logon returns is discarded; only the code matters.
int LogonCode(contract::IVexService& service, const std::string& name, const std::string& password) {
  std::unique_ptr<contract::TUser> user;
  return int(service.Logon(contract::TSessionType::stWindows, name, password, 0, user));
}

// Each instance gets a fresh database from ReadyDatabase.
ServedService::ServedService(const host::HostSettings& host_settings, const std::string& address)
    : ServedService(host_settings, address, ReadyDatabase()) {}

ServedService::ServedService(const host::HostSettings& host_settings, const std::string& address, std::string catalog)
    : host_(host_settings, address), catalog_(std::move(catalog)) {
  // The status step expects 4 between database setup and the administrator's creation.
  Converse(Service(), {
      {"set up the database", [&](auto& s) { return int(s.InitializeDatabaseSettings("", ClusterServer(), catalog_, ClusterUser(), "")); }, 0},
      {"status", [](auto& s) { return int(s.ServerStatus()); }, 4},
      {"make the administrator", [](auto& s) { return int(s.InitializeAdminUser(kAdminName, kAdminPassword, "admin@example.org")); }, 0},
  });
  // LogOn throws on refusal, so a failed administrator logon fails construction.
  admin_ = LogOn(kAdminName, kAdminPassword);
  // Written once the administrator exists; AddUser's logon relies on this value.
  WriteServedSetting(host_, kInitialPassword, kInitialPasswordForTests);
}

std::unique_ptr<contract::TUser> ServedService::LogOn(const std::string& name, const std::string& password,
                                                      contract::TSessionType kind) {
  std::unique_ptr<contract::TUser> user;
  // EXPECT_EQ only records a wrong code, so the null check below stops the caller by throwing.
  EXPECT_EQ(Service().Logon(kind, name, password, 0, user), TResultCode::VEX_RESULT_OK) << name;
  if (!user) throw std::runtime_error("logon of " + name + " refused");
  return user;
}

// A network with a monitor "mon-1", which may log on from this machine: answers the network.
std::string MonitoredNetwork(const ServedService& served) {
  // Lets monitors log on from loopback, where the test client runs.
  WriteServedSetting(served.Host(), kMonitorHosts, "127.0.0.1");
  // The network id is kept as text, both for SQL and, through stoi, for the logon.
  const std::string network =
      QueryValue(served.Catalog(), "INSERT INTO qmNetworks (Description, RemoteName) VALUES ('LAN', 'LAN') RETURNING Id");
  QueryValue(served.Catalog(), "INSERT INTO qmMonitors (NetworkId, MachineName) VALUES (" + network + ", 'mon-1') RETURNING Id");
  return network;
}

// The name code logon of the network's monitor.
std::unique_ptr<contract::TMonitorUser> MonitorLogon(contract::IVexService& service, const std::string& network) {
  std::unique_ptr<contract::TMonitorUser> monitor;
  // The code is the MD5 hex of "mon-1" followed by the id: network "7" gives MD5Hex("mon-17").
  EXPECT_EQ(service.MonitorLogon("mon-1", std::stoi(network), MD5Hex("mon-1" + network), 0, monitor),
            TResultCode::VEX_RESULT_OK);
  if (!monitor) throw std::runtime_error("the monitor's logon was refused");
  return monitor;
}

void CreateUser(contract::IVexService& service, const std::string& admin_token, const std::string& name,
                std::initializer_list<contract::TModuleCode> rights) {
  contract::TUser user;
  user.UserName = name;
  user.Email = name + "@example.org";
  for (contract::TModuleCode right : rights) user.Access->AddItem(right);
  // No password is mailed; the returned id goes unused.
  bool send_password = false;
  std::int32_t id = 0;
  EXPECT_EQ(service.CreateUser(admin_token, &user, send_password, id), TResultCode::VEX_RESULT_OK) << name;
}

std::unique_ptr<contract::TUser> ServedService::AddUser(const std::string& name,
                                                        std::initializer_list<contract::TModuleCode> rights) {
  CreateUser(Service(), AdminToken(), name, rights);
  // The new user has no other password than the initial one written by the constructor.
  return LogOn(name, kInitialPasswordForTests);
}

}  // namespace vex::service::testing
