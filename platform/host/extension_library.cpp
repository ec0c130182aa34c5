/*
 * Loads a server library with dlopen, finds its four exported entry points by name, and starts it
 * through GetExtensionVersion with the data folder and the body limit. It then checks the ABI
 * version the library reports. A failure after loading unloads the library again, calling
 * TerminateExtension first only if the library had agreed to start. Terminate and the destructor
 * share terminated_, so TerminateExtension runs at most once, always before dlclose.
 */
#include "platform/host/extension_library.h"

#include <dlfcn.h>

#include <stdexcept>
#include <utility>

namespace vex::host {
namespace {

// dlerror gives null when no error was recorded since its last call, so the message falls back to
// fixed text.
std::string LastDlError() {
  const char* text = dlerror();
  return text ? text : "unknown error";
}

template <typename Function>
Function Resolve(void* handle, const std::string& path, const char* name) {
  void* symbol = dlsym(handle, name);
  if (!symbol) throw std::runtime_error(path + " does not export " + name);
  return reinterpret_cast<Function>(symbol);
}

}  // namespace

ExtensionLibrary::ExtensionLibrary(const std::string& path, const std::string& data_folder,
                                   std::uint64_t max_request_bytes) {
  // RTLD_NOW resolves every symbol at load, so a missing dependency fails here rather than at a
  // first call; RTLD_LOCAL keeps the library's symbols out of later lookups.
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) throw std::runtime_error("cannot load " + path + ": " + LastDlError());
  bool started = false;
  try {
    auto get_version = Resolve<VexGetExtensionVersion>(handle_, path, "GetExtensionVersion");
    http_request_limit_ = Resolve<VexHttpRequestLimit>(handle_, path, "HttpRequestLimit");
    http_extension_proc_ = Resolve<VexHttpExtensionProc>(handle_, path, "HttpExtensionProc");
    terminate_extension_ = Resolve<VexTerminateExtension>(handle_, path, "TerminateExtension");
    VexExtensionVersion version{};
    version.data_folder = data_folder.c_str();
    version.max_request_bytes = max_request_bytes;
    // Set before the ABI check, so a library that started but speaks another version is still
    // terminated in the catch.
    started = get_version(&version) != 0;
    if (!started) throw std::runtime_error(path + " refused to start");
    if (version.abi_version != VEX_EXTENSION_ABI_VERSION)
      throw std::runtime_error(path + " speaks extension ABI version " +
                               std::to_string(version.abi_version));
    // Ends the copy inside the array even when the library filled it without a terminating null.
    version.description[sizeof version.description - 1] = '\0';
    description_ = version.description;
  } catch (...) {
    // A library that was started must be told to stop before it goes away.
    if (started) terminate_extension_(0);
    dlclose(handle_);
    throw;
  }
}

ExtensionLibrary::~ExtensionLibrary() {
  Terminate();
  dlclose(handle_);
}

void ExtensionLibrary::Terminate() {
  // exchange marks the library terminated and returns the old flag, so a second call does nothing.
  if (!std::exchange(terminated_, true)) terminate_extension_(0);
}

}  // namespace vex::host
