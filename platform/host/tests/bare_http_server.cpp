/*
 * Builds a cpp-httplib server with a capped pool of connection threads and long keep-alive, and
 * binds it with a wider listening backlog.
 */
#include "platform/host/tests/bare_http_server.h"

#include <sys/socket.h>

#include <stdexcept>

#include "platform/host/tests/connection_threads.h"

namespace vex::host::testing {
namespace {

constexpr size_t kKeepAliveRequestsPerConnection = 100000;
constexpr time_t kKeepAliveSeconds = 5;
constexpr size_t kMaxConnectionThreads = 4096;
// cpp-httplib listens with a backlog of 5; listening again on the bound socket raises it.
constexpr int kListenBacklog = 512;

}  // namespace

std::unique_ptr<httplib::Server> MakeBareHttpServer() {
  auto server = std::make_unique<httplib::Server>();
  server->new_task_queue = [] { return new ConnectionThreads(kMaxConnectionThreads); };
  server->set_keep_alive_max_count(kKeepAliveRequestsPerConnection);
  server->set_keep_alive_timeout(kKeepAliveSeconds);
  server->set_tcp_nodelay(true);
  return server;
}

int BindBareHttpServer(httplib::Server& server, const std::string& address, int port) {
  socket_t listening = -1;
  // The socket-options hook is where the listening socket is handed out, so it is captured here
  // for the second listen.
  server.set_socket_options([&listening](socket_t sock) {
    httplib::default_socket_options(sock);
    listening = sock;
  });
  // Port 0 goes to bind_to_any_port, which answers the chosen port or a failure that is not
  // positive.
  bool bound = port == 0 ? (port = server.bind_to_any_port(address)) > 0 : server.bind_to_port(address, port);
  // The default hook goes back, so no later socket calls a lambda that holds this function's
  // local.
  server.set_socket_options(httplib::default_socket_options);
  if (!bound || ::listen(listening, kListenBacklog) != 0)
    throw std::runtime_error("cannot listen on " + address + ":" + std::to_string(port));
  return port;
}

}  // namespace vex::host::testing
