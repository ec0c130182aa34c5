/*
 * Sets up a served service whose settings point at a loopback POP3 mailbox and SMTP sink, and logs
 * on a help-desk clerk whose token the other helpers use. All members are built before the
 * constructor body, so the mailbox and sink ports already exist when the settings are written. The
 * helpers read whole files as binary strings: the event log and message folder under the served
 * data folder, and the mail fixtures.
 */
#include "server/service/mail/tests/mail_scene.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace vex::service::testing {
namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

MailScene::MailScene() {
  Set(setting::kPopServer, "127.0.0.1");
  Set(setting::kPopPort, mailbox_.Port());
  Set(setting::kPopUsername, mailbox_.User());
  Set(setting::kPopPassword, mail::testing::Pop3Mailbox::kPassword);
  Set(setting::kSmtpServer, "127.0.0.1");
  Set(setting::kSmtpPort, smtp_.Port());
  Set(setting::kSmtpSenderAddress, "desk@example.org");
  Set(setting::kSmtpSenderName, "Help Desk");
  // clerk_ is set here and only here; Token reads its AuthenticationCode, so every scene has a
  // logged-on clerk.
  clerk_ = served_.AddUser("Clerk", {contract::TModuleCode::modHelpDesk});
}

std::string MailScene::MessageFolder() const { return WithTrailingSlash(served_.Host().Folder().Path()) + "Attachments/qmMessages/"; }

void MailScene::CheckMail() { ASSERT_EQ(Service().CheckMail(Token()), contract::TResultCode::VEX_RESULT_OK); }

std::string MailScene::EventLog() const { return ReadFile(WithTrailingSlash(served_.Host().Folder().Path()) + "EventLog.txt"); }

// VEX_MAIL_FIXTURES is a folder path given at build time.
std::string MailFixture(const std::string& name) { return ReadFile(std::string(VEX_MAIL_FIXTURES) + "/" + name); }

}  // namespace vex::service::testing
