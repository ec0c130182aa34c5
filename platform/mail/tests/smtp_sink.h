// A real SMTP server for tests: smtp_sink.py (aiosmtpd) on a free 127.0.0.1 port, started by the
// constructor with a bounded wait and killed by the destructor. Received messages come back as
// their raw text with the envelope's recipients.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vex::mail::testing {

struct Login {
  std::string user;
  std::string password;
};

struct ReceivedMail {
  std::string data;
  std::vector<std::string> recipients;
};

class SmtpSink {
 public:
  // With a login, the server accepts mail only after it. Raises std::runtime_error when the
  // server did not come up within ten seconds.
  explicit SmtpSink(std::optional<Login> login = std::nullopt);
  ~SmtpSink();
  SmtpSink(const SmtpSink&) = delete;
  SmtpSink& operator=(const SmtpSink&) = delete;

  int Port() const { return port_; }

  // The messages received so far, once there are at least `count` or `timeout` has passed.
  std::vector<ReceivedMail> WaitForMessages(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds{10}) const;

 private:
  void Stop();

  std::filesystem::path folder_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// A port on 127.0.0.1 where nothing listens, for refused connections.
int ClosedPort();

}  // namespace vex::mail::testing
