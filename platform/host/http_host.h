// The HTTP side of the host: a cpp-httplib server that hands every POST naming the server
// library to that library's HttpExtensionProc. Connections, idle keep-alive ones included,
// each have a thread of their own; the service calls run on at most "Worker Threads" of them
// at once.
#pragma once

#include <memory>
#include <semaphore>
#include <string>

#include "platform/host/extension_abi.h"
#include "platform/host/host_settings.h"

namespace httplib {
class Server;
}

namespace vex::host {

// A server set up as the host runs it (TLS, connection threads, keep-alive, body limit, no
// Nagle delay), without any handler; throws std::runtime_error when the TLS files cannot be used.
std::unique_ptr<httplib::Server> MakeHttpServer(const HostSettings& settings);
// Binds and listens with a backlog that bursts of clients do not overflow; port 0 picks a free
// port. Answers the port; throws when it cannot bind.
int BindHttpServer(httplib::Server& server, const std::string& address, int port);

// Raises this process's limit of open descriptors to its hard limit: every client keeps
// connections open, idle ones included, so a host may need far more than the usual 1024.
void RaiseOpenFileLimit();

class HttpHost {
 public:
  HttpHost(const HostSettings& settings, VexHttpExtensionProc extension);
  ~HttpHost();
  HttpHost(const HttpHost&) = delete;
  HttpHost& operator=(const HttpHost&) = delete;

  // Binds and listens; port 0 picks a free port. Answers the port; throws when it cannot bind.
  int Bind(const std::string& address, int port);
  // Serves until Stop() is called (from any thread).
  void Run();
  void Stop();
  bool UsesTls() const { return uses_tls_; }

 private:
  std::unique_ptr<httplib::Server> server_;
  VexHttpExtensionProc extension_;
  bool uses_tls_;
  size_t max_request_bytes_;
  std::counting_semaphore<> call_slots_;
};

}  // namespace vex::host
