// A real SMTP server for tests: smtp_sink.py (aiosmtpd) on a free 127.0.0.1 port. Sinks without a
// login share one server per process, started with the first (a bounded wait) and stopped at
// exit; each sees only the messages received since it was made, so one case's mail never reaches
// the next case (the one before must have stopped sending). A sink with a login has a server of
// its own, stopped by its destructor. Received messages come back as their raw text with the
// envelope's recipients. Every server offers AUTH; one without a login refuses every login and
// takes mail without one. A sink that holds its answers has a server of its own too: it stores
// each message and answers it only once the test releases it, so that a test orders what happens
// while a mail is being sent by events, never by time.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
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

class SmtpServer;

class SmtpSink {
 public:
  enum class Answers { kAtOnce, kWhenReleased };

  // With a login, the server accepts mail only after it. Raises std::runtime_error when the
  // server did not come up within ten seconds.
  explicit SmtpSink(std::optional<Login> login = std::nullopt, Answers answers = Answers::kAtOnce);
  ~SmtpSink();
  SmtpSink(const SmtpSink&) = delete;
  SmtpSink& operator=(const SmtpSink&) = delete;

  int Port() const;

  // The messages received so far, once there are at least `count` or `timeout` has passed.
  std::vector<ReceivedMail> WaitForMessages(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds{10}) const;

  // The AUTH commands received since this sink was made, as received, each kept before its answer.
  std::vector<std::string> AuthCommands() const;

  // Of a sink that holds its answers: whether the server holds the answer to its `count`th
  // message, once it does or `timeout` has passed; and the answers held so far let go.
  bool WaitUntilHeld(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds{10}) const;
  void Release() const;

 private:
  std::shared_ptr<const SmtpServer> server_;
  std::size_t earlier_ = 0;       // the server's messages before this sink was made
  std::size_t earlier_auth_ = 0;  // and its AUTH commands
};

// A port on 127.0.0.1 where nothing listens, for refused connections.
int ClosedPort();

}  // namespace vex::mail::testing
