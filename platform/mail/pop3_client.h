// A POP3 session over libcurl: the mailbox's listing, unique ids, headers and whole mails, and
// deletions, which the server carries out only when the session ends with QUIT.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/mail/mail_message.h"
#include "platform/mail/smtp_client.h"

namespace vex::mail {

struct Pop3Settings {
  std::string host;
  int port = 110;
  std::string user_name;
  std::string password;
  // WhenOffered: STLS when the server offers it; Required: STLS or no login; Implicit: POP3S.
  TlsMode tls = TlsMode::WhenOffered;
  // For connecting, and for any stretch without progress once connected.
  std::chrono::seconds timeout{30};
};

class Pop3Error : public MailError {
 public:
  using MailError::MailError;
};
// Nothing answered: no such host, nothing listening, no TLS where it is required, a time-out
// while connecting.
class Pop3ConnectError : public Pop3Error {
 public:
  using Pop3Error::Pop3Error;
};
// The server refused the user name or password.
class Pop3LoginError : public Pop3Error {
 public:
  using Pop3Error::Pop3Error;
};
// The connection broke, or the server answered something else than POP3, during a command.
class Pop3DroppedError : public Pop3Error {
 public:
  using Pop3Error::Pop3Error;
};

class Pop3Session {
 public:
  // Connects, logs in and lists the mailbox. A blank host raises Pop3ConnectError "No POP server
  // configured".
  explicit Pop3Session(Pop3Settings settings);
  // Ends the session with QUIT, so that the deletions marked take effect.
  ~Pop3Session();
  Pop3Session(const Pop3Session&) = delete;
  Pop3Session& operator=(const Pop3Session&) = delete;

  int Count() const { return count_; }
  // The unique id of every mail, by number - 1 (UIDL).
  std::vector<std::string> UniqueIds();
  // The headers of mail `number` (TOP number 0).
  std::string Headers(int number);
  // The whole mail (RETR).
  std::string Retrieve(int number);
  // Marks the mail for deletion (DELE).
  void Delete(int number);
  // Ends this session with QUIT and opens a new one; when that fails, the next command tries
  // again.
  void Reconnect();

 private:
  std::string Run(const std::string& path, const std::string& command, bool body);
  void Open();
  void Close() noexcept;

  Pop3Settings settings_;
  void* curl_ = nullptr;
  int count_ = 0;
};

}  // namespace vex::mail
