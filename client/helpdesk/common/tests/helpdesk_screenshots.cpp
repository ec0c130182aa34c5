/*
 * Adds sample calls to the server, then opens each help desk dialog through its command and saves
 * a picture before the dialog is dismissed. This runs once in English and once in French. The
 * ModalAnswers steps are queued in the order the commands open their dialogs, so the steps and the
 * four calls must stay in the same order.
 */
#include "client/helpdesk/common/tests/helpdesk_screenshots.h"

#include <QApplication>

#include "client/helpdesk/common/helpdesk_dialogs.h"
#include "client/helpdesk/common/merge_helpcalls_wizard.h"
#include "client/shell/windows/language.h"
#include "client/shell/windows/tests/modal_answers.h"

namespace vex::client::testing {
namespace {

// The calls the merge dialog offers.
void AddSampleCalls(ScreenshotSession& session) {
  // Each subject is placed between single quotes in the SQL, so a subject must hold no single
  // quote; double quotes, as in the first, are fine.
  for (const char* subject : {"Printer shows \"Paper jam\" but no paper is stuck", "VPN drops every hour",
                              "Outlook asks for the password again"})
    session.Sql(std::string("INSERT INTO qmHelpcalls (DateOpened, Subject, Status, Priority) VALUES (LOCALTIMESTAMP, '") +
                subject + "', 0, 3)");
}

// Each dialog as its command opens it, with a name typed.
void DialogScenes(ScreenshotSession& session, Desk& desk, const QString& suffix) {
  const auto saved = [&session, suffix](const char* name, const QString& typed = {}) {
    // The suffix is joined when the step is made, so "folder-dialog" is saved as
    // "folder-dialog-fr" in the French pass.
    return [&session, name = name + suffix, typed](QWidget* dialog) {
      if (!typed.isEmpty()) Type(dialog, "txtName", typed);
      session.Save(*dialog, name);  // hidden again, the dialog is cancelled
    };
  };
  ModalAnswers answers;
  answers.Then(saved("folder-dialog", "Suppliers"))
      .Then(saved("category-dialog", "Network printers"))
      .Then(saved("rename-dialog"))
      .Then([&session, suffix](QWidget* dialog) {
        auto* wizard = qobject_cast<MergeHelpcallsWizard*>(dialog);
        // The first call is chosen whenever the box has entries, so the picture shows a filled
        // box; an empty list leaves it blank.
        if (wizard != nullptr && wizard->Helpcalls()->count() > 0) wizard->Helpcalls()->setCurrentIndex(0);
        session.Save(*dialog, "merge-dialog" + suffix);
      });
  NewMessageFolder(desk);
  NewArticleCategory(desk, std::nullopt);
  QString name = "Printing";
  AskNewName(desk, RenameKind::kCategory, name);
  AskMergeTarget(desk);
}

}  // namespace

void HelpdeskScreenshots(ScreenshotSession& session) {
  Desk& desk = session.LoggedOnDesk();
  AddSampleCalls(session);
  DialogScenes(session, desk, "");
  // The French pass reuses the same desk and sample calls. English is set back afterwards, so the
  // settings end as they began.
  SetLanguage(session.Client().settings, kFrench);
  DialogScenes(session, desk, "-fr");
  SetLanguage(session.Client().settings, kEnglish);
  // Posted deferred deletions are processed now, so objects the scenes queued for deletion are
  // freed before this returns.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace vex::client::testing
