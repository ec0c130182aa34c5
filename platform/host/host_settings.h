// The HTTP settings of the host, from section "Host" of the data folder's config.ini.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "platform/rpc/reader_options.h"

namespace vex::host {

struct HostSettings {
  std::string certificate_file;  // TLS when this and private_key_file are set
  std::string private_key_file;
  size_t max_request_bytes = rpc::kDefaultMaxRequestBytes;
  // How many times max_request_bytes the bodies being read or served may hold together.
  size_t body_budget = 4;
  // Service calls run at once; idle keep-alive connections hold none of them.
  size_t worker_threads = 64;
  // Connections one address may hold open; 0 for no bound.
  size_t connections_per_address = 128;
  // Bytes a second a body must average once its first seconds are over; 0 for no bound.
  size_t minimum_body_rate = 1024;
  // Bytes a second at which a body with a checked session must arrive whole once its first
  // seconds are over, counting its declared length (else the most it may hold); 0 for no bound.
  size_t whole_body_rate = 65536;
  // How long a body not shown to carry a checked session may take to arrive whole.
  std::chrono::seconds sessionless_body_time{30};
  // How long a stop waits for the calls still running before it abandons them.
  std::chrono::seconds shutdown_time{10};
};

// Reads keys "Certificate", "Private Key" (files; relative to the data folder), "Max Request
// Size" (bytes), "Body Budget", "Worker Threads", "Connections Per Address" (0: no bound), "Minimum
// Body Rate" and "Whole Body Rate" (bytes a second, 0: none), "Sessionless Body Time" and "Shutdown
// Time" (seconds) of section "Host"; a missing file or key keeps the default. Throws std::runtime_error naming the key
// for a value that is not a number, or 0 where 0 means nothing.
HostSettings ReadHostSettings(const std::string& data_folder);

}  // namespace vex::host
