/*
 * Tests the POP3 client against a real mailbox. The first case delivers three mails, then counts,
 * lists unique ids, reads headers, retrieves and deletes through one session, and checks the
 * deletion shows only once that session has ended. The second checks that a wrong password raises
 * a login error, while a closed port, a host of one space and a required TLS the server does not
 * offer each raise a connect error.
 */
#include <gtest/gtest.h>

#include "platform/mail/pop3_client.h"
#include "pop3_mailbox.h"
#include "smtp_sink.h"

namespace vex::mail {
namespace {

using testing::Pop3Mailbox;

// The body's first line starts with a dot, so a retrieval must hand it back as written; the number
// tags both subject and body so each mail can be told apart.
std::string Mail(int n) {
  return "From: a@example.org\r\nSubject: mail " + std::to_string(n) + "\r\n\r\n.starts with a dot\r\nbody " +
         std::to_string(n) + "\r\n";
}

Pop3Settings Settings(const Pop3Mailbox& box) {
  // WhenOffered lets the session log on without TLS, because the test server offers no STLS.
  return {"127.0.0.1", box.Port(), box.User(), Pop3Mailbox::kPassword, TlsMode::WhenOffered};
}

TEST(Pop3Session, ListsReadsAndDeletesOnQuit) {
  Pop3Mailbox box;
  for (int n = 1; n <= 3; ++n) box.Deliver(Mail(n));
  {
    Pop3Session session(Settings(box));
    ASSERT_EQ(session.Count(), 3);
    const std::vector<std::string> ids = session.UniqueIds();
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_FALSE(ids[0].empty());
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(session.Headers(2).find("Subject: mail 2"), std::string::npos);
    // Headers must stop at the blank line, so the body text of mail 2 must not appear in it.
    EXPECT_EQ(session.Headers(2).find("body 2"), std::string::npos);
    const std::string whole = session.Retrieve(3);
    EXPECT_NE(whole.find("\r\n.starts with a dot\r\nbody 3"), std::string::npos) << whole;
    session.Delete(1);
    EXPECT_EQ(box.MailCount(), 3u);  // only QUIT carries the deletion out
  }
  // Leaving the block ended the first session, so the mail deleted at 81 is now gone from the
  // Maildir.
  EXPECT_EQ(box.MailCount(), 2u);
  Pop3Session again(Settings(box));
  EXPECT_EQ(again.Count(), 2);
}

TEST(Pop3Session, ReportsLoginAndConnectFailuresApart) {
  Pop3Mailbox box;
  Pop3Settings wrong = Settings(box);
  wrong.password = "not it";
  EXPECT_THROW(Pop3Session{wrong}, Pop3LoginError);
  Pop3Settings nowhere = Settings(box);
  nowhere.port = testing::ClosedPort();
  EXPECT_THROW(Pop3Session{nowhere}, Pop3ConnectError);
  // A host of one space cannot be reached either, and must count as a connect failure, not a login
  // failure.
  nowhere.host = " ";
  EXPECT_THROW(Pop3Session{nowhere}, Pop3ConnectError);
  Pop3Settings tls = Settings(box);
  tls.tls = TlsMode::Required;  // the test server offers no STLS: no password in the clear
  EXPECT_THROW(Pop3Session{tls}, Pop3ConnectError);
}

}  // namespace
}  // namespace vex::mail
