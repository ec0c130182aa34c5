/*
 * Runs a libmicrohttpd daemon on loopback that drains each request's body and answers it with one
 * fixed text, with a poll-driven thread per connection and no Nagle delay. The constructor starts
 * it and reads back the port it bound, and the destructor stops it.
 */
#include "platform/host/tests/bare_mhd_server.h"

#include <microhttpd.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <stdexcept>

namespace vex::host::testing {
namespace {

constexpr unsigned kMhdKeepAliveSeconds = 5;
// As many connections as the host takes where descriptors allow: far more than the library's
// default of about a thousand.
constexpr unsigned kMhdConnectionLimit = 60000;

void WithoutNagleDelay(void*, MHD_Connection* connection, void**, MHD_ConnectionNotificationCode event) {
  // Only a new connection's socket needs the option.
  if (event != MHD_CONNECTION_NOTIFY_STARTED) return;
  int yes = 1;
  setsockopt(MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD)->connect_fd, IPPROTO_TCP,
             TCP_NODELAY, &yes, sizeof yes);
}

// The body is read and dropped; the answer goes out once it has ended.
MHD_Result AnswerOnceRead(void* answer, MHD_Connection* connection, const char*, const char*, const char*, const char*,
                     size_t* upload_data_size, void** state) {
  // The first call for a request comes before any body: storing the connection makes the state
  // non-null for the calls after it.
  if (*state == nullptr) {
    *state = connection;
    return MHD_YES;
  }
  // Zeroing the size marks the chunk as consumed and drops it; the answer waits for the call that
  // brings no more data.
  if (*upload_data_size > 0) {
    *upload_data_size = 0;
    return MHD_YES;
  }
  const auto& text = *static_cast<const std::string*>(answer);
  MHD_Response* response =
      MHD_create_response_from_buffer(text.size(), const_cast<char*>(text.data()), MHD_RESPMEM_PERSISTENT);
  MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "application/octet-stream");
  const MHD_Result queued = MHD_queue_response(connection, MHD_HTTP_OK, response);
  // This drops only the local reference; the queued response stays with the connection.
  MHD_destroy_response(response);
  return queued;
}

}  // namespace

BareMhdServer::BareMhdServer(std::string answer) : answer_(std::move(answer)) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  daemon_ = MHD_start_daemon(MHD_USE_POLL_INTERNAL_THREAD | MHD_USE_THREAD_PER_CONNECTION | MHD_USE_ITC, 0, nullptr,
                             nullptr, &AnswerOnceRead, &answer_, MHD_OPTION_SOCK_ADDR, &address,
                             MHD_OPTION_CONNECTION_TIMEOUT, kMhdKeepAliveSeconds, MHD_OPTION_NOTIFY_CONNECTION,
                             &WithoutNagleDelay, nullptr, MHD_OPTION_LISTEN_BACKLOG_SIZE, 512u,
                             MHD_OPTION_CONNECTION_LIMIT, kMhdConnectionLimit, MHD_OPTION_END);
  if (!daemon_) throw std::runtime_error("the bare server cannot listen");
  port_ = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT)->port;
}

BareMhdServer::~BareMhdServer() { MHD_stop_daemon(daemon_); }

}  // namespace vex::host::testing
