// The mail windows' rules without a server: answers' subjects and addresses, cleaned bodies,
// safe local names of attachments, which files open, which links open, and the progress bar.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "client/helpdesk/common/safe_html_view.h"
#include "client/helpdesk/mail/attachment_files.h"
#include "client/helpdesk/mail/download_window.h"
#include "client/helpdesk/mail/message_rules.h"

namespace vex::client::testing {
namespace {

using contract::TMessageAction;

// Neither an existing reply prefix nor its letter case changes: "RE: Printer" stays as it is. A
// forward puts its own prefix before an existing reply prefix, giving "Fw: Re: Printer". A
// draft-only action returns the subject unchanged.
TEST(MailRules, AnAnswerKeepsASinglePrefixWhateverItsCase) {
  struct Case {
    const char* subject;
    TMessageAction action;
    const char* answer;
  } cases[] = {{"Printer", TMessageAction::MESSAGE_ACTION_REPLY, "Re: Printer"},
               {"RE: Printer", TMessageAction::MESSAGE_ACTION_REPLY, "RE: Printer"},
               {"re: Printer", TMessageAction::MESSAGE_ACTION_REPLY, "re: Printer"},
               {"Re: Printer", TMessageAction::MESSAGE_ACTION_FORWARD, "Fw: Re: Printer"},
               {"Printer", TMessageAction::MESSAGE_ACTION_RESEND, "Resent: Printer"},
               {"Printer", TMessageAction::MESSAGE_ACTION_DRAFT_ONLY, "Printer"}};
  for (const Case& c : cases) EXPECT_EQ(AnswerSubject(c.subject, c.action), c.answer) << c.subject;
}

// AddressesFor takes the action and then four addresses. A reply goes to the first of them. A
// forward starts with an empty To but keeps the third and fourth as Cc and Bcc. A resend goes to
// the second.
TEST(MailRules, EachAnswerStartsWithItsOwnAddresses) {
  const auto reply = AddressesFor(TMessageAction::MESSAGE_ACTION_REPLY, "ann@x.org", "desk@x.org", "cc@x.org", "b@x.org");
  EXPECT_EQ(reply.to, "ann@x.org");
  const auto forward = AddressesFor(TMessageAction::MESSAGE_ACTION_FORWARD, "ann@x.org", "desk@x.org", "cc@x.org", "b@x.org");
  EXPECT_EQ(forward.to, "");
  EXPECT_EQ(forward.cc, "cc@x.org");
  EXPECT_EQ(forward.bcc, "b@x.org");
  EXPECT_EQ(AddressesFor(TMessageAction::MESSAGE_ACTION_RESEND, "ann@x.org", "desk@x.org", "", "").to, "desk@x.org");
}

// Document-level tags such as title and meta are dropped only between the body tags, and a title
// keeps its text. With no body tags nothing is dropped. A tag that only begins like head, such as
// header, survives, while a bare head tag goes.
TEST(MailRules, TheBodyLosesDocumentTagsBetweenItsBodyTagsOnly) {
  EXPECT_EQ(CleanMessageBody("<html><body><title>T</title><p>x</p><META charset=utf-8></body></html>"),
            "<html><body>T<p>x</p></body></html>");
  EXPECT_EQ(CleanMessageBody("<p>no body <title>kept</title></p>"), "<p>no body <title>kept</title></p>");
  EXPECT_EQ(CleanMessageBody("<body><header>kept</header><head></body>"), "<body><header>kept</header></body>");
  // The content type matches whatever its letter case and surrounding blanks are, and parameters
  // after the semicolon are ignored.
  EXPECT_TRUE(IsHtmlBody(" TEXT/HTML ; charset=utf-8"));
  EXPECT_FALSE(IsHtmlBody("text/plain"));
}

// Each comma-separated part is trimmed. Empty parts and parts that are not addresses, such as
// "nobody", are dropped. AddressText joins what remains with a comma and a blank.
TEST(MailRules, AddressesKeepOnlyValidOnesTrimmed) {
  EXPECT_EQ(AddressesOf(" a@x.org , nobody,, b@y.org "), (QStringList{"a@x.org", "b@y.org"}));
  EXPECT_EQ(AddressText({"a@x.org", "b@y.org"}), "a@x.org, b@y.org");
}

// Each case is cut down to its last path component under either separator. Control characters and
// a trailing dot are removed. When nothing remains, as with "..", the name becomes "attachment".
TEST(MailRules, AnAttachmentNameNeverLeavesItsFolder) {
  struct Case {
    const char* given;
    const char* safe;
  } cases[] = {{"report.pdf", "report.pdf"},
               {"../../.bashrc", "bashrc"},
               {"C:\\Users\\a\\photo.png", "photo.png"},
               {"..", "attachment"},
               {"", "attachment"},
               {"a\nb\x01.txt", "ab.txt"},
               {"/etc/passwd", "passwd"},
               {"name.", "name"}};
  for (const Case& c : cases) EXPECT_EQ(SafeAttachmentName(c.given), c.safe) << c.given;
  // A 304-character name is cut to 200 characters, and the cut falls before the extension so
  // ".pdf" stays.
  EXPECT_EQ(SafeAttachmentName(std::string(300, 'x') + ".pdf").size(), 200u);
  EXPECT_TRUE(SafeAttachmentName(std::string(300, 'x') + ".pdf").ends_with(".pdf"));
  EXPECT_EQ(FileInFolder("/data/in", "a.txt"), std::filesystem::path("/data/in/a.txt"));
  // Each of these yields no path: a parent reference, a separator of either kind, or an empty
  // name.
  for (const char* escaping : {"../a", "..", "a/b", "a\\b", ""}) EXPECT_FALSE(FileInFolder("/data/in", escaping)) << escaping;
}

// Content counts as well as the name. invoice.pdf holds the same bytes as tool and is refused,
// although its name says document. A name ending in .desktop is refused even when its content is
// plain text.
TEST(MailRules, ProgramsAndLaunchersNeverOpenAndOtherFilesAsk) {
  QTemporaryDir folder;
  // Writes the bytes under the temporary folder and returns the path, so OpenKindOf reads a real
  // file.
  const auto file = [&](const char* name, const QByteArray& bytes) {
    const QString path = folder.filePath(name);
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(bytes);
    return path;
  };
  struct Case {
    const char* name;
    QByteArray bytes;
    OpenKind kind;
  } cases[] = {{"notes.txt", "plain words\n", OpenKind::kDocument},
               {"scan.pdf", "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n", OpenKind::kDocument},
               {"run.desktop", "[Desktop Entry]\nExec=sh -c id\n", OpenKind::kRefused},
               {"notes.txt.desktop", "plain", OpenKind::kRefused},
               {"tool", QByteArray("\x7f" "ELF\x02\x01\x01", 7) + QByteArray(64, '\0'), OpenKind::kRefused},
               {"invoice.pdf", QByteArray("\x7f" "ELF\x02\x01\x01", 7) + QByteArray(64, '\0'), OpenKind::kRefused},
               {"setup.sh", "#!/bin/sh\nrm -rf ~\n", OpenKind::kRefused},
               {"page.html", "<html><script>x()</script></html>", OpenKind::kAskFirst},
               {"bundle.zip", QByteArray("PK\x03\x04", 4) + QByteArray(30, '\0'), OpenKind::kAskFirst}};
  for (const Case& c : cases) EXPECT_EQ(OpenKindOf(file(c.name, c.bytes)), c.kind) << c.name;
}

// The given name is reduced to its last component, so the parent reference cannot lead out of the
// private folder. The folder grants no read or search right to group or others.
TEST(MailRules, PrivateOpenFilesLiveInAFolderOnlyTheUserReads) {
  const QString target = NewOpenTarget("../evil.pdf");
  EXPECT_TRUE(target.startsWith(PrivateOpenFolder() + "/"));
  EXPECT_TRUE(target.endsWith("/evil.pdf"));
  EXPECT_EQ(QFile::permissions(PrivateOpenFolder()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                                        QFileDevice::ExeGroup | QFileDevice::ExeOther),
            QFileDevice::Permissions{});
}

TEST(MailRules, OnlyWebAndMailLinksOpen) {
  for (const char* link : {"http://example.org/a", "https://example.org/", "mailto:ann@example.org"})
    EXPECT_TRUE(IsOpenableLink(QUrl(link))) << link;
  for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "data:text/html,x", "ftp://example.org/a",
                           "smb://server/share", "help.html", "mailto:", "http://"})
    EXPECT_FALSE(IsOpenableLink(QUrl(link))) << link;
}

// The result is 0 when the total is zero or the done count is negative, and it is capped at 100.
// Halves round to the even neighbour: 1 of 200 is 0.5 and gives 0, while 3 of 200 is 1.5 and gives
// 2.
TEST(MailRules, TheBarRoundsHalvesToEven) {
  EXPECT_EQ(ProgressPercent(0, 0), 0);
  EXPECT_EQ(ProgressPercent(-1, 10), 0);
  EXPECT_EQ(ProgressPercent(1, 200), 0) << "0.5 rounds to 0";
  EXPECT_EQ(ProgressPercent(3, 200), 2) << "1.5 rounds to 2";
  EXPECT_EQ(ProgressPercent(50, 100), 50);
  EXPECT_EQ(ProgressPercent(300, 100), 100);
}

}  // namespace
}  // namespace vex::client::testing
