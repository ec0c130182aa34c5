// Pings a block of addresses of a sweep, all at once over one socket, and tells its pool each
// address that answered.
#pragma once

#include <vector>

#include "client/shell/threads/vex_server_thread.h"
#include "vex/sysinfo/ping.h"

namespace vex {

class PingHelper;

class PingThread final : public VexServerThread {
 public:
  // Counted by the pool, started, and freed when it ends.
  static void Start(PingHelper& pool, std::vector<sysinfo::Ipv4Address> addresses);

 private:
  PingThread(PingHelper& pool, std::vector<sysinfo::Ipv4Address> addresses);
  void Run() override;

  PingHelper& pool_;
  const std::vector<sysinfo::Ipv4Address> addresses_;
};

}  // namespace vex
