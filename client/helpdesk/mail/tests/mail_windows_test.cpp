// The mail windows against the real servers: vexserverd over HTTP on loopback, a real POP3 server
// (dovecot) the help desk fetches from and a real SMTP server (aiosmtpd) it sends to. A mail
// written in the composer reaches the SMTP server with its attachment whole, and one the server's
// host refuses tells its user why in his language; a fetched HTML mail
// shows without any of its resources and its attachment (above 1 MiB) downloads in chunks with
// progress, a cancelled download leaves no file and a file gone from the server is skipped; a
// forward keeps the forwarded mail's files; a draft opens in the composer with its file and goes
// when sent; a refused reassignment keeps the message's call;
// an article written from a reply to a hostile mail holds only the safe form of both; the mail and
// the article are standard HTML; the composer says when its queued mail leaves; the save dialogs of
// attachments follow the user's "Old Style Dialogs".
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <random>

#include "client/helpdesk/articles/article_window.h"
#include "client/helpdesk/common/tests/served_helpdesk.h"
#include "client/helpdesk/mail/composer_window.h"
#include "client/helpdesk/mail/download_window.h"
#include "client/helpdesk/mail/message_window.h"
#include "client/shell/windows/language.h"
#include "client/shell/windows/tests/modal_answers.h"
#include "client/shell/windows/tests/picture_address.h"
#include "client/shell/windows/tests/shown_window.h"
#include "pop3_mailbox.h"
#include "received_mail.h"
#include "server/service/tests/support/paused_user.h"
#include "smtp_sink.h"

namespace vex::client::testing {
namespace {

// A fixed seed gives the same bytes on every run. Each 32-bit value from mt19937 is cut to its low
// byte.
QByteArray RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  QByteArray bytes(static_cast<qsizetype>(size), '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// The result is empty both for a missing file and for an empty one.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A local file of these bytes in the folder.
QString WrittenFile(const std::string& folder, const QString& name, const QByteArray& bytes) {
  // The folder is joined to the name with nothing in between, so it must end with a separator.
  const QString path = QString::fromStdString(folder) + name;
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) throw std::runtime_error("not written");
  return path;
}

// The bytes of the attachment of that name a received mail carries; empty when it carries none.
QByteArray SentFile(const mail::testing::ParsedMail& mail, const std::string& name) {
  // Attachments are keyed by file name. A name the mail lacks gives an empty array, which cannot
  // equal the non-empty bytes the tests expect.
  const auto found = mail.attachments.find(name);
  if (found == mail.attachments.end()) return {};
  return QByteArray(reinterpret_cast<const char*>(found->second.data()), static_cast<qsizetype>(found->second.size()));
}

// Leftovers of an interrupted download beside its target.
QStringList PartialFiles(const QString& folder) { return QDir(folder).entryList({"*.part-*"}, QDir::Files); }

// Polls until done() holds or the limit passes, running events in 20 ms slices. Deferred deletes
// are delivered each round, so a window that closed itself is freed and its QPointer reads null.
// done() is checked once more at the end, so a condition met at the deadline still counts.
template <typename Done>
bool WaitFor(Done done, std::chrono::seconds limit = std::chrono::seconds{60}) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < end) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return done();
}

class MailWindowsTest : public ServedHelpdeskTest {
 protected:
  // One POP3 mailbox and one SMTP sink serve the whole suite, and the server is pointed at both on
  // loopback. The sender name and address are those the server puts on outgoing mail.
  static void SetUpTestSuite() {
    ServedHelpdeskTest::SetUpTestSuite();
    mailbox_ = new mail::testing::Pop3Mailbox;
    smtp_ = new mail::testing::SmtpSink;
    SetServerSetting(setting::kPopServer, "127.0.0.1");
    SetServerSetting(setting::kPopPort, mailbox_->Port());
    SetServerSetting(setting::kPopUsername, mailbox_->User());
    SetServerSetting(setting::kPopPassword, mail::testing::Pop3Mailbox::kPassword);
    SetServerSetting(setting::kSmtpServer, "127.0.0.1");
    SetServerSetting(setting::kSmtpPort, smtp_->Port());
    SetServerSetting(setting::kSmtpSenderAddress, "desk@example.org");
    SetServerSetting(setting::kSmtpSenderName, "Help Desk");
  }
  // They are deleted in reverse order of creation, before the base class tears down the server.
  static void TearDownTestSuite() {
    delete smtp_;
    delete mailbox_;
    ServedHelpdeskTest::TearDownTestSuite();
  }

  // An ASSERT inside a void helper ends only the helper. The callers then look for the mail they
  // expect.
  void CheckMail() {
    ASSERT_EQ(desk_.access.Service().CheckMail(desk_.access.Token()), contract::TResultCode::VEX_RESULT_OK);
  }

  // The mail the SMTP server received with that subject.
  static std::optional<mail::testing::ParsedMail> Received(const std::string& subject) {
    // Each round waits for one more received mail, up to 49, and searches everything received so
    // far, since mails from earlier tests stay in the sink. A wait that times out with fewer mails
    // than asked for ends the search with nothing.
    for (std::size_t count = 1; count < 50; ++count) {
      const auto received = smtp_->WaitForMessages(count, std::chrono::seconds{10});
      if (received.size() < count) return std::nullopt;
      for (const auto& mail : received) {
        auto parsed = mail::testing::ParseMail(mail.data);
        if (parsed.subject == subject) return parsed;
      }
    }
    return std::nullopt;
  }

  inline static mail::testing::Pop3Mailbox* mailbox_ = nullptr;
  inline static mail::testing::SmtpSink* smtp_ = nullptr;
};

TEST_F(MailWindowsTest, AMailWrittenInTheComposerReachesTheSmtpServerWithItsAttachmentWhole) {
  const QByteArray bytes = RandomBytes(300 * 1024, 3);
  const QString file = WrittenFile(client_.Folder(), "q3.bin", bytes);

  // The address is given with blanks around it; the row queried below holds it trimmed.
  QPointer<ComposerWindow> composer = ComposerWindow::NewMessage(desk_, {}, " Customer <customer@example.org> ");
  composer->findChild<QLineEdit*>("txtSubject")->setText("Quarterly figures");
  composer->Body()->setHtml("<p>Here are the <b>figures</b>.</p>");
  composer->Attach(file);
  // Renaming the list item changes the name the file is sent under, and the received attachment is
  // looked up by that new name.
  composer->findChild<QListWidget*>("lstAttachments")->item(0)->setText("Quarterly report.bin");
  ASSERT_TRUE(composer->Send());
  // Send closed the composer; freeing closed windows makes the QPointer read null.
  FreeClosedWindows();
  EXPECT_FALSE(composer) << "closed once sent";
  // Recipients and Status are joined with "|" so one comparison checks both the trimmed address
  // and the queued status.
  EXPECT_EQ(Sql("SELECT Recipients || '|' || Status FROM qmMessages WHERE Subject = 'Quarterly figures'"),
            "Customer <customer@example.org>|3")
      << "queued with the address as checked";

  CheckMail();  // the queue goes out with the mail check
  const auto mail = Received("Quarterly figures");
  ASSERT_TRUE(mail);
  EXPECT_EQ(SentFile(*mail, "Quarterly report.bin"), bytes);
}

// A technician one of whose large requests came too slowly lately has none of his large requests
// taken for a while: Send with an attachment tells him so, in his language, rather than as a
// broken connection, and keeps the mail to be sent again.
TEST_F(MailWindowsTest, ASendTheHostRefusesForAWhileIsToldInTheUsersLanguage) {
  AddUser("slowlink", contract::TModuleCode::modHelpDesk);
  std::unique_ptr<contract::TUser> user;
  ASSERT_EQ(server_->Service().Logon(contract::TSessionType::stWeb, "slowlink",
                                     service::testing::kInitialPasswordForTests, 0, user),
            contract::TResultCode::VEX_RESULT_OK);
  service::testing::PauseLargeRequests(server_->Program().Port(), user->AuthenticationCode);
  // The client now calls the server with the technician's token, so the paused session is the one
  // that sends.
  UseSession(user->AuthenticationCode);
  QPointer<ComposerWindow> composer = ComposerWindow::NewMessage(desk_, {}, "customer@example.org");
  composer->findChild<QLineEdit*>("txtSubject")->setText("Scanned contract");
  composer->Attach(WrittenFile(client_.Folder(), "contract.bin", RandomBytes(300 * 1024, 5)));
  // For each language, the setting is changed, posted events retranslate the windows, and Send is
  // tried. The refusal box's text is recorded and OK closes it.
  for (const auto& [language, said] :
       {std::pair{kEnglish, QString("A large request of yours came too slowly lately, so the server takes none "
                                    "of your large requests for a few minutes. Try again then, over a faster "
                                    "connection if you can; if it keeps happening, tell your administrator.")},
        std::pair{kFrench,
                  QString::fromUtf8("Une de vos grosses requêtes est arrivée trop lentement récemment\u00a0: le "
                                    "serveur n'accepte aucune de vos grosses requêtes pendant quelques minutes. "
                                    "Réessayez ensuite, avec une connexion plus rapide si possible\u00a0; si le "
                                    "problème persiste, prévenez votre administrateur.")}}) {
    SetLanguage(client_.settings, language);
    QCoreApplication::sendPostedEvents();
    ModalAnswers answers;
    answers.ThenOk();
    EXPECT_FALSE(composer->Send());
    // value(0) gives an empty string when no box appeared, so a missing box fails the comparison
    // rather than crashing.
    EXPECT_EQ(answers.Said().value(0).toStdString(), said.toStdString()) << LanguageName(language).toStdString();
  }
  SetLanguage(client_.settings, kEnglish);
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(composer) << "the mail stays to be sent again";
  // The refused Send stored nothing, so the mail was neither queued nor saved.
  EXPECT_EQ(Sql("SELECT COUNT(*) FROM qmMessages WHERE Subject = 'Scanned contract'"), "0");
}

TEST_F(MailWindowsTest, TheBodyTakesTheComposersSpareHeight) {
  QPointer<ComposerWindow> composer = ComposerWindow::NewMessage(desk_, "7", "a@example.org");
  // A fixed window size makes the heights of the body and the attachment list comparable.
  composer->resize(760, 620);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(composer));
  const QListWidget* attachments = composer->findChild<QListWidget*>("lstAttachments");
  EXPECT_GE(composer->Body()->height(), 2 * attachments->height()) << "the body takes the spare height";
  const QWidget* below = attachments->parentWidget();
  // At most 2 pixels may lie between the list's bottom edge and its parent's.
  EXPECT_LE(below->height() - attachments->geometry().bottom() - 1, 2) << "no empty band under the attachments";
  // Closing asks about keeping a draft; the queued "no" lets it close.
  ModalAnswers answers;
  answers.ThenAnswer(false);
  composer->close();
}

// A mail with two files, as a customer sends it.
QByteArray MailWithTwoFiles(const QByteArray& first, const QByteArray& second) {
  // A plain-text part is followed by one base64 part per file, each with a name and a filename.
  // These base64 parts are not broken into lines.
  QByteArray mail = "From: Ann Baker <ann@example.org>\r\nTo: desk@example.org\r\nSubject: Invoices attached\r\n"
                    "Date: Mon, 2 Nov 2026 09:15:00 +0000\r\nMIME-Version: 1.0\r\n"
                    "Content-Type: multipart/mixed; boundary=\"b1\"\r\n\r\n"
                    "--b1\r\nContent-Type: text/plain; charset=utf-8\r\n\r\nBoth invoices.\r\n";
  for (const auto& [name, bytes] : {std::pair{"march.pdf", first}, std::pair{"april.pdf", second}})
    mail += QByteArray("--b1\r\nContent-Type: application/pdf; name=\"") + name +
            "\"\r\nContent-Disposition: attachment; filename=\"" + name +
            "\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" + bytes.toBase64() + "\r\n";
  return mail + "--b1--\r\n";
}

// A forward goes on with the forwarded mail's two files: they show in its attachment pane, its
// stored copy holds them and the mail sent carries them whole.
TEST_F(MailWindowsTest, AForwardKeepsTheForwardedMailsAttachments) {
  // The two files differ in size, 70 KiB and 3 KiB, and in seed, so a swapped or shortened file
  // shows in the byte comparisons.
  const QByteArray march = RandomBytes(70 * 1024, 11);
  const QByteArray april = RandomBytes(3 * 1024, 12);
  mailbox_->Deliver(MailWithTwoFiles(march, april).toStdString());
  CheckMail();
  const std::string id = Sql("SELECT Id FROM qmMessages WHERE Subject = 'Invoices attached'");
  ASSERT_FALSE(id.empty());
  QPointer<MessageWindow> window = MessageWindow::Open(desk_, std::stoi(id));
  ASSERT_TRUE(window);
  window->findChild<QAction*>("actForward")->trigger();
  QPointer<ComposerWindow> composer = ShownWindow<ComposerWindow>();
  ASSERT_TRUE(composer);
  QStringList pane;
  const QListWidget* attachments = composer->findChild<QListWidget*>("lstAttachments");
  for (int row = 0; row < attachments->count(); ++row) pane << attachments->item(row)->text();
  // The composer's pane lists the files in the same order as the mail.
  EXPECT_EQ(pane.join(", ").toStdString(), "march.pdf, april.pdf");
  Type(composer, "txtTo", "accounts@example.org");
  ASSERT_TRUE(composer->Send());
  // Two attachment rows belong to the stored forward, found by its prefixed subject and the folder
  // the query names.
  EXPECT_EQ(Sql("SELECT count(*) FROM qmAttachments a JOIN qmMessages m ON m.Id = a.ItemId "
                "WHERE m.Subject = 'Fw: Invoices attached' AND m.FolderId = -2"),
            "2")
      << "stored with the forward";

  CheckMail();
  const auto mail = Received("Fw: Invoices attached");
  ASSERT_TRUE(mail);
  EXPECT_EQ(mail->attachments.size(), 2u);
  EXPECT_EQ(SentFile(*mail, "march.pdf"), march);
  EXPECT_EQ(SentFile(*mail, "april.pdf"), april);
}

// A draft saved with a file shows the file when opened again from Drafts, sends it, and leaves
// Drafts once sent.
TEST_F(MailWindowsTest, AReopenedDraftKeepsItsAttachmentAndLeavesDraftsWhenSent) {
  const QByteArray bytes = RandomBytes(40 * 1024, 13);
  const QString file = WrittenFile(client_.Folder(), "budget.xls", bytes);
  QPointer<ComposerWindow> composer = ComposerWindow::NewMessage(desk_, {}, "boss@example.org");
  Type(composer, "txtSubject", "Budget draft");
  composer->Attach(file);
  ASSERT_TRUE(composer->SaveDraft());
  FreeClosedWindows();
  // The saved draft is found by its subject and the status the query names, and it must hold
  // exactly one attachment row.
  const std::string draft = Sql("SELECT Id FROM qmMessages WHERE Subject = 'Budget draft' AND Status = 7");
  ASSERT_FALSE(draft.empty());
  EXPECT_EQ(Sql("SELECT count(*) FROM qmAttachments WHERE ItemType = 'qmMessages' AND ItemId = " + draft), "1");

  // Open returns null for a draft and opens it in the composer instead; ShownWindow then finds
  // that composer.
  EXPECT_EQ(MessageWindow::Open(desk_, std::stoi(draft)), nullptr) << "a draft opens in the composer";
  composer = ShownWindow<ComposerWindow>();
  ASSERT_TRUE(composer);
  EXPECT_EQ(composer->findChild<QLineEdit*>("txtSubject")->text(), "Budget draft");
  EXPECT_EQ(composer->findChild<QLineEdit*>("txtTo")->text(), "boss@example.org");
  const QListWidget* attachments = composer->findChild<QListWidget*>("lstAttachments");
  ASSERT_EQ(attachments->count(), 1);
  EXPECT_EQ(attachments->item(0)->text(), "budget.xls");
  ASSERT_TRUE(composer->Send());
  // No unarchived row of the mail remains in the folder the query names.
  EXPECT_EQ(Sql("SELECT count(*) FROM qmMessages WHERE Subject = 'Budget draft' AND IsArchived = 0 AND FolderId = -3"),
            "0")
      << "gone from Drafts";

  CheckMail();
  const auto mail = Received("Budget draft");
  ASSERT_TRUE(mail);
  EXPECT_EQ(SentFile(*mail, "budget.xls"), bytes);
}

// The body holds a head title, an image from a local file, an image from a loopback port, a script
// link and an https link. The attachment's base64 is broken into 76-character lines.
QByteArray HtmlMail(const QByteArray& attachment) {
  QByteArray encoded = attachment.toBase64();
  QByteArray lines;
  for (qsizetype at = 0; at < encoded.size(); at += 76) lines += encoded.mid(at, 76) + "\r\n";
  return "From: Ann Baker <ann@example.org>\r\n"
         "To: desk@example.org\r\n"
         "Subject: Scanner logs\r\n"
         "Date: Mon, 2 Nov 2026 09:15:00 +0000\r\n"
         "MIME-Version: 1.0\r\n"
         "Content-Type: multipart/mixed; boundary=\"b1\"\r\n\r\n"
         "--b1\r\n"
         "Content-Type: text/html; charset=utf-8\r\n\r\n"
         "<html><head><title>Logs</title></head><body><p>The scanner <b>logs</b> are attached.</p>"
         "<img src=\"file:///etc/hostname\"><img src=\"http://127.0.0.1:9/track.png\">"
         "<a href=\"javascript:alert(1)\">run</a> <a href=\"https://example.org/help\">help</a></body></html>\r\n"
         "--b1\r\n"
         "Content-Type: application/octet-stream; name=\"scanner logs.bin\"\r\n"
         "Content-Disposition: attachment; filename=\"scanner logs.bin\"\r\n"
         "Content-Transfer-Encoding: base64\r\n\r\n" +
         lines + "--b1--\r\n";
}

TEST_F(MailWindowsTest, AFetchedHtmlMailShowsSafelyAndItsAttachmentDownloadsWholeOrNotAtAll) {
  // 1536 KiB plus 17 bytes gives 1,572,881 bytes, which is above 1 MiB.
  const QByteArray attachment = RandomBytes(1536 * 1024 + 17, 7);
  mailbox_->Deliver(HtmlMail(attachment).toStdString());
  CheckMail();
  const std::string id = Sql("SELECT Id FROM qmMessages WHERE Subject = 'Scanner logs'");
  ASSERT_FALSE(id.empty());

  QPointer<MessageWindow> window = MessageWindow::Open(desk_, std::stoi(id));
  ASSERT_TRUE(window);
  // A text/html part opens in the HTML view.
  EXPECT_TRUE(window->ShowsHtml());
  auto* body = window->findChild<SafeHtmlView*>("txtMessage");
  EXPECT_TRUE(body->toPlainText().contains("The scanner logs are attached.")) << body->toPlainText().toStdString();
  // For each outside image, the view's resource is a 1×1 image, never the picture at that address.
  for (const char* source : {"file:///etc/hostname", "http://127.0.0.1:9/track.png"})
    EXPECT_EQ(body->document()->resource(QTextDocument::ImageResource, QUrl(source)).value<QImage>().size(),
              QSize(1, 1))
        << source << " was not loaded";
  // A received mail shows From but not To, and offers Reply but not Resend.
  EXPECT_TRUE(window->findChild<QLineEdit*>("txtFrom")->isVisibleTo(window)) << "received: From shows";
  EXPECT_FALSE(window->findChild<QLineEdit*>("txtTo")->isVisibleTo(window));
  EXPECT_TRUE(window->findChild<QAction*>("actReply")->isVisible());
  EXPECT_FALSE(window->findChild<QAction*>("actResend")->isVisible());
  {
    ModalAnswers answers;
    // The script link brings a box that only informs, answered with OK. The https link asks first,
    // and the "no" means nothing opens.
    answers.ThenOk().ThenAnswer(false);
    body->FollowLink(QUrl("javascript:alert(1)"));
    body->FollowLink(QUrl("https://example.org/help"));
    EXPECT_EQ(answers.Said(), (QStringList{"This link cannot be opened from here:\njavascript:alert(1)",
                                           "Open this link?\nhttps://example.org/help"}));
  }

  const std::vector<std::string> files = window->AttachmentFiles(false);
  ASSERT_EQ(files.size(), 1u);
  const QString folder = QString::fromStdString(client_.Folder());
  QPointer<DownloadWindow> download =
      DownloadWindow::Download(desk_, files, folder + "saved.bin", std::chrono::milliseconds{0});
  // Every value the bar takes is recorded, so both the final 100 and the values in between can be
  // checked.
  std::vector<int> progress;
  QObject::connect(download->findChild<QProgressBar*>("pbProgress"), &QProgressBar::valueChanged,
                   [&](int value) { progress.push_back(value); });
  // Waiting ends when the window has gone or reports that it finished.
  ASSERT_TRUE(WaitFor([&] { return !download || download->Finished(); }));
  ASSERT_TRUE(download);
  EXPECT_FALSE(download->Failed());
  EXPECT_EQ(ReadAll(folder + "saved.bin"), attachment) << "byte for byte";
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), 100);
  // At least one value strictly between 0 and 100 proves the bar moved while chunks arrived.
  EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](int value) { return value > 0 && value < 100; }))
      << "progress shown while the chunks came";
  download->close();

  // The second download cancels itself at the first progress above zero. The connection is tied to
  // the download window, so the lambda goes when the window does.
  download = DownloadWindow::Download(desk_, files, folder + "cancelled.bin", std::chrono::milliseconds{0});
  QObject::connect(download->findChild<QProgressBar*>("pbProgress"), &QProgressBar::valueChanged,
                   download.data(), [window = download.data()](int value) {
                     if (value > 0) window->Cancel();
                   });
  // The cancelled window closes and frees itself, so its QPointer becomes null.
  ASSERT_TRUE(WaitFor([&] { return !download; })) << "cancelled, closed and freed";
  EXPECT_FALSE(QFile::exists(folder + "cancelled.bin"));
  // Neither the target file nor any leftover ".part-" file remains beside it.
  EXPECT_EQ(PartialFiles(folder), QStringList{}) << "no partial file left";

  const QString several = folder + "several/";
  ASSERT_TRUE(QDir().mkpath(several));
  ModalAnswers answers;
  answers.ThenOk();
  // The first name is not on the server. The box names it without its stored prefix, so
  // "1_0_gone.bin" is shown as "gone.bin". The second file is still saved into the folder under
  // its own name.
  download = DownloadWindow::Download(desk_, {"1_0_gone.bin", files.front()}, several, std::chrono::milliseconds{0});
  ASSERT_TRUE(WaitFor([&] { return !download || download->Finished(); }));
  EXPECT_EQ(answers.Said(), QStringList{"gone.bin no longer exists on your server"});
  EXPECT_EQ(ReadAll(several + "scanner logs.bin"), attachment) << "the run goes on after a missing file";
}

TEST_F(MailWindowsTest, AnArticleWrittenFromAReplyToAnHtmlMailHoldsOnlyItsSafeForm) {
  MessageSeed seed;
  // The insert's RETURNING gives the id of the new call, which the seed uses as its call number.
  seed.call_number = QString::fromStdString(Sql(
      "INSERT INTO qmHelpcalls (DateOpened, Subject, Status, Priority) VALUES (LOCALTIMESTAMP, 'Scanner', 0, 3) "
      "RETURNING Id"));
  seed.to = "ann@example.org";
  seed.subject = "Scanner stops";
  seed.quote_header = "Ann wrote:";
  // The hostile body carries a script, an error handler, a script link, a local-file image and an
  // image given as an absolute local path.
  seed.body = "<html><body><p>It stops.</p><script>steal()</script><img src=\"http://x.org/x.png\" onerror=\"steal()\">"
              "<a href=\"javascript:steal()\">run</a><img src=\"file:///etc/hostname\"><img src=\"/home/ann/x.png\">"
              "</body></html>";
  QPointer<ComposerWindow> composer = ComposerWindow::ComposeResponse(desk_, seed);
  // With Write Article checked, a successful Send opens an article window.
  composer->findChild<QCheckBox*>("chkWriteArticle")->setChecked(true);
  ASSERT_TRUE(composer->Send());
  ArticleWindow* article = nullptr;
  // The last visible ArticleWindow among the top-level windows is taken.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* found = qobject_cast<ArticleWindow*>(window); found != nullptr && found->isVisible()) article = found;
  ASSERT_NE(article, nullptr) << "Write Article opened the article";
  for (const QString& html : {article->QuestionHtml(), article->ArticleHtml()}) {
    EXPECT_TRUE(html.contains("It stops.")) << html.toStdString();
    for (const char* hostile : {"script", "onerror", "javascript:", "file:", "/home/"})
      EXPECT_FALSE(html.contains(hostile)) << hostile << " in " << html.toStdString();
  }
  // The expected result: the script and the onerror attribute are gone, the script link keeps only
  // its text, the local images lose their src, and the remote image keeps its src.
  const char* safe_question = "<body><p>It stops.</p><img src=\"http://x.org/x.png\"><a>run</a><img><img></body>";
  EXPECT_EQ(article->QuestionHtml(), safe_question);
  article->SaveAndCloseAction()->trigger();
  FreeClosedWindows();
  // The saved question in the table matches the window's safe form exactly.
  EXPECT_EQ(Sql("SELECT Question FROM qmArticles WHERE Subject LIKE '%Scanner stops'"), safe_question);
}

// A reply quotes the mail's date as the message window shows dates, and its pictures that the mail
// carries within itself show in the composer as they do in the message window.
TEST_F(MailWindowsTest, AReplyQuotesTheDateAsShownAndShowsTheMailsOwnPictures) {
  // A 12×7 red picture is embedded in the mail as a data address, so nothing outside the mail is
  // needed to show it.
  QImage picture(12, 7, QImage::Format_RGB32);
  picture.fill(Qt::red);
  const QString embedded = DataAddressOf(picture);
  // The message is inserted directly, owned by the Admin profile, with an HTML body that holds the
  // embedded image.
  const std::string id = Sql(
      "INSERT INTO qmMessages (OwnerId, FolderId, DateSent, DateReceived, Sender, Recipients, Subject, ContentType, "
      "Body, Status, Priority) SELECT ProfileId, -1, '2026-12-15 06:56', '2026-12-15 06:56', 'ann@example.org', "
      "'desk@example.org', 'Plan attached', 'text/html', '<html><body><p>The plan:</p><img src=\"" +
      embedded.toStdString() + "\"></body></html>', 1, 2 FROM qmUserConfigs WHERE UserName = 'Admin' RETURNING Id");
  QPointer<MessageWindow> window = MessageWindow::Open(desk_, std::stoi(id));
  ASSERT_TRUE(window);
  // The date is read exactly as the message window formats it.
  const QString shown = window->findChild<QLineEdit*>("txtSent")->text();
  ASSERT_FALSE(shown.isEmpty());
  window->findChild<QAction*>("actReply")->trigger();
  QPointer<ComposerWindow> composer = ShownWindow<ComposerWindow>();
  ASSERT_TRUE(composer);
  const QString quoted = composer->Body()->toPlainText();
  EXPECT_TRUE(quoted.contains("Sent: " + shown)) << quoted.toStdString();
  // Grabbing the viewport lays out and paints the body, so the document's image resource is filled
  // before it is read.
  composer->Body()->viewport()->grab();  // laid out and painted
  EXPECT_EQ(composer->Body()->document()->resource(QTextDocument::ImageResource, QUrl(embedded)).value<QImage>().size(),
            QSize(12, 7));
  // The body is marked unmodified and To and Subject are cleared before closing, and no modal
  // answer is queued here.
  composer->Body()->document()->setModified(false);
  composer->findChild<QLineEdit*>("txtTo")->clear();
  composer->findChild<QLineEdit*>("txtSubject")->clear();
  composer->close();
  FreeClosedWindows();
}

TEST_F(MailWindowsTest, CaseClosedNeedsACallAndARefusedReassignmentKeepsTheCall) {
  // Inserts an open call and returns its id as text.
  const auto call = [](const char* subject) {
    return Sql(std::string("INSERT INTO qmHelpcalls (DateOpened, Subject, Status, Priority) VALUES (LOCALTIMESTAMP, '") +
               subject + "', 0, 3) RETURNING Id");
  };
  const std::string first = call("Keyboard");
  const std::string second = call("Mouse");
  // The call id is pasted into the SQL as given, so "NULL" stores a message that belongs to no
  // call.
  const auto message = [](const std::string& helpcall, const char* subject) {
    return Sql("INSERT INTO qmMessages (OwnerId, FolderId, HelpcallId, DateSent, DateReceived, Sender, Recipients, "
               "Subject, Status, Priority, Body, ContentType) VALUES (1, -1, " + helpcall +
               ", LOCALTIMESTAMP, LOCALTIMESTAMP, 'ann@example.org', 'desk@example.org', '" + subject +
               "', 1, 2, 'plain words', 'text/plain') RETURNING Id");
  };
  QPointer<MessageWindow> loose = MessageWindow::Open(desk_, std::stoi(message("NULL", "No call")));
  ASSERT_TRUE(loose);
  // With no call, Case Closed is disabled, and a text/plain body does not show as HTML.
  EXPECT_FALSE(loose->findChild<QAction*>("actCaseClosed")->isEnabled());
  EXPECT_FALSE(loose->ShowsHtml());
  loose->close();

  const std::string id = message(first, "With call");
  QPointer<MessageWindow> window = MessageWindow::Open(desk_, std::stoi(id));
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->findChild<QAction*>("actCaseClosed")->isEnabled());
  const std::string token = client_.access.Token();
  // Under the denied token the server refuses the move.
  UseSession(DeniedToken());
  {
    ModalAnswers answers;
    // "Yes" confirms the reassignment, and OK closes the error box that follows; that second box
    // is the one saying "Access denied.".
    answers.ThenAnswer(true).ThenOk();
    window->ReassignCall(std::stoi(second));
    EXPECT_EQ(answers.Said().value(1), "Access denied.");
  }
  UseSession(token);
  // After the refusal, the call stays in the window, in the lookup box and in the table.
  EXPECT_EQ(window->CallNumber(), std::stoi(first));
  EXPECT_EQ(window->findChild<LookupBox*>("cboHelpcall")->Key(), std::stoi(first));
  EXPECT_EQ(Sql("SELECT HelpcallId FROM qmMessages WHERE Id = " + id), first);

  // With the assistant suppressed, no question is asked and the move goes straight to the server.
  client_.settings.WriteBool("Suppress Reassign Callnumber Assistant", true);
  window->ReassignCall(std::stoi(second));
  EXPECT_EQ(Sql("SELECT HelpcallId FROM qmMessages WHERE Id = " + id), second);
  EXPECT_EQ(window->CallNumber(), std::stoi(second));
}

TEST_F(MailWindowsTest, TheMailAndTheArticleWrittenFromItAreStandardHtmlThatReadsBackTheSame) {
  MessageSeed seed;
  seed.call_number = QString::fromStdString(
      Sql("INSERT INTO qmHelpcalls (DateOpened, Subject, Status, Priority) VALUES (LOCALTIMESTAMP, 'Toner', 0, 3) "
          "RETURNING Id"));
  seed.to = "bob@example.org";
  seed.subject = "Toner order";
  seed.quote_header = "Bob wrote:";
  seed.body = "<p>Which toner?</p>";
  QPointer<ComposerWindow> composer = ComposerWindow::ComposeResponse(desk_, seed);
  // A cursor made on the document starts at its beginning.
  QTextCursor cursor(composer->Body()->document());
  // The two blanks in a row are checked later to survive the HTML round trip.
  cursor.insertText("Order  these:");
  QTextListFormat list;
  list.setStyle(QTextListFormat::ListDisc);
  list.setIndent(2);
  cursor.insertList(list);
  cursor.insertText("black");
  QTextBlockFormat indented;
  indented.setIndent(1);
  cursor.insertBlock(indented);
  cursor.insertText("Thanks");
  composer->findChild<QCheckBox*>("chkWriteArticle")->setChecked(true);
  ASSERT_TRUE(composer->Send());
  ArticleWindow* article = nullptr;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* found = qobject_cast<ArticleWindow*>(window); found != nullptr && found->isVisible()) article = found;
  ASSERT_NE(article, nullptr);

  const QString mail = QString::fromStdString(Sql("SELECT Body FROM qmMessages WHERE Subject LIKE '%Toner order%'"));
  // Both the stored mail body and the article are checked for Qt-specific markup. Each is then
  // read back into a fresh document to compare blanks and indents.
  for (const QString& html : {mail, article->ArticleHtml()}) {
    for (const char* qt : {"-qt-", "qrichtext", "<meta", "<style"})
      EXPECT_FALSE(html.contains(qt)) << qt << " in " << html.toStdString();
    QTextDocument read;
    read.setHtml(html);
    // The total indent is the block's left margin, plus its indent level times the indent width,
    // plus the list's indent level times that width when the block is in a list.
    const auto indent = [&](const QString& text) {
      const QTextBlock block = read.find(text).block();
      const QTextList* items = block.textList();
      return block.blockFormat().leftMargin() + block.blockFormat().indent() * read.indentWidth() +
             (items != nullptr ? items->format().indent() * read.indentWidth() : 0);
    };
    EXPECT_TRUE(read.toPlainText().contains("Order  these:")) << "blanks kept: " << html.toStdString();
    // "black" sits in the list of indent 2, so it is indented by two indent widths.
    EXPECT_EQ(indent("black"), 2 * read.indentWidth()) << html.toStdString();
    ASSERT_NE(read.find("black").block().textList(), nullptr);
    // "Thanks" was inserted with indent 1, so it is indented by one indent width.
    EXPECT_EQ(indent("Thanks"), read.indentWidth()) << html.toStdString();
  }
}

TEST_F(MailWindowsTest, TheComposerSaysThatSentMailIsQueuedAndWhenItLeaves) {
  // With mail checks off, the note mentions only Check Mail. With them on, it gives the interval.
  // When the settings cannot be read, it gives a general wording.
  const struct {
    bool check_mail;
    bool refused;  // the server does not answer the settings
    const char* note;
  } kCases[] = {
      {false, false, "Sent mail is queued on the server; it leaves when Check Mail runs."},
      {true, false,
       "Sent mail is queued on the server; it leaves at the next mail check (every 15 min) or when Check Mail runs."},
      {true, true,
       "Sent mail is queued on the server; it leaves at the server's next mail check, if that is on, or when Check "
       "Mail runs."},
  };
  // The interval of 15 is the value the note shows as "every 15 min".
  SetServerSetting(setting::kCheckMailInterval, 15);
  for (const auto& given : kCases) {
    SetServerSetting(setting::kCheckMail, given.check_mail);
    // Under the denied token the composer cannot read the server's settings, which is the third
    // case.
    if (given.refused) UseSession(DeniedToken());
    ModalAnswers answers;
    QPointer<ComposerWindow> composer = ComposerWindow::NewMessage(desk_, {}, {});
    const auto* note = composer->findChild<QLabel*>("lblQueueNote");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text().toStdString(), given.note);
    EXPECT_TRUE(note->isVisible());
    // The note has to wrap rather than push the window wider than 760 pixels.
    EXPECT_LE(composer->minimumSizeHint().width(), 760) << "the note does not widen the window";
    EXPECT_TRUE(answers.Said().isEmpty()) << "a hint only: no box";
    composer->close();
  }
  SetServerSetting(setting::kCheckMail, false);  // the other cases send the queue themselves
}

// One selected attachment is saved through a file dialog, several into a folder, and the composer
// attaches through a file dialog; each is Qt's own when the user chose "Old Style Dialogs", the
// desktop's otherwise. Cancelling saves and attaches nothing.
TEST_F(MailWindowsTest, TheSaveDialogsOfAttachmentsFollowOldStyleDialogs) {
  const std::string id = Sql(
      "INSERT INTO qmMessages (OwnerId, FolderId, DateSent, DateReceived, Sender, Recipients, Subject, Status, "
      "Priority, Body, ContentType) VALUES (1, -1, LOCALTIMESTAMP, LOCALTIMESTAMP, 'ann@example.org', "
      "'desk@example.org', 'Two files', 1, 2, 'see both', 'text/plain') RETURNING Id");
  // Two stored attachment rows are added to the message, their file paths carrying a prefix before
  // the shown names.
  Sql("INSERT INTO qmAttachments (ItemId, ItemType, FilePath) VALUES (" + id + ", 'qmMessages', '1_0_a.txt'), (" + id +
      ", 'qmMessages', '1_1_b.txt') RETURNING Id");
  QPointer<MessageWindow> window = MessageWindow::Open(desk_, std::stoi(id));
  ASSERT_TRUE(window);
  QListWidget* attachments = window->findChild<QListWidget*>("lstAttachments");
  ASSERT_EQ(attachments->count(), 2);
  for (const bool old_style : {false, true}) {
    client_.settings.WriteBool("Old Style Dialogs", old_style);
    QStringList seen;
    ModalAnswers answers;
    // Records whether each modal is a file or folder dialog and whether it is Qt's own, then
    // rejects it, which cancels the save or the attach.
    const auto look = [&seen](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      if (dialog == nullptr) {
        seen << "not a file dialog";
        modal->close();
        return;
      }
      seen << QString(dialog->fileMode() == QFileDialog::Directory ? "folder" : "file") +
                  (dialog->testOption(QFileDialog::DontUseNativeDialog) ? " old style" : " desktop");
      dialog->reject();
    };
    // Three dialogs are expected in order: saving one selected file asks for a file, saving all of
    // them asks for a folder, and the composer's Attach asks for a file.
    answers.Then(look).Then(look).Then(look);
    attachments->clearSelection();
    attachments->item(0)->setSelected(true);
    window->SaveAttachments();
    attachments->selectAll();
    window->SaveAttachments();
    QPointer<ComposerWindow> composer = ComposerWindow::NewMessage(desk_, QString(), QString());
    composer->findChild<QAction*>("actAttach")->trigger();
    composer->close();
    const QString style = old_style ? " old style" : " desktop";
    EXPECT_EQ(seen, (QStringList{"file" + style, "folder" + style, "file" + style})) << seen.join(", ").toStdString();
  }
  // Every dialog was cancelled, so no download window opened.
  EXPECT_EQ(ShownWindow<DownloadWindow>(), nullptr) << "cancelled: nothing downloads";
}

}  // namespace
}  // namespace vex::client::testing
