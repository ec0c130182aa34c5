// The client's side of a window test: its own settings file, and the vexserverd program with a
// database and its administrator, reached over HTTP on loopback.
#pragma once

#include <memory>
#include <string>

#include "client/shell/session/server_access.h"
#include "server/service/tests/support/served_server.h"
#include "server/service/tests/support/service_conversation.h"
#include "platform/settings/tests/temp_folder.h"

namespace vex::client::testing {

// The administrator of a ServedServer.
inline constexpr const char* kAdmin = service::testing::kAdminName;
using service::testing::kAdminPassword;

// A client set up as a technician's desk: settings of its own, nothing remembered yet.
class ClientDesk {
  vex::testing::TempFolder folder_;  // first: the settings file lies in it

 public:
  // `program_folder` is where a server library would lie; by default the desk's own folder.
  explicit ClientDesk(const std::string& server, const std::string& program_folder = "");
  const std::string& Folder() const { return folder_.Path(); }
  ClientSettings settings;
  ServerAccess access;
};

using service::testing::ServedServer;

}  // namespace vex::client::testing
