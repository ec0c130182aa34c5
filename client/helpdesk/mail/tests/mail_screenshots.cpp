/*
 * Builds the mail screenshots against a served server. A sample HTML mail with two attachments
 * goes into a loopback POP3 mailbox and is fetched by the server. It is then shown in the message
 * window, answered and forwarded in the composer, its address picker is shown, and its log
 * attachment is downloaded; the message window is taken again in French. A last scene makes the
 * server refuse one technician's large requests and captures the composer's refusal box in English
 * and French. All scenes share the session's logged-on desk, and the language and session token
 * are set back after each change.
 */
#include "client/helpdesk/mail/tests/mail_screenshots.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <random>

#include "client/helpdesk/mail/address_picker.h"
#include "client/helpdesk/mail/composer_window.h"
#include "client/helpdesk/mail/download_window.h"
#include "client/helpdesk/mail/mail_windows.h"
#include "client/helpdesk/mail/message_window.h"
#include "client/shell/windows/language.h"
#include "client/shell/windows/tests/modal_answers.h"
#include "client/shell/windows/tests/shown_window.h"
#include "pop3_mailbox.h"
#include "server/service/core/service_settings.h"
#include "server/service/tests/support/paused_user.h"
#include "server/service/tests/support/service_conversation.h"
#include "vex/lib/paths.h"

namespace vex::client::testing {
namespace {

// A customer's HTML mail with a log file attached, the way a mail program writes it.
std::string SampleMail() {
  QByteArray log;
  for (int line = 0; line < 40000; ++line)
    log += QString("2026-12-14 08:%1:%2 scan job %3 failed: feeder jam\n")
               .arg(line / 60 % 60, 2, 10, QChar('0'))
               .arg(line % 60, 2, 10, QChar('0'))
               .arg(line)
               .toUtf8();
  QByteArray lines;
  const QByteArray encoded = log.toBase64();
  // The base64 text is broken into lines of 76 characters, each ending with CRLF, the way mail
  // programs write encoded parts.
  for (qsizetype at = 0; at < encoded.size(); at += 76) lines += encoded.mid(at, 76) + "\r\n";
  // The first attachment is plain text with no transfer encoding, and the second is the base64
  // log. The download scene later takes the last stored file and saves it as scanner.log.
  return ("From: Ann Baker <ann.baker@northwind.example.org>\r\n"
          "To: Northwind IT Help Desk <helpdesk@northwind.example.org>\r\n"
          "Subject: Scanner on the 2nd floor keeps jamming\r\n"
          "Date: Mon, 14 Dec 2026 09:15:00 +0000\r\n"
          "MIME-Version: 1.0\r\n"
          "Content-Type: multipart/mixed; boundary=\"b1\"\r\n\r\n"
          "--b1\r\n"
          "Content-Type: text/html; charset=utf-8\r\n\r\n"
          "<html><body><p>Hello,</p><p>the scanner next to the kitchen on the <b>2nd floor</b> jams on every "
          "job since Friday. What I tried:</p><ul><li>cleaned the feeder rollers</li><li>switched it off and on "
          "again</li></ul><p>The scanner's log is attached. Could someone have a look today?</p>"
          "<p>Thanks,<br>Ann Baker<br><i>Accounts, Northwind Traders</i></p></body></html>\r\n"
          "--b1\r\n"
          "Content-Type: text/plain; name=\"feeder settings.txt\"\r\n"
          "Content-Disposition: attachment; filename=\"feeder settings.txt\"\r\n\r\n"
          "Feeder: automatic\r\nPaper: A4, 80 g\r\nDouble feed detection: on\r\n"
          "--b1\r\n"
          "Content-Type: text/plain; name=\"scanner.log\"\r\n"
          "Content-Disposition: attachment; filename=\"scanner.log\"\r\n"
          "Content-Transfer-Encoding: base64\r\n\r\n" +
          lines + "--b1--\r\n")
      .toStdString();
}

// The mail fetched by the server from a private POP3 mailbox; its message id.
std::int32_t FetchSampleMail(ScreenshotSession& session, Desk& desk) {
  // The mailbox lives only for this call, so the server's mail check below must fetch the mail
  // before the mailbox is destroyed.
  mail::testing::Pop3Mailbox mailbox;
  mailbox.Deliver(SampleMail());
  ServedServer& server = session.Server();
  // The server settings are read whole, only the POP fields are changed, and the whole set is
  // written back, so every other setting keeps its value.
  std::unique_ptr<contract::TSystemSettings> settings;
  server.Service().GetSystemSettings(server.AdminToken(), settings);
  settings->POPServer = "127.0.0.1";
  settings->POPPort = mailbox.Port();
  settings->POPUserName = mailbox.User();
  settings->POPPassword = mail::testing::Pop3Mailbox::kPassword;
  server.Service().SetSystemSettings(server.AdminToken(), settings.get());
  // The check runs under the client's own session. Any result other than OK stops the screenshots,
  // because no scene can go on without the mail.
  if (desk.access.Service().CheckMail(desk.access.Token()) != contract::TResultCode::VEX_RESULT_OK)
    throw std::runtime_error("the sample mail was not fetched");
  // The contacts are inserted after the fetch so the address picker has names to list; the last
  // one is not a customer.
  session.Sql(
      "INSERT INTO qmContacts (FileAs, Organization, Email, IsCustomer) VALUES "
      "('Carl Dunn', 'Northwind Traders', 'carl.dunn@northwind.example.org', 1), "
      "('Eve Fox', 'Northwind Traders', 'eve.fox@northwind.example.org', 1), "
      "('Facilities', 'Northwind Traders', 'facilities@northwind.example.org', 0)");
  // The subject prefix picks out the stored mail. stoi throws when the query returns nothing,
  // which also ends the run.
  return std::stoi(session.Sql("SELECT Id FROM qmMessages WHERE Subject LIKE 'Scanner on the 2nd floor%'"));
}

void MessageScenes(ScreenshotSession& session, Desk& desk, std::int32_t message, const QString& suffix,
                   bool all) {
  // A QPointer is used because the window can delete itself. Open returns null for a draft or a
  // refused message.
  QPointer<MessageWindow> window = MessageWindow::Open(desk, message);
  if (window == nullptr) throw std::runtime_error("the sample mail did not open");
  session.Save(*window, "message-details" + suffix);
  // The stored file names are read now, because the download scene at the end needs them after
  // this window has closed.
  const std::vector<std::string> attachments = window->AttachmentFiles(false);
  if (!all) {
    window->close();
    return;
  }
  window->show();
  // Reply closes this window. That is why the composer is found among the shown windows, and why
  // the message window is opened again for the forward.
  window->findChild<QAction*>("actReply")->trigger();  // the reply takes the message window's place
  ComposerWindow* composer = ShownWindow<ComposerWindow>();
  if (composer == nullptr) throw std::runtime_error("the reply did not open");
  // The text goes in at the body's current cursor, so the picture shows an answer being written.
  composer->Body()->textCursor().insertText("Hello Ann,\n\nwe will replace the feeder rollers this afternoon.\n");
  session.Save(*composer, "message-compose" + suffix);
  // The picker starts from the reply's To text.
  AddressPicker picker(desk, composer->findChild<QLineEdit*>("txtTo")->text());
  session.Save(picker, "address-picker" + suffix);
  // ThenAnswer queues a "no" for the next modal box, which is the composer's question on closing
  // about keeping a draft.
  ModalAnswers answers;
  answers.ThenAnswer(false);  // the reply is not kept as a draft
  composer->close();

  // The forward goes on with the mail's two files.
  window = MessageWindow::Open(desk, message);
  if (window == nullptr) throw std::runtime_error("the sample mail did not open again");
  window->show();
  window->findChild<QAction*>("actForward")->trigger();
  composer = ShownWindow<ComposerWindow>();
  if (composer == nullptr) throw std::runtime_error("the forward did not open");
  composer->findChild<QLineEdit*>("txtTo")->setText("Facilities <facilities@northwind.example.org>");
  composer->Body()->textCursor().insertText("Could you check the scanner's feeder today? Ann's log is attached.\n");
  session.Save(*composer, "forward-with-attachments");
  // The second close asks again, so a second "no" is queued.
  answers.ThenAnswer(false);
  composer->close();
  // Forward also closes the message window, so the pointer may already be null.
  if (window) window->close();

  // The temporary folder and the download target inside it are removed when the function returns.
  QTemporaryDir folder;
  QPointer<DownloadWindow> download =
      DownloadWindow::Download(desk, {attachments.back()}, folder.filePath("scanner.log"));
  session.Save(*download, "attachment-download" + suffix);
  // The download may have finished and freed its window by the time it is captured, hence the
  // check before cancelling.
  if (download) download->Cancel();
}

// The message a technician reads when the server refuses his large requests for a while, one of
// his having come too slowly lately: the composer's Send of a mail with an attachment, in English
// and in French.
void UploadRefusedScenes(ScreenshotSession& session, Desk& desk) {
  ServedServer& server = session.Server();
  // The initial password is written into the server's settings file so the technician created next
  // has a password known to the test.
  setting::WriteSetting(SettingsFile(lib::WithTrailingSlash(server.Folder().Path()) + "settings.ini"),
                        service::kInitialPassword, service::testing::kInitialPasswordForTests);
  service::testing::CreateUser(server.Service(), server.AdminToken(), "field.tech",
                               {contract::TModuleCode::modHelpDesk});
  std::unique_ptr<contract::TUser> user;
  // A web-session logon yields the technician's authentication code, which both the pause and the
  // client need.
  if (server.Service().Logon(contract::TSessionType::stWeb, "field.tech", service::testing::kInitialPasswordForTests, 0,
                             user) != contract::TResultCode::VEX_RESULT_OK)
    throw std::runtime_error("the technician's logon was refused");
  // The server at that port now refuses this session's large requests.
  service::testing::PauseLargeRequests(server.Program().Port(), user->AuthenticationCode);
  ClientDesk& client = session.Client();
  // The administrator's token is kept so it can be written back once the scene ends.
  const std::string admin_token = client.access.Token();
  const QString token_setting = client.access.ServerSetting("AuthenticationCode");
  // With the technician's code in the client's setting, the composer's Send goes out under his
  // session.
  client.settings.WriteString(token_setting, QString::fromStdString(user->AuthenticationCode));

  // A scan compresses little: the request stays large.
  QByteArray scanned(300 * 1024, '\0');
  std::mt19937 noise(11);
  for (char& byte : scanned) byte = static_cast<char>(noise());
  QTemporaryDir folder;
  QFile scan(folder.filePath("delivery note.pdf"));
  if (!scan.open(QIODevice::WriteOnly) || scan.write(scanned) != scanned.size())
    throw std::runtime_error("the sample attachment was not written");
  scan.close();
  QPointer<ComposerWindow> composer =
      ComposerWindow::NewMessage(desk, {}, "Ann Baker <ann.baker@northwind.example.org>");
  composer->findChild<QLineEdit*>("txtSubject")->setText("Signed delivery note");
  composer->Attach(scan.fileName());
  composer->show();
  // For each language, posted events are delivered so the windows retranslate. The modal handler
  // captures the refusal box and closes it, and Send must report failure.
  for (const auto& [language, suffix] : {std::pair{kEnglish, ""}, std::pair{kFrench, "-fr"}}) {
    SetLanguage(client.settings, language);
    QApplication::sendPostedEvents();
    ModalAnswers answers;
    answers.Then([&](QWidget* box) {
      session.Save(*box, QString("upload-refused") + suffix);
      box->close();
    });
    // A successful Send means the server took the request, so no refusal box could be captured.
    if (composer->Send()) throw std::runtime_error("the server took the technician's large request");
  }
  // English and the administrator's token are set back so later scenes and teardown run as before.
  SetLanguage(client.settings, kEnglish);
  client.settings.WriteString(token_setting, QString::fromStdString(admin_token));
  ModalAnswers answers;
  answers.ThenAnswer(false);  // not kept as a draft
  // The unsent mail is still in the composer, so closing asks about a draft; the queued "no"
  // answers it.
  composer->close();
}

}  // namespace

void MailScreenshots(ScreenshotSession& session) {
  Desk& desk = session.LoggedOnDesk();
  // The mail windows are registered with the desk before any of them is opened.
  RegisterMailWindows(desk);
  const std::int32_t message = FetchSampleMail(session, desk);
  // The English run takes every scene; the French run takes only the message window.
  MessageScenes(session, desk, message, "", true);
  SetLanguage(session.Client().settings, kFrench);
  MessageScenes(session, desk, message, "-fr", false);
  SetLanguage(session.Client().settings, kEnglish);
  UploadRefusedScenes(session, desk);
  // Deferred deletes are delivered so the windows closed above are freed before the session ends.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace vex::client::testing
