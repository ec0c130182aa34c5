// The HTTP side of the host: a cpp-httplib server with a worker pool that hands every POST
// naming the server library to that library's HttpExtensionProc.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "extension_abi.h"

namespace httplib {
class Server;
}

namespace vex::host {

struct HostSettings {
  std::string certificate_file;  // TLS when this and private_key_file are set
  std::string private_key_file;
  size_t max_request_bytes = size_t{64} << 20;
  // cpp-httplib keeps a worker for each open keep-alive connection, so this bounds the
  // number of clients served at once.
  size_t worker_threads = 64;
};

// A server set up as the host runs it (TLS, worker pool, keep-alive, body limit, no Nagle
// delay), without any handler; throws std::runtime_error when the TLS files cannot be used.
std::unique_ptr<httplib::Server> make_http_server(const HostSettings& settings);

class HttpHost {
 public:
  HttpHost(const HostSettings& settings, VexHttpExtensionProc extension);
  ~HttpHost();
  HttpHost(const HttpHost&) = delete;
  HttpHost& operator=(const HttpHost&) = delete;

  // Binds and listens; port 0 picks a free port. Answers the port; throws when it cannot bind.
  int bind(const std::string& address, int port);
  // Serves until stop() is called (from any thread).
  void run();
  void stop();
  bool uses_tls() const { return uses_tls_; }

 private:
  std::unique_ptr<httplib::Server> server_;
  VexHttpExtensionProc extension_;
  bool uses_tls_;
};

}  // namespace vex::host
