// What every record window does, seen on the family's windows: an item the server cannot give
// opens no window and is told in a sentence, a save the server never got is told in a sentence
// and keeps the edits, the toolbar shows one separator between the groups of shown commands, and
// printing without a printer offers the preview or a PDF file.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QStatusBar>
#include <QTextDocument>
#include <QToolBar>

#include "client/helpdesk/admin/group_window.h"
#include "client/helpdesk/admin/profile_window.h"
#include "client/helpdesk/admin/tests/admin_desk.h"
#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/help_topics.h"
#include "client/shell/windows/language.h"
#include "client/shell/windows/tests/modal_answers.h"

namespace vex::client::testing {
namespace {

// A function-local static list, so the lines KeepLogLine adds survive between calls. The test
// clears it before the save it watches.
QStringList& Logged() {
  static QStringList lines;
  return lines;
}

// A Qt message handler that keeps each message as "category: text". It drops the message type and
// does not pass the message on to the handler it replaced.
void KeepLogLine(QtMsgType, const QMessageLogContext& context, const QString& text) {
  Logged() << QString("%1: %2").arg(context.category, text);
}

TEST(RecordWindow, AnItemTheServerCannotGiveOpensNoWindowAndIsToldInASentence) {
  AdminDesk admin;
  // An Id 1000 above the largest group Id, or 1000 when the table is empty, so no group has it.
  // With a largest Id of 42, this asks for 1042.
  const std::int32_t missing = std::stoi(Sql("SELECT COALESCE(MAX(Id), 0) + 1000 FROM qmGroups"));
  ModalAnswers answers;
  answers.ThenOk();
  // GroupWindow::Open returns null for the missing item, so the lambda yields false.
  // RunShowingErrors passes any error to the prompts, where ModalAnswers answers it.
  EXPECT_FALSE(RunShowingErrors(admin.prompts, [&] { return GroupWindow::Open(admin.desk, missing) != nullptr; }));
  EXPECT_EQ(answers.Said(), QStringList{"The server holds no item " + QString::number(missing)});
  EXPECT_EQ(ShownWindow<GroupWindow>(), nullptr);

  // A real group opened right after shows the failed opening left nothing behind that blocks the
  // next one.
  const std::int32_t group = NewGroup("Opened team");
  QPointer<GroupWindow> window = GroupWindow::Open(admin.desk, group);
  ASSERT_TRUE(window) << "the next item opens as ever";
  EXPECT_EQ(window->windowTitle(), "Opened team");
  window->close();
  FreeClosedWindows();
}

TEST(RecordWindow, AFailedSaveIsToldInASentenceKeepsTheEditsAndClearsTheStatusBar) {
  AdminDesk admin;
  const std::int32_t group = NewGroup("Unreached team");
  QPointer<GroupWindow> window = GroupWindow::Open(admin.desk, group);
  ASSERT_TRUE(window);
  Type(window, "txtGroupName", "Road team");
  admin.client.access.SetServer("http://127.0.0.1:1");  // nobody listens there
  Logged().clear();
  // The previous handler is kept so it can be restored. Between these two calls, every Qt message
  // goes into Logged().
  const QtMessageHandler previous = qInstallMessageHandler(KeepLogLine);
  {
    ModalAnswers answers;
    answers.ThenOk();
    window->SaveAndCloseAction()->trigger();
    EXPECT_EQ(answers.Said(), QStringList{"The server cannot be reached. Check that it is running and that this "
                                          "computer is connected to the network, then try again."});
  }
  // Restored before the assertions, so a failing ASSERT below cannot leave the test's handler
  // installed.
  qInstallMessageHandler(previous);
  ASSERT_TRUE(window) << "the window stays with its edits";
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->HasChanges());
  // The status bar is empty after the failure, with no message left from the save attempt.
  EXPECT_EQ(window->statusBar()->currentMessage(), "");
  // Exactly one matching log line for the failed request. On a mismatch, the whole log is printed.
  EXPECT_EQ(Logged().filter("vex.client: HTTP request to http://127.0.0.1:1/VexServer.dll/BIN failed").size(), 1)
      << Logged().join('\n').toStdString();

  // Pointed back at the shared server, the same window saves the edits it kept.
  admin.client.access.SetServer(SharedServer().Address());
  window->SaveAndCloseAction()->trigger();
  FreeClosedWindows();
  EXPECT_FALSE(window);
  EXPECT_EQ(Sql("SELECT GroupName FROM qmGroups WHERE Id = " + std::to_string(group)), "Road team")
      << "the kept edits are saved once the server answers";
}

TEST(RecordWindow, TheToolbarShowsOneSeparatorBetweenGroupsOfShownCommands) {
  AdminDesk admin;
  QPointer<GroupWindow> group = GroupWindow::Open(admin.desk, NewGroup("Toolbar team"));
  ASSERT_TRUE(group);
  // ShownToolbar lists the visible actions by object name, with "|" for each separator shown.
  EXPECT_EQ(ShownToolbar(*group), (QStringList{"actSaveAndClose", "actSaveAndNew", "actAbortAndClose", "|", "actPrint",
                                               "actPreview", "|", "actDelete", "|", "actHelp"}));
  group->close();
  admin.desk.openers.Open("profile", 0);
  QPointer<ProfileWindow> profile = ShownWindow<ProfileWindow>();
  ASSERT_TRUE(profile);
  // In the profile window, Save and New and Delete are hidden and Reset Password has its own
  // group. No two "|" stand together and none starts or ends the list.
  EXPECT_EQ(ShownToolbar(*profile), (QStringList{"actSaveAndClose", "actAbortAndClose", "|", "actPrint", "actPreview",
                                                 "|", "actResetPassword", "|", "actHelp"}))
      << "the hidden Delete and Save and New leave no separator of their own";
  profile->close();
  FreeClosedWindows();
}

// The help page names the keys a record window's commands have, in each language: the command's
// own text with its key.
TEST(RecordWindow, TheHelpNamesTheKeysOfItsCommands) {
  AdminDesk admin;
  QPointer<GroupWindow> window = GroupWindow::Open(admin.desk, NewGroup("Helped team"));
  ASSERT_TRUE(window);
  // Each language in turn: the same two commands must be named in both help pages.
  for (const Language language : {kEnglish, kFrench}) {
    SetLanguage(admin.client.settings, language);
    // Delivers the posted events of the language change, so the actions and the help page take the
    // new language before they are read.
    QCoreApplication::sendPostedEvents();
    // HelpTopicPage gives a "qrc:" URL. Replacing "qrc:" with ":" turns it into a resource path
    // that QFile can open.
    QFile page(HelpTopicPage(admin.client.access, "InterfaceOverview").replace("qrc:", ":"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << page.fileName().toStdString();
    QTextDocument help;
    help.setHtml(QString::fromUtf8(page.readAll()));
    // Collapsing whitespace keeps a line break in the HTML from splitting the phrase searched for.
    const QString said = help.toPlainText().simplified();
    for (const char* command : {"actSaveAndClose", "actAbortAndClose"}) {
      const QAction* action = window->findChild<QAction*>(command);
      // The expected phrase is the action's text without its '&' mnemonic marker, then its
      // shortcut in native text inside brackets.
      const QString named =
          action->text().remove('&') + " (" + action->shortcut().toString(QKeySequence::NativeText) + ")";
      EXPECT_TRUE(said.contains(named)) << named.toStdString() << " in " << LanguageName(language).toStdString();
    }
  }
  // Back to English with its events delivered, so later tests start in the default language.
  SetLanguage(admin.client.settings, kEnglish);
  QCoreApplication::sendPostedEvents();
  window->close();
  FreeClosedWindows();
}

TEST(RecordWindow, PrintingWithoutAPrinterOffersThePreviewOrAPdfFile) {
  AdminDesk admin;
  QPointer<GroupWindow> window = GroupWindow::Open(admin.desk, NewGroup("Printed team"));
  ASSERT_TRUE(window);
  // The PDF is written to the client's folder, so the file check below reads back what the save
  // produced.
  const QString pdf = QString::fromStdString(admin.client.Folder()) + "group.pdf";
  ModalAnswers answers;
  // Two steps in order: the no-printer message box is answered with its PDF button, then the file
  // dialog gets the path and is accepted.
  answers
      .Then([](QWidget* box) {
        EXPECT_EQ(qobject_cast<QMessageBox*>(box)->text(),
                  "No printer is set up on this computer. You can preview the report, or save it as a PDF file.");
        Click(box, "btnPdf");
      })
      .Then([&](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_TRUE(files) << dialog->metaObject()->className();
        Type(files, "fileNameEdit", pdf);
        // Accepting through the meta-object closes the file dialog as if its OK button were
        // pressed, with the name typed above.
        QMetaObject::invokeMethod(files, "accept");
      });
  window->findChild<QAction*>("actPrint")->trigger();
  // No steps left means both the message box and the file dialog appeared.
  EXPECT_EQ(answers.Pending(), 0u);
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the report was saved as a PDF file";
  // A PDF file begins with "%PDF-", so its first five bytes show a PDF was written.
  EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
  window->close();
  FreeClosedWindows();
}

}  // namespace
}  // namespace vex::client::testing
