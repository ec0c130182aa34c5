/*
 * Tests the MIME builder, the recipient-list parser, ParseTlsMode and the SMTP client. MIME output
 * is parsed back with ParseMail and compared with the message it came from. The SMTP tests send to
 * SmtpSink, a server on a loopback port. They check what it received, or which error class Send
 * raised.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "platform/mail/mime_builder.h"
#include "platform/mail/smtp_client.h"
#include "received_mail.h"
#include "smtp_sink.h"

namespace vex::mail {
namespace {

using testing::Login;
using testing::ParsedMail;
using testing::ParseMail;
using testing::SmtpSink;

// All 256 byte values, NUL, CR and LF included, so the round trip shows that the attachment's
// encoding changes no byte.
std::vector<std::uint8_t> EveryByte() {
  std::vector<std::uint8_t> bytes(256);
  std::iota(bytes.begin(), bytes.end(), 0);
  return bytes;
}

MailMessage Snapshot() {
  MailMessage message;
  message.from = {"VEX Audit", "audit@example.org"};
  message.recipients = "desk@example.org, Jo Example <jo@example.org>";
  // A non-ASCII subject must come back decoded, which checks the header encoding both ways.
  message.subject = "Snapshot f\xC3\xBCr WKS";
  message.body = "Snapshot for WKS attached.";
  message.mailer = "VEX Auditor";
  message.attachments.push_back({"WKS.vxs", EveryByte()});
  return message;
}

TEST(MimeBuilder, CarriesHeadersBodyAndAttachment) {
  const ParsedMail mail = ParseMail(BuildMime(Snapshot()));
  EXPECT_EQ(mail.from, "VEX Audit <audit@example.org>");
  // The built mail's Sender is expected to match its From.
  EXPECT_EQ(mail.sender, "VEX Audit <audit@example.org>");
  EXPECT_EQ(mail.to, "desk@example.org, Jo Example <jo@example.org>");
  EXPECT_EQ(mail.subject, "Snapshot f\xC3\xBCr WKS");
  EXPECT_EQ(mail.mailer, "VEX Auditor");
  EXPECT_EQ(mail.body, "Snapshot for WKS attached.");
  ASSERT_EQ(mail.attachments.size(), 1u);
  EXPECT_EQ(mail.attachments.at("WKS.vxs"), EveryByte());
}

TEST(MimeBuilder, LineBreaksInAHeaderValueAddNoHeader) {
  MailMessage message = Snapshot();
  // A CR LF inside the subject must not start a Bcc header of its own, neither in the raw text nor
  // in the parsed To.
  message.subject = "Snapshot\r\nBcc: someone@example.net";
  const std::string mime = BuildMime(message);
  EXPECT_EQ(mime.find("\r\nBcc:"), std::string::npos);
  EXPECT_EQ(ParseMail(mime).to, "desk@example.org, Jo Example <jo@example.org>");
}

struct RecipientsRow {
  const char* name;
  std::string list;
  std::vector<std::string> addresses;
};

void PrintTo(const RecipientsRow& row, std::ostream* out) { *out << row.name; }

class Recipients : public ::testing::TestWithParam<RecipientsRow> {};

TEST_P(Recipients, AreThePlainAddresses) { EXPECT_EQ(RecipientAddresses(GetParam().list), GetParam().addresses); }

// A group's name and closing semicolon are dropped, leaving its members in order.
INSTANTIATE_TEST_SUITE_P(
    Rows, Recipients,
    ::testing::Values(RecipientsRow{"Empty", "", {}},
                      RecipientsRow{"NamesAndAddresses", "a@example.org, B <b@example.org>", {"a@example.org", "b@example.org"}},
                      RecipientsRow{"Group", "desk: a@example.org, b@example.org;", {"a@example.org", "b@example.org"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct TlsRow {
  const char* name;
  std::string text;
  std::optional<TlsMode> mode;
};

void PrintTo(const TlsRow& row, std::ostream* out) { *out << row.name; }

class TlsSetting : public ::testing::TestWithParam<TlsRow> {};

TEST_P(TlsSetting, Parses) { EXPECT_EQ(ParseTlsMode(GetParam().text), GetParam().mode); }

// Blanks around the text and mixed case are accepted; unknown words give no value.
INSTANTIATE_TEST_SUITE_P(Rows, TlsSetting,
                         ::testing::Values(TlsRow{"Auto", "auto", TlsMode::WhenOffered},
                                           TlsRow{"StartTlsAnyCase", " StartTLS ", TlsMode::Required},
                                           TlsRow{"Smtps", "smtps", TlsMode::Implicit},
                                           TlsRow{"None", "none", TlsMode::Off},
                                           TlsRow{"Unknown", "yes", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

SmtpSettings SettingsFor(const SmtpSink& sink) {
  SmtpSettings settings;
  // Loopback and the sink's own port, with the default WhenOffered TLS, so a sink without STARTTLS
  // gets a plain session.
  settings.host = "127.0.0.1";
  settings.port = sink.Port();
  return settings;
}

TEST(SmtpClient, DeliversTheMailWithItsAttachmentToEveryRecipient) {
  SmtpSink sink;
  SendMail(SettingsFor(sink), Snapshot());
  const auto mails = sink.WaitForMessages(1);
  ASSERT_EQ(mails.size(), 1u);
  // Both To addresses arrive in the envelope, the named one without its display name.
  EXPECT_EQ(mails[0].recipients, (std::vector<std::string>{"desk@example.org", "jo@example.org"}));
  EXPECT_EQ(ParseMail(mails[0].data).attachments.at("WKS.vxs"), EveryByte());
}

TEST(SmtpClient, LogsInWhenAUserNameIsSet) {
  SmtpSink sink(Login{"agent", "s3cret"});
  SmtpSettings settings = SettingsFor(sink);
  settings.user_name = "agent";
  settings.password = "wrong";
  // A refused login comes after the greeting, so it is a send error rather than a connect error;
  // the sink then holds only the second, accepted mail.
  EXPECT_THROW(SendMail(settings, Snapshot()), SmtpSendError);
  settings.password = "s3cret";
  SendMail(settings, Snapshot());
  EXPECT_EQ(sink.WaitForMessages(1).size(), 1u);
}

TEST(SmtpClient, RequiredTlsSendsNothingInTheClear) {
  SmtpSink sink;
  SmtpSettings settings = SettingsFor(sink);
  settings.tls = TlsMode::Required;
  // The sink offers no STARTTLS, so Required TLS fails as a send error, and no mail reaches the
  // sink within 200 ms.
  EXPECT_THROW(SendMail(settings, Snapshot()), SmtpSendError);
  EXPECT_TRUE(sink.WaitForMessages(1, std::chrono::milliseconds{200}).empty());
}

TEST(SmtpClient, MissingOrSilentServerIsAConnectFailure) {
  SmtpSettings settings;
  // Blanks only: trimmed to empty, so Send raises before any connection.
  settings.host = "  ";
  try {
    SendMail(settings, Snapshot());
    FAIL() << "sent";
  } catch (const SmtpConnectError& error) {
    EXPECT_STREQ(error.what(), "No SMTP server configured");
  }
  settings.host = "127.0.0.1";
  // A port from ClosedPort, where the test expects no server, so the failure comes before any
  // greeting.
  settings.port = testing::ClosedPort();
  EXPECT_THROW(SendMail(settings, Snapshot()), SmtpConnectError);
}

TEST(SmtpClient, MailWithoutRecipientsIsNotSent) {
  SmtpSink sink;
  MailMessage message = Snapshot();
  // With To emptied and no CC or BCC in Snapshot, the recipient list is empty and Send raises
  // before connecting.
  message.recipients = "";
  EXPECT_THROW(SendMail(SettingsFor(sink), message), SmtpSendError);
}

}  // namespace
}  // namespace vex::mail
