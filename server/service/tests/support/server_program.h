// The server as it runs in production: the vexserverd program in a process of its own on a free
// loopback port, loading the server library with this service over a data folder of its own.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

#include "platform/settings/tests/temp_folder.h"
#include "server/service/tests/support/hosted_service.h"

namespace vex::service::testing {

class ServerProgram {
 public:
  using Preparation = std::function<void(const vex::testing::TempFolder&)>;
  // Started on a data folder whose settings.ini holds `settings` (no file when empty), once
  // `prepare` has laid out the folder further.
  explicit ServerProgram(const std::string& settings = {}, const Preparation& prepare = {});
  ~ServerProgram();
  ServerProgram(const ServerProgram&) = delete;
  ServerProgram& operator=(const ServerProgram&) = delete;

  // The address a client is given, without the binary entry.
  std::string Address() const;
  // The binary entry's address.
  std::string Url() const { return Address() + "/VexServer.dll/BIN"; }
  int Port() const { return port_; }
  const vex::testing::TempFolder& Folder() const { return folder_; }
  pid_t Pid() const { return pid_; }
  // Sends the program `signal` and waits for its end, as WaitForExit answers it.
  int Stop(int signal);

 private:
  vex::testing::TempFolder folder_;
  int port_;
  pid_t pid_;
  bool stopped_ = false;
};

// The program needs a moment to bind; a refused connection until then is expected.
contract::TServerStatus StatusOnceServing(ServiceClient& client);

}  // namespace vex::service::testing
