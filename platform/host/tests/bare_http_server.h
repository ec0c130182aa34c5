// A bare cpp-httplib server set up as a host would be (a thread per open connection, 5 s
// keep-alive, no Nagle delay, a listening queue for bursts), without any handler: the
// baseline the benchmarks compare the host with.
#pragma once

#include <httplib.h>

#include <memory>
#include <string>

namespace vex::host::testing {

std::unique_ptr<httplib::Server> MakeBareHttpServer();
// Binds and listens on `address`; port 0 picks a free port. Answers the port; throws when it
// cannot bind.
int BindBareHttpServer(httplib::Server& server, const std::string& address, int port);

}  // namespace vex::host::testing
