// The HTTP settings of the host, from section "Host" of the data folder's config.ini.
#pragma once

#include <cstddef>
#include <string>

#include "platform/rpc/reader_options.h"

namespace vex::host {

struct HostSettings {
  std::string certificate_file;  // TLS when this and private_key_file are set
  std::string private_key_file;
  size_t max_request_bytes = rpc::kDefaultMaxRequestBytes;
  // Service calls run at once; idle keep-alive connections hold none of them.
  size_t worker_threads = 64;
};

// Reads keys "Certificate", "Private Key" (files; relative to the data folder), "Max Request
// Size" (bytes) and "Worker Threads" of section "Host"; a missing file or key keeps the
// default. Throws std::runtime_error naming the key for a value that is not a positive number.
HostSettings ReadHostSettings(const std::string& data_folder);

}  // namespace vex::host
