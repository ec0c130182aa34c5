// A server library served by the HTTP host on a free loopback port, over a data folder of its
// own, for one test: the host's, the server library's and the service's tests share it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/host/extension_library.h"
#include "platform/host/http_host.h"
#include "platform/settings/tests/temp_folder.h"

namespace httplib {
class Client;
}

namespace vex::host::testing {

class ServedLibrary {
 public:
  // Listens on `address`: the loopback, or "::" to take IPv6 callers beside it (a test's own
  // network namespace gives its loopback the addresses it names).
  explicit ServedLibrary(const std::string& library_file, const HostSettings& settings = {},
                         const std::string& address = "127.0.0.1");
  ~ServedLibrary();
  ServedLibrary(const ServedLibrary&) = delete;
  ServedLibrary& operator=(const ServedLibrary&) = delete;

  // Stops serving and lets the library go, as vexserverd does at a stop signal.
  void Stop();

  int Port() const { return port_; }
  // The library's address with `path_info` ("/BIN", "/SOAP") behind it.
  std::string Url(std::string_view path_info) const;
  httplib::Client Client() const;
  const vex::testing::TempFolder& Folder() const { return folder_; }

 private:
  vex::testing::TempFolder folder_;
  std::unique_ptr<ExtensionLibrary> library_;
  std::unique_ptr<HttpHost> host_;
  int port_;
};

}  // namespace vex::host::testing
