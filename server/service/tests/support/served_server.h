// vexserverd set up on a ready database with its administrator logged on: the server a client
// meets, reached over HTTP on loopback.
#pragma once

#include <memory>
#include <string>

#include "server/service/tests/support/server_program.h"

namespace vex::service::testing {

class ServedServer {
 public:
  // Made on a thread inside a network namespace, the program listens on that namespace's loopback.
  ServedServer();
  std::string Address() const { return program_.Address(); }
  const std::string& Catalog() const { return catalog_; }
  // A token of the administrator's own session, for calls behind the client's back.
  const std::string& AdminToken() const { return admin_->AuthenticationCode; }
  contract::IVexService& Service() { return *client_.proxy; }
  // The server's data folder (settings.ini, EventLog.txt).
  const vex::testing::TempFolder& Folder() const { return program_.Folder(); }
  ServerProgram& Program() { return program_; }

 private:
  ServerProgram program_;
  ServiceClient client_{program_.Url()};
  std::string catalog_;
  std::unique_ptr<contract::TUser> admin_;
};

}  // namespace vex::service::testing
