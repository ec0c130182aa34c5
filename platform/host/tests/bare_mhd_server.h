// A bare libmicrohttpd server set up as the host is (a thread per open connection that sleeps in
// poll(), keep-alive, no Nagle delay) that reads each POST's body and answers it with the same
// bytes, without any library behind it: the baseline the host's benchmarks compare it with.
#pragma once

#include <string>

struct MHD_Daemon;

namespace vex::host::testing {

class BareMhdServer {
 public:
  // Listens on 127.0.0.1 on a free port; throws when it cannot.
  explicit BareMhdServer(std::string answer);
  ~BareMhdServer();
  BareMhdServer(const BareMhdServer&) = delete;
  BareMhdServer& operator=(const BareMhdServer&) = delete;

  int Port() const { return port_; }

 private:
  std::string answer_;
  MHD_Daemon* daemon_ = nullptr;
  int port_ = 0;
};

}  // namespace vex::host::testing
