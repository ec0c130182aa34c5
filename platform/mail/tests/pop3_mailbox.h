// A real POP3 server for tests: dovecot's POP3 service with a private configuration, one user and
// a Maildir in a folder of its own, on a free 127.0.0.1 port; no system service is touched. The
// constructor starts it with a bounded wait, the destructor stops it and removes the folder.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <sys/types.h>

namespace vex::mail::testing {

class Pop3Mailbox {
 public:
  static constexpr const char* kUser = "helpdesk";
  static constexpr const char* kPassword = "pop-secret";

  // Raises std::runtime_error when the server did not come up within ten seconds.
  Pop3Mailbox();
  ~Pop3Mailbox();
  Pop3Mailbox(const Pop3Mailbox&) = delete;
  Pop3Mailbox& operator=(const Pop3Mailbox&) = delete;

  int Port() const { return port_; }
  // Delivers a mail (its raw text) into the mailbox.
  void Deliver(const std::string& raw);
  // The mails in the mailbox now.
  std::size_t MailCount() const;
  // Gives every mail a new unique id, as a mailbox rebuilt from its files does: the server takes
  // each renamed file for a new mail.
  void RenewUniqueIds();
  // The mails retrieved in the first `sessions` sessions, as the server logged them at logout;
  // waits up to five seconds for that many to have ended.
  std::size_t Retrievals(std::size_t sessions) const;

 private:
  void Stop();

  std::filesystem::path folder_;
  pid_t pid_ = -1;
  int port_ = 0;
  uid_t mail_uid_ = 0;
  gid_t mail_gid_ = 0;
  int delivered_ = 0;
};

}  // namespace vex::mail::testing
