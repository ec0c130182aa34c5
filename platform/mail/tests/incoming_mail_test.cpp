/*
 * Tests ReadMail on stored .eml files. A table gives one case per file and checks the subject,
 * sender, Message-ID and whether a date was found. It also checks a phrase of the text, the
 * attachment names and the count of text parts. Separate tests check uuencoded and
 * attached-message parts, the parsed date, unfolded References, and that text which is no mail
 * still ends up in the body.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/mail/incoming_mail.h"

namespace vex::mail {
namespace {

std::string Fixture(const std::string& name) {
  // Reads from the folder named by VEX_MAIL_FIXTURES in binary mode, so line ends and 8-bit bytes
  // reach ReadMail unchanged.
  std::ifstream file(std::string(VEX_MAIL_FIXTURES) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

struct FixtureRow {
  const char* file;
  std::string subject;
  std::string from;
  std::string message_id;
  // The defaults let a row leave out the date flag, expected text, attachments and text-part
  // count; leaving out the count expects no text parts.
  bool dated = true;
  std::string body_has{};                 // in the body, or else in the first text part
  std::vector<std::string> attachments{};  // file names in order
  std::size_t text_parts = 0;
};

// gtest prints a failing row by its file name alone.
void PrintTo(const FixtureRow& row, std::ostream* out) { *out << row.file; }

class Fixtures : public ::testing::TestWithParam<FixtureRow> {};

TEST_P(Fixtures, ReadIntoTheMailObject) {
  const FixtureRow& row = GetParam();
  const IncomingMail mail = ReadMail(Fixture(row.file));
  EXPECT_EQ(mail.subject, row.subject);
  EXPECT_EQ(mail.from, row.from);
  EXPECT_EQ(mail.message_id, row.message_id);
  EXPECT_EQ(mail.date.has_value(), row.dated);
  std::vector<std::string> attachments;
  std::string text = mail.body;
  std::size_t text_parts = 0;
  for (const MailPart& part : mail.parts) {
    // Every text part is counted, but the expected phrase falls back to the first text part only
    // when the body is empty; each non-text part adds its file name, in order.
    if (part.is_text && text_parts++ == 0 && text.empty()) text = part.content;
    if (!part.is_text) attachments.push_back(part.file_name);
  }
  // An empty body_has is found at position 0 of any text, so rows such as empty-body.eml check no
  // text.
  EXPECT_NE(text.find(row.body_has), std::string::npos) << text;
  EXPECT_EQ(attachments, row.attachments);
  EXPECT_EQ(text_parts, row.text_parts);
}

INSTANTIATE_TEST_SUITE_P(
    Eml, Fixtures,
    ::testing::Values(
        FixtureRow{"missing-charset.eml", "Caf\xC3\xA9 machine", "Ren\xC3\xA9 <rene@example.org>",
                   "<missing-charset@example.org>", true, "caf\xC3\xA9 machine"},
        FixtureRow{"wrong-charset.eml", "Gr\xC3\xBC\xC3\x9F" "e", "ana@example.org", "<wrong-charset@example.org>", true,
                   "Gr\xC3\xBC\xC3\x9F" "e aus M\xC3\xBCnchen"},
        FixtureRow{"broken-from.eml", "Broken sender", "<<not an address", "<broken-from@example.org>", true,
                   "Who am I?"},
        FixtureRow{"long-date.eml", "Odd date", "Dee <dee@example.org>", "<long-date@example.org>", false,
                   "No usable date."},
        FixtureRow{"unquoted-boundary.eml", "Unquoted boundary", "Bo <bo@example.org>",
                   "<unquoted-boundary@example.org>", true, "The log is attached.", {"log.txt"}, 1},
        FixtureRow{"rfc2231-name.eml", "Report", "Cy <cy@example.org>", "<rfc2231-name@example.org>", true,
                   "See the report.", {"Bericht f\xC3\xBCr M\xC3\xA4rz.pdf"}, 1},
        FixtureRow{"attached-message.eml", "Fwd: outage", "Di <di@example.org>", "<attached-message@example.org>",
                   true, "Forwarding the original.", {"Outage tonight.eml"}, 1},
        FixtureRow{"empty-body.eml", "Nothing to say", "Ed <ed@example.org>", "<empty-body@example.org>", true, ""},
        FixtureRow{"no-message-id.eml", "No id", "Fay <fay@example.org>", "", true, "no Message-ID"},
        FixtureRow{"nested-multipart.eml", "Nested", "Gus <gus@example.org>", "<nested-multipart@example.org>", true,
                   "Plain words.", {"screen.png"}, 2},
        FixtureRow{"uuencode.eml", "Old style", "Hal <hal@example.org>", "<uuencode@example.org>", true,
                   "The file follows.", {"notes.txt"}},
        FixtureRow{"long-references.eml", "Re: Re: Re: thread", "Ivy <ivy@example.org>",
                   "<long-references@example.org>", true, "A long thread."}),
    [](const auto& info) {
      // Parameter names may hold only letters, digits and underscores: "missing-charset.eml"
      // becomes "missing_charset".
      std::string name = info.param.file;
      name = name.substr(0, name.find('.'));
      for (char& c : name) c = c == '-' ? '_' : c;
      return name;
    });

TEST(IncomingMail, DecodesUuencodedFilesAndAttachedMessages) {
  const IncomingMail uu = ReadMail(Fixture("uuencode.eml"));
  // The uuencoded block must become the only part, holding the decoded file, and its begin line
  // must not stay in the body.
  ASSERT_EQ(uu.parts.size(), 1u);
  EXPECT_EQ(uu.parts[0].content, "Notes from the old mailer.\n");
  EXPECT_EQ(uu.body.find("begin 644"), std::string::npos);
  const IncomingMail forwarded = ReadMail(Fixture("attached-message.eml"));
  // The forwarded mail is the second part, and its content holds the inner mail's text.
  ASSERT_EQ(forwarded.parts.size(), 2u);
  EXPECT_NE(forwarded.parts[1].content.find("The network goes down at ten."), std::string::npos);
}

TEST(IncomingMail, KeepsTheDateZoneAndTheHeadersOnly) {
  const IncomingMail mail = ReadMail(Fixture("long-references.eml"));
  EXPECT_EQ(mail.date, 1797237600);  // 2026-12-14 09:40 +0100
  EXPECT_EQ(mail.references.substr(0, 9), "<ref-000-");
  // A References header folded over several lines must come back as one line.
  EXPECT_EQ(mail.references.find('\n'), std::string::npos);
  EXPECT_EQ(mail.recipients, "desk@example.org");
}

TEST(IncomingMail, TextThatIsNoMailIsKeptAsBody) {
  // Leading control bytes make this no mail, yet ReadMail keeps the text as the body.
  const IncomingMail mail = ReadMail("\x01\x02 not a mail at all");
  EXPECT_NE(mail.body.find("not a mail"), std::string::npos);
}

}  // namespace
}  // namespace vex::mail
