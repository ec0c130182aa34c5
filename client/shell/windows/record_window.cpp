/*
 * Builds the common frame of a record window and routes its commands. The constructor makes the
 * actions, places them in the toolbar and menus, and wires them to SaveAndClose, SaveAndNew,
 * CancelAndClose, Print and help. Each of the window's own commands that closes it sets
 * closing_by_action_ first, so closeEvent asks its question only for other closes, while saving_
 * holds off any close during a save. Fetch and the opening templates share shown_: before it is
 * set, a failure keeps the window from opening; after, it is only told.
 */
#include "client/shell/windows/record_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QStatusBar>
#include <QTextDocument>
#include <QToolBar>
#include <algorithm>
#include <vector>

#include "client/shell/lists/server_list.h"
#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/close_question.h"
#include "client/shell/windows/command_bar.h"
#include "client/shell/windows/field_editors.h"
#include "client/shell/windows/guarded_document.h"
#include "client/shell/windows/help_topics.h"
#include "client/shell/windows/navigated_pages.h"
#include "client/shell/windows/print_report.h"
#include "client/shell/windows/typed_editor.h"
#include "client/shell/windows/window_placement.h"
#include "client/shell/windows/working_window.h"

namespace vex::client {
namespace {

// The action is a child of `owner`, so Qt frees it with the window; the default empty sequence
// gives it no shortcut.
QAction* NewAction(QObject* owner, const char* name, const QKeySequence& shortcut = {}) {
  auto* action = new QAction(owner);
  action->setObjectName(name);
  action->setShortcut(shortcut);
  return action;
}

// Only a direct child of the window counts; with no window, the opener prompts get no status bar.
QStatusBar* StatusBarOf(QMainWindow* window) {
  return window != nullptr ? window->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

}  // namespace

RecordWindow::RecordWindow(const char* name, ServerAccess& access, const ResultCheck& check, std::string dataset,
                           RecordOperations operations, QWidget* parent)
    : QMainWindow(parent),
      access_(access),
      prompts_(this, statusBar()),
      opener_prompts_(WorkingWindow(), StatusBarOf(WorkingWindow())),
      item_(std::move(dataset), access, check, std::move(operations)),
      save_and_close_(NewAction(this, "actSaveAndClose", QKeySequence(Qt::CTRL | Qt::Key_S))),
      save_and_new_(NewAction(this, "actSaveAndNew", QKeySequence(Qt::CTRL | Qt::Key_N))),
      cancel_(NewAction(this, "actAbortAndClose", QKeySequence(Qt::Key_F10))),
      print_(NewAction(this, "actPrint", QKeySequence(Qt::CTRL | Qt::Key_P))),
      preview_(NewAction(this, "actPreview")),
      delete_(NewAction(this, "actDelete")),
      help_(NewAction(this, "actHelp", QKeySequence(Qt::Key_F1))) {
  setObjectName(name);
  // Because a closed window frees itself, closeEvent must refuse while a save is still running.
  setAttribute(Qt::WA_DeleteOnClose);
  statusBar()->setObjectName("statBar");
  QToolBar* toolbar = AddCommandBar(*this, "barMain");
  file_menu_ = menuBar()->addMenu(QString());
  help_menu_ = menuBar()->addMenu(QString());
  // Three groups, each followed by a separator in both the toolbar and the File menu: leaving,
  // printing, deleting.
  for (const auto& group : {std::initializer_list<QAction*>{save_and_close_, save_and_new_, cancel_},
                            std::initializer_list<QAction*>{print_, preview_}, std::initializer_list<QAction*>{delete_}}) {
    for (QAction* action : group) {
      toolbar->addAction(action);
      file_menu_->addAction(action);
    }
    toolbar->addSeparator();  // the toolbar, as a menu, folds the separators of hidden commands
    file_menu_->addSeparator();
  }
  // Marks where the item's commands end and Help begins; AddCommand inserts before it, so a kind's
  // commands land left of Help in the toolbar.
  commands_end_ = toolbar->addSeparator();
  toolbar->addAction(help_);
  help_menu_->addAction(help_);
  // Deleting belongs to each kind of item; the base has none.
  delete_->setVisible(false);

  connect(save_and_close_, &QAction::triggered, this, &RecordWindow::SaveAndClose);
  connect(save_and_new_, &QAction::triggered, this, &RecordWindow::SaveAndNew);
  connect(cancel_, &QAction::triggered, this, &RecordWindow::CancelAndClose);
  connect(print_, &QAction::triggered, this, [this] { Print(false); });
  connect(preview_, &QAction::triggered, this, [this] { Print(true); });
  connect(help_, &QAction::triggered, this, [this] { ShowHelpTopic(access_, HelpTopic()); });
  RestorePlacement(*this, access_.Settings());
}

RecordWindow::~RecordWindow() = default;

void RecordWindow::AddCommand(QAction* action) {
  QToolBar* toolbar = findChild<QToolBar*>("barMain");
  toolbar->insertAction(commands_end_, action);
  file_menu_->addAction(action);
}

void RecordWindow::AddRowCommand(QAction* action) {
  // The second row is made on the first row command, under the main bar through the break; later
  // calls find it by its name.
  auto* row = findChild<QToolBar*>("barCommands");
  if (row == nullptr) {
    addToolBarBreak();
    row = AddCommandBar(*this, "barCommands");
  }
  row->addAction(action);
  file_menu_->addAction(action);
}

void RecordWindow::Retranslate() {
  save_and_close_->setText(tr("Save and Close"));
  save_and_close_->setToolTip(tr("Save any changes and close the current window"));
  save_and_new_->setText(tr("Save and New"));
  save_and_new_->setToolTip(tr("Save any changes and create a new item"));
  cancel_->setText(tr("Cancel"));
  cancel_->setToolTip(tr("Cancel any changes and close this window"));
  print_->setText(tr("Print"));
  print_->setToolTip(tr("Print the details of this item"));
  preview_->setText(tr("Preview"));
  preview_->setToolTip(tr("Preview a printed report of the current item"));
  delete_->setText(tr("Delete"));
  delete_->setToolTip(tr("Delete this item and close the current window"));
  help_->setText(tr("Help"));
  help_->setToolTip(tr("Show the help contents"));
  file_menu_->setTitle(tr("&File"));
  help_menu_->setTitle(tr("Help"));
  setWindowTitle(Caption().isEmpty() ? tr("Item Details") : Caption());
}

// The items are put into the editors before Retranslate, so that the title built from Caption
// follows the item now shown.
void RecordWindow::Present() {
  ShowItem();
  Retranslate();
  WidenForCommands();
}

void RecordWindow::WidenForCommands() {
  int needed = 0;
  // The widest toolbar's size hint; a window already wider keeps its width.
  for (const QToolBar* bar : findChildren<QToolBar*>()) needed = std::max(needed, bar->sizeHint().width());
  if (width() < needed) resize(needed, height());
}

bool RecordWindow::Fetch(const QString& status, const std::function<bool()>& call) {
  // Once shown, a failure is told in this window and the result goes back to the caller.
  if (shown_) return RunShowingErrors(prompts_, status, call);
  bool fetched = false;
  // Before the window shows, the status goes to the opener; a false answer becomes RefusalTold,
  // which OpenItem and CreateNew catch to answer none.
  WithBusyStatus(opener_prompts_, status, [&] { fetched = call(); });
  if (!fetched) throw RefusalTold("A call for what the window shows was refused");
  return true;
}

void RecordWindow::FetchList(const QString& status, ServerList& list) {
  // The lambda always answers true, so only what Require raises can keep the window from opening.
  Fetch(status, [&] {
    list.Require();
    return true;
  });
}

void RecordWindow::changeEvent(QEvent* event) {
  // A language switch renames the commands and may change their widths, hence the widening again.
  if (event->type() == QEvent::LanguageChange) {
    Retranslate();
    WidenForCommands();
  }
  QMainWindow::changeEvent(event);
}

void RecordWindow::ShowYourself() {
  show();
  // Clearing only the minimized bit restores the window while keeping a maximized state.
  setWindowState(windowState() & ~Qt::WindowMinimized);
  raise();
  activateWindow();
}

bool RecordWindow::ApplyChanges() {
  // Every way to a save (Save and Close, the close question, a window's own) passes the kind's rule.
  if (!CanSave()) return false;
  // Events are handled while the server call runs, so closeEvent ignores closes until this is
  // cleared.
  saving_ = true;
  const bool saved = RunShowingErrors(prompts_, tr("Posting changes to server"), [this] { return SaveItem(); });
  saving_ = false;
  if (saved) Retranslate();  // a new item's caption
  return saved;
}

bool RecordWindow::DeleteItem(const QString& question, const QString& status) {
  if (!prompts_.AskConfirm(question)) return false;
  const bool deleted = RunShowingErrors(prompts_, [&] {
    prompts_.SetStatus(status);
    const bool done = item_.Delete();
    prompts_.SetStatus({});
    return done;
  });
  // Cleared again here as well, so no status is left behind when the call inside did not reach its
  // own clearing.
  prompts_.SetStatus({});
  if (!deleted) return false;
  // Set only after the delete succeeded, so closeEvent asks nothing about changes to an item that
  // is gone.
  closing_by_action_ = true;
  close();
  return true;
}

bool RecordWindow::RereadItem(const std::vector<std::string>& taken) {
  // An editor refusing its typed value stops the reread, so the item is not read again over what
  // the user typed.
  if (!CommitTypedEditor(*this) || !item_.Reread(taken)) return false;
  Present();
  return true;
}

bool RecordWindow::HasText(const std::string& field, const char* editor, const QString& needed) {
  if (HoldsText(item_.Get(field))) return true;
  prompts_.ShowMessage(needed);
  // Every NavigatedPages above the editor turns to the page holding it, nested page sets included,
  // so the editor is visible before it takes the focus; with no child of that name only the
  // message shows.
  if (auto* shown = findChild<QWidget*>(editor)) {
    for (QWidget* above = shown->parentWidget(); above != nullptr; above = above->parentWidget())
      if (auto* pages = qobject_cast<NavigatedPages*>(above)) pages->ShowPageOf(shown);
    shown->setFocus();
  }
  return false;
}

void RecordWindow::CancelChanges() {
  item_.CancelChanges();
  ShowItem();
}

void RecordWindow::SaveAndClose() {
  // CanSave is asked even when nothing changed, so a kind's rule can hold an unchanged window
  // open; ApplyChanges asks it again before saving.
  if (!CommitTypedEditor(*this) || !CanSave()) return;
  if (HasChanges() && !ApplyChanges()) return;
  closing_by_action_ = true;
  close();
}

void RecordWindow::SaveAndNew() {
  if (!CommitTypedEditor(*this) || !CanSave()) return;
  if (HasChanges() && !ApplyChanges()) return;
  // Set before the new window opens; this window then closes whatever RunShowingErrors answers.
  closing_by_action_ = true;
  RunShowingErrors(prompts_, [this] {
    OpenNewItem();
    return true;
  });
  close();
}

bool AgreesToCancel(Prompts& prompts, ClientSettings& settings) {
  bool suppressed = settings.ReadBool("Suppress prompt on cancel", false);
  if (!suppressed &&
      !prompts.AskAssistant(
          RecordWindow::tr("Are you sure you wish to cancel any changes that you've made and close this dialog."),
          suppressed))
    return false;
  // Reached only when the user agreed or was not asked, so a No leaves the stored choice as it
  // was.
  settings.WriteBool("Suppress prompt on cancel", suppressed);
  return true;
}

// A new item still holding only the defaults its window put in counts as unchanged, so closing it
// asks nothing.
bool RecordWindow::HasUserChanges() const { return HasChanges() && !item_.AsPrepared(); }

void RecordWindow::CancelAndClose() {
  CommitTypedEditor(*this);
  if (HasUserChanges()) {
    if (!AgreesToCancel(prompts_, access_.Settings())) return;
    CancelChanges();
  }
  closing_by_action_ = true;
  close();
}

void RecordWindow::closeEvent(QCloseEvent* event) {
  // A close asked while the save waits for the server (the window keeps handling events then)
  // would free the window under the save.
  if (saving_) {
    event->ignore();
    return;
  }
  // Closes from outside the window's commands, such as its title bar, go through the question
  // about the changes HasUserChanges counts.
  if (!closing_by_action_) {
    const CloseAnswer answer = AskBeforeClosing(*this, prompts_, [this] { return HasUserChanges(); });
    if (answer == CloseAnswer::kStay || (answer == CloseAnswer::kSave && !ApplyChanges())) {
      event->ignore();  // the window stays with its changes
      return;
    }
    if (answer == CloseAnswer::kDiscard) CancelChanges();
  }
  // Stored only for a close that goes through, in the settings RestorePlacement read.
  StorePlacement(*this, access_.Settings());
  event->accept();
}

std::unique_ptr<QTextDocument> RecordWindow::ReportDocument() {
  auto report = std::make_unique<GuardedDocument>();
  report->setHtml(ItemReport());
  return report;
}

void RecordWindow::Print(bool preview) {
  // The editor being typed in is committed first so that the report includes its text.
  CommitTypedEditor(*this);
  const std::unique_ptr<QTextDocument> report = ReportDocument();
  PrintRecordReport(this, *report, preview, windowTitle());
}

}  // namespace vex::client
