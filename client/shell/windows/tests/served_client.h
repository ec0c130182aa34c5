// The client's side of a window test: its own settings file, and the vexserverd program with a
// database and its administrator, reached over HTTP on loopback.
#pragma once

#include <memory>
#include <string>

#include "client/shell/session/server_access.h"
#include "server/service/tests/support/server_program.h"
#include "platform/settings/tests/temp_folder.h"

namespace vex::client::testing {

inline constexpr char kAdmin[] = "admin";
inline constexpr char kAdminPassword[] = "s3cret pw";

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

// vexserverd set up on a ready database with its administrator.
class ServedServer {
 public:
  ServedServer();
  std::string Address() const { return program_.Address(); }
  const std::string& Catalog() const { return catalog_; }
  // A token of the administrator's own session, for calls behind the client's back.
  const std::string& AdminToken() const { return admin_->AuthenticationCode; }
  contract::IVexService& Service() { return *client_.proxy; }
  // The server's data folder (settings.ini, EventLog.txt).
  const vex::testing::TempFolder& Folder() const { return program_.Folder(); }

 private:
  service::testing::ServerProgram program_;
  service::testing::ServiceClient client_{program_.Url()};
  std::string catalog_;
  std::unique_ptr<contract::TUser> admin_;
};

}  // namespace vex::client::testing
