// Service tests read as scripted conversations: what the client says, what the server answers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/service/tests/support/hosted_service.h"
#include "vex/settings/server_paths.h"
#include "vex/settings/setting_keys.h"
#include "vexlib/types.h"

namespace vex::service::testing {

struct Step {
  std::string said;                                  // the request, in words
  std::function<int(contract::IVexService&)> request;  // answers the code the server gave
  int answer;
};

// Runs the steps in order; a wrong answer names its step.
void Converse(contract::IVexService& service, const std::vector<Step>& steps);

// The server's words when it answers the call with an exception; "" when it answers.
std::string RefusalOf(const std::function<void()>& call);

// A Windows-session logon's answer code.
int LogonCode(contract::IVexService& service, const std::string& name, const std::string& password);

inline constexpr char kAdminName[] = "Admin";
inline constexpr char kAdminPassword[] = "s3cret";
// The "Initial Password" of a served service: the one its new users log on with.
inline constexpr char kInitialPasswordForTests[] = "first day";

// The administrator creates a user with these rights (no password mailed): he logs on with the
// server's "Initial Password".
void CreateUser(contract::IVexService& service, const std::string& admin_token, const std::string& name,
                std::initializer_list<contract::TModuleCode> rights);

// Writes a setting into the served data folder's settings.ini, as an administrator would.
template <typename Key, typename Value>
void WriteServedSetting(const HostedService& host, Key key, const Value& value) {
  setting::WriteSetting(SettingsFile(WithTrailingSlash(host.Folder().Path()) + "settings.ini"), key, value);
}

// A served service set up on a ready database, with its administrator logged on.
class ServedService {
 public:
  // Served on `address` as HostedService is.
  explicit ServedService(const host::HostSettings& host_settings = {}, const std::string& address = "127.0.0.1");
  // Set up on the database `catalog`, its schema there or not yet.
  ServedService(const host::HostSettings& host_settings, const std::string& address, std::string catalog);

  contract::IVexService& Service() { return *client_.proxy; }
  const std::string& AdminToken() const { return admin_->AuthenticationCode; }
  const contract::TUser& Admin() const { return *admin_; }
  const std::string& Catalog() const { return catalog_; }
  const HostedService& Host() const { return host_; }
  // Stops serving and lets the library go, as vexserverd does at a stop signal.
  void StopServing() { host_.Stop(); }

  // Logs the user on; fails the test when the server refuses.
  std::unique_ptr<contract::TUser> LogOn(const std::string& name, const std::string& password,
                                         contract::TSessionType kind = contract::TSessionType::stWindows);
  // Creates a user with these rights and the initial password (kInitialPasswordForTests), and
  // logs him on.
  std::unique_ptr<contract::TUser> AddUser(const std::string& name,
                                           std::initializer_list<contract::TModuleCode> rights);

 private:
  HostedService host_;
  ServiceClient client_{host_.Url()};
  std::string catalog_;
  std::unique_ptr<contract::TUser> admin_;
};

// A network with a monitor "mon-1", which may log on from this machine: answers the network.
std::string MonitoredNetwork(const ServedService& served);
// The name code logon of the network's monitor; fails the test when the server refuses it.
std::unique_ptr<contract::TMonitorUser> MonitorLogon(contract::IVexService& service, const std::string& network);

}  // namespace vex::service::testing
