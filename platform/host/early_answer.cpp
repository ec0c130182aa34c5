/*
 * Answers a request on its raw socket or TLS session, bypassing libmicrohttpd, then half-closes
 * the connection and drains what the client still sends within fixed bounds so its unread bytes do
 * not reset the connection before the answer is read.
 */
#include "platform/host/early_answer.h"

#include <gnutls/gnutls.h>
#include <microhttpd.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <cstddef>

namespace vex::host {
namespace {

constexpr std::size_t kDroppedAtMost = std::size_t{16} << 20;
constexpr std::chrono::seconds kDroppingAtMost{5};

// Reads and drops what the client still sends until it closes or a bound is reached.
void DropWhatStillComes(int sock) {
  // One deadline covers the whole drain, not each read, so a client trickling bytes still ends at
  // 5 s.
  const auto end = std::chrono::steady_clock::now() + kDroppingAtMost;
  char scratch[16 << 10];
  // The bound counts bytes read; the last read may pass it by at most one scratch buffer.
  for (std::size_t dropped = 0; dropped < kDroppedAtMost;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    pollfd waiting{sock, POLLIN, 0};
    // Ends on timeout, on a poll error or interruption, or when the time is up.
    if (left.count() <= 0 || poll(&waiting, 1, static_cast<int>(left.count())) <= 0) return;
    // Non-blocking, so a readiness that yields nothing cannot stall the thread.
    const ssize_t got = recv(sock, scratch, sizeof scratch, MSG_DONTWAIT);
    // Zero means the client closed; a would-block or interrupted read just loops again.
    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) return;
    if (got > 0) dropped += static_cast<std::size_t>(got);
  }
}

}  // namespace

void SendEarlyAnswer(MHD_Connection* connection, const char* status_line, const std::string& text,
                     const std::string& header_lines) {
  // Content-Length counts the bytes of `text`; each of `header_lines` must end in CRLF, since the
  // blank line after them ends the head.
  const std::string answer =
      std::string("HTTP/1.1 ") + status_line +
      "\r\nConnection: close\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(text.size()) +
      "\r\n" + header_lines + "\r\n" + text;
  const int sock = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD)->connect_fd;
  // A TLS connection must be written through its session; with TLS, the bytes drained below are
  // read from the socket and dropped undecrypted.
  if (const MHD_ConnectionInfo* tls = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_GNUTLS_SESSION))
    gnutls_record_send(static_cast<gnutls_session_t>(tls->tls_session), answer.data(), answer.size());
  else
    send(sock, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  // Sends the end of the stream while leaving reading open, so the client sees the answer whole
  // before the drain.
  shutdown(sock, SHUT_WR);
  DropWhatStillComes(sock);
}

}  // namespace vex::host
