// A served service with a real POP3 mailbox and a real SMTP server on loopback, its settings
// pointing at both, and a help-desk user logged on.
#pragma once

#include <memory>
#include <string>

#include "pop3_mailbox.h"
#include "server/service/tests/support/service_conversation.h"
#include "server/service/tests/support/test_cluster.h"
#include "smtp_sink.h"

namespace vex::service::testing {

class MailScene {
 public:
  MailScene();

  contract::IVexService& Service() { return served_.Service(); }
  ServedService& Served() { return served_; }
  mail::testing::Pop3Mailbox& Mailbox() { return mailbox_; }
  mail::testing::SmtpSink& Smtp() { return smtp_; }
  const std::string& Token() const { return clerk_->AuthenticationCode; }

  std::string Sql(const std::string& statement) const { return QueryValue(served_.Catalog(), statement); }
  // The served data folder's message-file folder.
  std::string MessageFolder() const;
  template <typename Key, typename Value>
  void Set(Key key, const Value& value) {
    WriteServedSetting(served_.Host(), key, value);
  }
  // CheckMail as the clerk; fails the test on a refusal.
  void CheckMail();
  // The EventLog.txt of the served data folder.
  std::string EventLog() const;

 private:
  ServedService served_;
  mail::testing::Pop3Mailbox mailbox_;
  mail::testing::SmtpSink smtp_;
  std::unique_ptr<contract::TUser> clerk_;
};

// A fixture of the mail platform's .eml files.
std::string MailFixture(const std::string& name);

}  // namespace vex::service::testing
