// A real POP3 mailbox for tests: dovecot's POP3 service with a private configuration on a free
// 127.0.0.1 port, in a folder of its own; no system service is touched. One server per process
// starts with the first mailbox (a bounded wait) and stops at exit; each mailbox is a user of its
// own with its own Maildir, so mailboxes never see each other's mail. The destructor removes the
// mailbox.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace vex::mail::testing {

class Pop3Mailbox {
 public:
  static constexpr const char* kPassword = "pop-secret";

  // Raises std::runtime_error when the server did not come up within ten seconds.
  Pop3Mailbox();
  ~Pop3Mailbox();
  Pop3Mailbox(const Pop3Mailbox&) = delete;
  Pop3Mailbox& operator=(const Pop3Mailbox&) = delete;

  int Port() const;
  // The user whose mailbox this is; he logs on with kPassword.
  const std::string& User() const { return user_; }
  // Delivers a mail (its raw text) into the mailbox.
  void Deliver(const std::string& raw);
  // The mails in the mailbox now.
  std::size_t MailCount() const;
  // Gives every mail a new unique id, as a mailbox rebuilt from its files does: the server takes
  // each renamed file for a new mail.
  void RenewUniqueIds();
  // The mails retrieved in this mailbox's first `sessions` sessions, as the server logged them at
  // logout; waits up to five seconds for that many to have ended.
  std::size_t Retrievals(std::size_t sessions) const;

 private:
  std::string user_;
  std::filesystem::path home_;
  int delivered_ = 0;
};

}  // namespace vex::mail::testing
