/*
 * Builds an extension library over this object's own temp folder, then an HTTP host serving that
 * library's entries, stores the port `Start` answers, and tears the two down in reverse order.
 */
#include "platform/host/tests/served_library.h"

#include <httplib.h>

namespace vex::host::testing {

// Members are set up in declaration order: folder_, then library_, then host_, then port_. The
// library needs the folder's path, and the host needs the library's entries.
ServedLibrary::ServedLibrary(const std::string& library_file, const HostSettings& settings, const std::string& address)
    : library_(std::make_unique<ExtensionLibrary>(library_file, folder_.Path(), settings.max_request_bytes)),
      host_(std::make_unique<HttpHost>(settings, library_->Entries())),
      port_(host_->Start(address, 0)) {}

ServedLibrary::~ServedLibrary() { Stop(); }

void ServedLibrary::Stop() {
  // Stop resets host_, so a second call does nothing. So does the destructor after an explicit
  // Stop.
  if (!host_) return;
  // The host goes before the library whose entries it serves.
  host_.reset();
  library_.reset();
}

std::string ServedLibrary::Url(std::string_view path_info) const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/vex/VexServer.dll" + std::string(path_info);
}

httplib::Client ServedLibrary::Client() const { return httplib::Client("127.0.0.1", port_); }

}  // namespace vex::host::testing
