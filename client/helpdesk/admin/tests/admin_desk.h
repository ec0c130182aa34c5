// What the administration windows' tests share: one vexserverd for the whole test program (the
// cases make names of their own, so they do not disturb each other), users made behind the
// client's back, and a desk logged on to the server with the family's openers.
#pragma once

#include <initializer_list>
#include <string>

#include "client/shell/windows/tests/shown_window.h"
#include "client/shell/lists/desk.h"
#include "client/shell/windows/dialog_prompts.h"
#include "client/shell/windows/tests/served_client.h"
#include "vex/settings/setting_keys.h"

namespace vex::client::testing {

// The "Initial Password" the shared server gives new users.
inline constexpr char kFirstPassword[] = "first day";

ServedServer& SharedServer();
std::string Sql(const std::string& statement);
// The shared server's settings.ini.
SettingsFile ServerSettings();
template <typename Key, typename Value>
void SetServerSetting(Key key, const Value& value) {
  setting::WriteSetting(ServerSettings(), key, value);
}
// A user with these rights and the initial password; answers his id.
std::int32_t AddUser(const std::string& name, std::initializer_list<contract::TModuleCode> rights);
// A group of that name made behind the client's back; answers its id.
std::int32_t NewGroup(const std::string& name);

// A client of its own, logged on, with the desk the program makes and the family's openers.
class AdminDesk {
 public:
  explicit AdminDesk(const std::string& user = kAdmin, const std::string& password = kAdminPassword);

  ClientDesk client{SharedServer().Address()};
  DialogPrompts prompts{nullptr, nullptr};
  ResultCheck check{prompts, nullptr};
  Desk desk{client.access, check, prompts};
};

// Lets windows closed with deferred deletion go.
void FreeClosedWindows();

}  // namespace vex::client::testing
