/*
 * Builds the commands of a window that edits one row in place, and decides when the subclass's
 * virtuals run. Each action gets an object name, a shortcut and untranslated texts. It is added to
 * both the toolbar and the File menu, and Help stands apart on the toolbar. Every command first
 * commits the editor being typed in, so the typed value takes part in the check, post or report.
 * changes_posted_ tells closeEvent that nothing is left to ask about, and Present clears it each
 * time the window is shown again.
 */
#include "client/inventory/machines/installed_item_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "client/inventory/machines/html_report.h"
#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/close_question.h"
#include "client/shell/windows/command_bar.h"
#include "client/shell/windows/help_topics.h"
#include "client/shell/windows/record_window.h"
#include "client/shell/windows/typed_editor.h"

namespace vex::client {

InstalledItemWindow::InstalledItemWindow(const char* name, Desk& desk, QWidget* parent, const char* context)
    : QMainWindow(parent, Qt::Window),
      desk_(desk),
      prompts_(this, statusBar()),
      captions_(context),
      pages_(new PagedBody(captions_)),
      toolbar_(AddCommandBar(*this, "barMain")) {
  setObjectName(name);
  // Each action is a child of the window, so Command finds it by object name; its texts wait in
  // commands_ and are set by Retranslate.
  const auto command = [this](const char* object, const char* text, const char* hint, const QKeySequence& keys = {}) {
    auto* action = new QAction(this);
    action->setObjectName(object);
    action->setShortcut(keys);
    commands_.Add(action, text, hint);
    return action;
  };
  save_and_close_ = command("actSaveAndClose", QT_TRANSLATE_NOOP("Machines", "Save and Close"),
                            QT_TRANSLATE_NOOP("Machines", "Keep the changes and close this window"),
                            QKeySequence(Qt::CTRL | Qt::Key_S));
  save_and_new_ = command("actSaveAndNew", QT_TRANSLATE_NOOP("Machines", "Save and New"),
                          QT_TRANSLATE_NOOP("Machines", "Keep the changes and add a further item"),
                          QKeySequence(Qt::CTRL | Qt::Key_N));
  cancel_ = command("actAbortAndClose", QT_TRANSLATE_NOOP("Machines", "Cancel"),
                    QT_TRANSLATE_NOOP("Machines", "Cancel any changes and close this window"));
  cancel_->setShortcuts({QKeySequence(Qt::Key_F10), QKeySequence(Qt::Key_Escape)});
  print_ = command("actPrint", QT_TRANSLATE_NOOP("Machines", "Print"),
                   QT_TRANSLATE_NOOP("Machines", "Print the details of this item"), QKeySequence(Qt::CTRL | Qt::Key_P));
  preview_ = command("actPreview", QT_TRANSLATE_NOOP("Machines", "Preview"),
                     QT_TRANSLATE_NOOP("Machines", "Preview a printed report of this item"));
  delete_ = command("actDelete", QT_TRANSLATE_NOOP("Machines", "Delete"),
                    QT_TRANSLATE_NOOP("Machines", "Delete this item and close this window"));
  help_ = command("actHelp", QT_TRANSLATE_NOOP("Machines", "Help"),
                  QT_TRANSLATE_NOOP("Machines", "Show the help contents"), QKeySequence(Qt::Key_F1));
  QMenu* file = menuBar()->addMenu(QString());
  // The menu starts with no title; commands_ gives it its text with the actions' texts.
  commands_.Add([file](const QString& text) { file->setTitle(text); }, QT_TRANSLATE_NOOP("Machines", "&File"));
  for (QAction* action : {save_and_close_, save_and_new_, cancel_, print_, preview_, delete_}) {
    toolbar_->addAction(action);
    file->addAction(action);
  }
  toolbar_->addSeparator();
  toolbar_->addAction(help_);
  setCentralWidget(pages_);
  resize(640, 560);

  connect(save_and_close_, &QAction::triggered, this, [this] {
    // A refused typed value stops here. With nothing changed nothing is posted, and setting the
    // flag lets close() pass closeEvent without asking.
    if (!CommitTypedEditor(*this)) return;
    if (HasChanges() && !PostChanges()) return;
    changes_posted_ = true;
    close();
  });
  connect(save_and_new_, &QAction::triggered, this, [this] {
    // The window stays open after posting. NewAgain binds a further item, and only then is the
    // flag cleared, so closing that new item asks again.
    if (!CommitTypedEditor(*this)) return;
    if (HasChanges() && !PostChanges()) return;
    NewAgain();
    changes_posted_ = false;
  });
  connect(cancel_, &QAction::triggered, this, [this] {
    // Cancel goes on whatever the commit returns; only unposted changes make it ask, and a refusal
    // leaves the window as it is.
    CommitTypedEditor(*this);
    if (HasChanges()) {
      if (!AgreesToCancel(prompts_, desk_.access.Settings())) return;
      CancelChanges();
    }
    close();
  });
  connect(print_, &QAction::triggered, this, [this] {
    // Committing first lets the printed report show the value just typed.
    CommitTypedEditor(*this);
    PrintHtmlReport(this, Report(), false);
  });
  connect(preview_, &QAction::triggered, this, [this] {
    CommitTypedEditor(*this);
    PrintHtmlReport(this, Report(), true);
  });
  connect(delete_, &QAction::triggered, this, [this] {
    // DeleteItem's errors are shown to the user. The flag is set either way, so the close that
    // follows does not ask about changes.
    RunShowingErrors(prompts_, [this] {
      DeleteItem();
      return true;
    });
    changes_posted_ = true;
    close();
  });
  connect(help_, &QAction::triggered, this, [this] { ShowHelpTopic(desk_.access, HelpTopic()); });
  // Delete's visibility is worked out again on each page change.
  connect(pages_, &PagedBody::PageChanged, this, &InstalledItemWindow::UpdateDelete);
}

QAction* InstalledItemWindow::Command(const char* name) const { return findChild<QAction*>(name); }

// An item not yet saved is never offered Delete, whichever page is showing.
void InstalledItemWindow::UpdateDelete() { delete_->setVisible(!is_new_item_ && DeleteOffered(pages_->Current())); }

// A fresh showing starts with nothing posted, so closing asks again.
void InstalledItemWindow::Present() {
  changes_posted_ = false;
  // The editors are filled before the first page is chosen and Delete is set, and the texts are
  // set before the window is shown and brought to the front.
  ShowRow();
  pages_->GoTo(0);
  UpdateDelete();
  Retranslate();
  show();
  raise();
  activateWindow();
}

bool InstalledItemWindow::PostChanges() {
  // A DataError raised by PostEdits is shown, and the result is then false. BeforePost runs only
  // after the edits went in.
  const bool posted = RunShowingErrors(prompts_, [this] {
    PostEdits();
    BeforePost();
    return true;
  });
  // Only a successful post spares the question on closing.
  if (posted) changes_posted_ = true;
  return posted;
}

void InstalledItemWindow::closeEvent(QCloseEvent* event) {
  // After a post, a delete or Save and Close, the window closes without asking.
  if (!changes_posted_) {
    const CloseAnswer answer = AskBeforeClosing(*this, prompts_, [this] { return HasChanges(); });
    // Choosing to stay, or saving when the post is refused, ignores the close, so the edits remain
    // in the editors.
    if (answer == CloseAnswer::kStay || (answer == CloseAnswer::kSave && !PostChanges())) {
      event->ignore();  // the window stays with its changes, and with what was refused to be corrected
      return;
    }
    // Save has already posted above, so only Discard still has edits to drop here.
    if (answer == CloseAnswer::kDiscard) CancelChanges();
  }
  event->accept();
  // Emitted only for an accepted close, so the record window reads its grids once per close.
  emit Closed();
}

void InstalledItemWindow::Retranslate() {
  commands_.Retranslate();
  captions_.Retranslate();
  // The title is asked of the subclass each time, so it follows both a language change and a
  // change of row.
  setWindowTitle(Caption());
}

void InstalledItemWindow::changeEvent(QEvent* event) {
  // The texts are retranslated before the base class handles the event.
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QMainWindow::changeEvent(event);
}

}  // namespace vex::client
