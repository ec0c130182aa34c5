// Loads a server library with dlopen and holds its host exports for the library's life.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host/extension_abi.h"
#include "platform/host/extension_call.h"
#include "platform/rpc/reader_options.h"

namespace vex::host {

class ExtensionLibrary {
 public:
  // Loads the library and calls its GetExtensionVersion with data_folder and the largest body
  // the host passes on, which the library then reads in full; throws
  // std::runtime_error naming the file and the reason when any step fails.
  ExtensionLibrary(const std::string& path, const std::string& data_folder,
                   std::uint64_t max_request_bytes = rpc::kDefaultMaxRequestBytes);
  // Calls TerminateExtension unless Terminate did, then unloads.
  ~ExtensionLibrary();
  ExtensionLibrary(const ExtensionLibrary&) = delete;
  ExtensionLibrary& operator=(const ExtensionLibrary&) = delete;

  // Calls TerminateExtension once: the library stops its own work, and the calls still running
  // are told to end.
  void Terminate();

  Extension Entries() const { return {http_request_limit_, http_extension_proc_}; }
  const std::string& Description() const { return description_; }

 private:
  void* handle_ = nullptr;
  VexHttpRequestLimit http_request_limit_ = nullptr;
  VexHttpExtensionProc http_extension_proc_ = nullptr;
  VexTerminateExtension terminate_extension_ = nullptr;
  bool terminated_ = false;
  std::string description_;
};

}  // namespace vex::host
