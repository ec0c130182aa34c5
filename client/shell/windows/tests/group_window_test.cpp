// A record window's life with the group window: opened, edited, saved, cancelled with its
// question, and opened again for the same id.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QStatusBar>
#include <QToolBar>

#include "client/shell/session/logon_attempt.h"
#include "client/shell/windows/dialog_prompts.h"
#include "client/shell/windows/group_window.h"
#include "client/shell/windows/tests/modal_answers.h"
#include "client/shell/windows/tests/served_client.h"
#include "server/service/tests/support/test_cluster.h"

namespace vex::client::testing {
namespace {

// Logs on as administrator to a served server, creates one group, and reads that group's id back
// from the catalog.
class GroupWindowTest : public ::testing::Test {
 protected:
  GroupWindowTest() {
    DialogPrompts quiet(nullptr, nullptr);
    // Logs on before any window opens, because each window works through the desk's access.
    EXPECT_TRUE(LogonAttempt(desk_.access, quiet, DeskhubModules()).Run({QString::fromStdString(server_.Address()), kAdmin, kAdminPassword, false}));
    EXPECT_EQ(server_.Service().CreateGroup(server_.AdminToken(), "Field team"), contract::TResultCode::VEX_RESULT_OK);
    group_id_ = std::stoi(service::testing::QueryValue(server_.Catalog(), "SELECT Id FROM qmGroups"));
  }

  // Reads the name straight from the database, not from the window, so the checks see only what
  // was saved.
  std::string StoredName() {
    return service::testing::QueryValue(server_.Catalog(), "SELECT GroupName FROM qmGroups WHERE Id = " + std::to_string(group_id_));
  }

  ServedServer server_;
  ClientDesk desk_{server_.Address()};
  DialogPrompts prompts_{nullptr, nullptr};
  ResultCheck check_{prompts_, nullptr};
  std::int32_t group_id_ = 0;
};

TEST_F(GroupWindowTest, OpenEditSaveCancelAndReopen) {
  // QPointer becomes null when the window is deleted; that is how the test sees it freed.
  QPointer<GroupWindow> window = GroupWindow::Open(desk_.access, check_, group_id_);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->windowTitle(), "Field team");
  EXPECT_FALSE(window->HasChanges());
  Type(window, "txtGroupName", "Road team");
  EXPECT_TRUE(window->HasChanges());
  window->SaveAndCloseAction()->trigger();
  // The window is deleted later. Flushing the deferred deletes lets QPointer become null now.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(window) << "closed and freed after the save";
  EXPECT_EQ(StoredName(), "Road team");

  window = GroupWindow::Open(desk_.access, check_, group_id_);
  ASSERT_TRUE(window);
  // A second Open for an id that is already open returns null instead of a new window.
  EXPECT_EQ(GroupWindow::Open(desk_.access, check_, group_id_), nullptr) << "the open window comes forward";
  Type(window, "txtGroupName", "Never kept");
  {
    ModalAnswers answers;
    // Answers the cancel question with No.
    answers.ThenAnswer(false);
    window->CancelAction()->trigger();
    EXPECT_EQ(answers.Said(), QStringList{"Are you sure you wish to cancel any changes that you've made and close this dialog."});
  }
  EXPECT_TRUE(window->isVisible()) << "No keeps the window and its changes";
  EXPECT_TRUE(window->HasChanges());
  {
    ModalAnswers answers;
    answers.ThenAnswer(true);
    window->CancelAction()->trigger();
  }
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(window);
  EXPECT_EQ(StoredName(), "Road team");
  // With a default of true, reading false means the key is stored as false. So the cancel question
  // is still asked.
  EXPECT_FALSE(desk_.settings.ReadBool("Suppress prompt on cancel", true)) << "the question was not silenced";

  window = GroupWindow::Open(desk_.access, check_, group_id_);
  ASSERT_TRUE(window);
  // The reopened window shows the saved name, not the dropped edit.
  EXPECT_EQ(window->findChild<QLineEdit*>("txtGroupName")->text(), "Road team");
  window->close();
}

TEST_F(GroupWindowTest, ClosingWithChangesAsksWhetherToSaveThem) {
  // Each case opens a fresh window. The second case expects the name saved by the first, so the
  // order of the cases matters.
  struct Case {
    const char* typed;  // null: nothing changed
    bool save;
    std::string stored;
  } cases[] = {{"Kept on closing", true, "Kept on closing"}, {"Dropped on closing", false, "Kept on closing"},
               {nullptr, false, "Kept on closing"}};
  for (const Case& c : cases) {
    QPointer<GroupWindow> window = GroupWindow::Open(desk_.access, check_, group_id_);
    ASSERT_TRUE(window);
    if (c.typed != nullptr) Type(window, "txtGroupName", c.typed);
    ModalAnswers answers;
    if (c.typed != nullptr) answers.ThenAnswer(c.save);
    window->close();
    EXPECT_EQ(answers.Said(), c.typed ? QStringList{"Save changes before closing this window?"} : QStringList{})
        << (c.typed ? c.typed : "unchanged");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
    EXPECT_EQ(StoredName(), c.stored);
  }
}

TEST_F(GroupWindowTest, PreviewShowsTheItemsReportOnOnePage) {
  QPointer<GroupWindow> window = GroupWindow::Open(desk_.access, check_, group_id_);
  ASSERT_TRUE(window);
  int pages = -1;
  ModalAnswers answers;
  // The preview dialog is modal, so the check runs inside it: it forces a render and counts the
  // pages before closing.
  answers.Then([&](QWidget* preview) {
    ASSERT_TRUE(qobject_cast<QPrintPreviewDialog*>(preview)) << preview->metaObject()->className();
    auto* view = preview->findChild<QPrintPreviewWidget*>();
    view->updatePreview();
    pages = view->pageCount();
    preview->close();
  });
  // The trigger blocks in the dialog until the answer above closes it.
  window->findChild<QAction*>("actPreview")->trigger();
  EXPECT_EQ(pages, 1);
  EXPECT_EQ(answers.Pending(), 0u);
  window->close();
}

// A function-local static, so the message handler, a plain function, can reach the collected
// lines.
QStringList& Logged() {
  static QStringList lines;
  return lines;
}

void KeepLogLine(QtMsgType, const QMessageLogContext& context, const QString& text) {
  // Prefixes the category, so a line reads like "vex.client: text".
  Logged() << QString("%1: %2").arg(context.category, text);
}

TEST_F(GroupWindowTest, AFailedSaveIsToldInASentenceKeepsTheEditsAndClearsTheStatusBar) {
  QPointer<GroupWindow> window = GroupWindow::Open(desk_.access, check_, group_id_);
  ASSERT_TRUE(window);
  Type(window, "txtGroupName", "Road team");
  // Nothing listens on this port, so the save's request fails.
  desk_.access.SetServer("http://127.0.0.1:1");  // nobody listens there
  // Collects log output for the failed save and is put back as soon as the attempt is over.
  const QtMessageHandler previous = qInstallMessageHandler(KeepLogLine);
  {
    ModalAnswers answers;
    answers.ThenOk();
    window->SaveAndCloseAction()->trigger();
    EXPECT_EQ(answers.Said(), QStringList{"The server cannot be reached. Check that it is running and that this "
                                          "computer is connected to the network, then try again."});
  }
  qInstallMessageHandler(previous);
  ASSERT_TRUE(window) << "the window stays with its edits";
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->HasChanges());
  // An empty current message shows that nothing was left in the status bar after the failure.
  EXPECT_EQ(window->statusBar()->currentMessage(), "");
  // Exactly one log line for the failed request: the technical text goes to the log, and the user
  // sees only the sentence.
  EXPECT_EQ(Logged().filter("vex.client: HTTP request to http://127.0.0.1:1/VexServer.dll/BIN failed").size(), 1)
      << Logged().join('\n').toStdString();

  // Points the access back at the served server, so the same window can retry its kept edits.
  desk_.access.SetServer(server_.Address());
  window->SaveAndCloseAction()->trigger();
  EXPECT_EQ(StoredName(), "Road team") << "the kept edits are saved once the server answers";
}

TEST_F(GroupWindowTest, TheToolbarShowsOneSeparatorBetweenGroupsOfShownCommands) {
  QPointer<GroupWindow> window = GroupWindow::Open(desk_.access, check_, group_id_);
  ASSERT_TRUE(window);
  QStringList shown;
  // Hidden actions are skipped and a separator is written as "|". Two adjacent separators, or one
  // at either end, would therefore show in the list.
  for (QAction* action : window->findChild<QToolBar*>("barMain")->actions())
    if (action->isVisible()) shown << (action->isSeparator() ? "|" : action->objectName());
  EXPECT_EQ(shown, (QStringList{"actSaveAndClose", "actSaveAndNew", "actAbortAndClose", "|", "actPrint", "actPreview",
                                "|", "actHelp"}));
  window->close();
}

TEST_F(GroupWindowTest, PrintingWithoutAPrinterOffersThePreviewOrAPdfFile) {
  QPointer<GroupWindow> window = GroupWindow::Open(desk_.access, check_, group_id_);
  ASSERT_TRUE(window);
  // The PDF goes into the desk's folder.
  const QString pdf = QString::fromStdString(desk_.Folder()) + "group.pdf";
  ModalAnswers answers;
  answers
      .Then([](QWidget* box) {
        EXPECT_EQ(qobject_cast<QMessageBox*>(box)->text(),
                  "No printer is set up on this computer. You can preview the report, or save it as a PDF file.");
        // The box's PDF button leads to a file dialog, which the next answer fills in.
        Click(box, "btnPdf");
      })
      .Then([&](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_TRUE(files) << dialog->metaObject()->className();
        Type(files, "fileNameEdit", pdf);
        // Calls the dialog's accept slot through the meta-object, as if its accept button were
        // pressed.
        QMetaObject::invokeMethod(files, "accept");
      });
  window->findChild<QAction*>("actPrint")->trigger();
  EXPECT_EQ(answers.Pending(), 0u);
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the report was saved as a PDF file";
  // A PDF file begins with the "%PDF-" header.
  EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
  window->close();
}

}  // namespace
}  // namespace vex::client::testing
