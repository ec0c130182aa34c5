/*
 * A single top-level window for editing the three sets of alert handling rules: ignore, exclude
 * and smart update. Navigation on the left switches a stack of pages, and each page holds a filter
 * row and a grid over one of the desk's server lists. A list is loaded the first time its page is
 * shown. Deletions change only the list's local model until Save posts them, and closing with
 * unposted changes asks whether to save, stay or discard. Opening the window again while it exists
 * brings the same window to the front.
 */
#include "client/inventory/machines/alert_handlers_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "client/shell/lists/audit_difference_texts.h"
#include "client/shell/listviews/filter_row.h"
#include "client/shell/listviews/title_panel.h"
#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/close_question.h"
#include "client/shell/windows/command_bar.h"
#include "client/shell/windows/help_topics.h"

namespace vex::client {

namespace {

// These four arrays are indexed by the Rules value, so their order must follow kIgnore to
// kSmartUpdate.
constexpr const char* kLists[] = {"refIgnores", "refExcludes", "refUpdates"};
constexpr const char* kViews[] = {"vwIgnores", "vwExcludes", "vwUpdates"};
constexpr const char* kNavigation[] = {QT_TRANSLATE_NOOP("Machines", "Ignore"),
                                       QT_TRANSLATE_NOOP("Machines", "Exclude"),
                                       QT_TRANSLATE_NOOP("Machines", "Smart Update")};
constexpr const char* kTitles[] = {QT_TRANSLATE_NOOP("Machines", "Ignore Alerts"),
                                   QT_TRANSLATE_NOOP("Machines", "Exclude Alerts"),
                                   QT_TRANSLATE_NOOP("Machines", "Smart Updates")};

QString AlertTypeText(const ListTableModel& model, int row) {
  const data::Value& type = model.Value(row, "AlertType");
  const data::Value& item = model.Value(row, "ItemType");
  if (type.IsNull()) return {};
  // A null type shows as empty. An item type that is not a string is passed as an empty string
  // instead of being read as one.
  return QString::fromStdString(AuditDifferenceText(type.AsInt32(), item.Holds<std::string>() ? item.AsString() : ""));
}

QPointer<AlertHandlersWindow>& OpenWindow() {
  // QPointer becomes null when the window is deleted on close, so the next ShowHandlers builds a
  // fresh window instead of reusing a dead one.
  static QPointer<AlertHandlersWindow> window;
  return window;
}

}  // namespace

AlertHandlersWindow* AlertHandlersWindow::ShowHandlers(Desk& desk) {
  QPointer<AlertHandlersWindow>& window = OpenWindow();
  if (window == nullptr) {
    window = new AlertHandlersWindow(desk);
    window->show();
    // Only a newly built window selects and loads the Ignore page. An existing window keeps the
    // page it was on.
    window->ShowRules(kIgnore);
  }
  // Run for both a new window and an existing one, so an open window that is hidden or behind
  // others comes to the front.
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

AlertHandlersWindow::AlertHandlersWindow(Desk& desk)
    : desk_(desk),
      prompts_(this, statusBar()),
      title_(new TitlePanel),
      navigation_(new QListWidget),
      stack_(new QStackedWidget) {
  setObjectName("frmAlertHandlers");
  // Deleting on close is what clears the QPointer above.
  setAttribute(Qt::WA_DeleteOnClose);
  captions_.Add([this](const QString& text) { setWindowTitle(text); }, QT_TRANSLATE_NOOP("Machines", "Alert Handlers"));
  QToolBar* toolbar = AddCommandBar(*this, "barMain");
  // Each command is parented to the window and named, which lets Command find it later by that
  // name.
  const auto command = [&](const char* name, const char* text, const char* hint, const QKeySequence& keys = {}) {
    auto* action = new QAction(this);
    action->setObjectName(name);
    action->setShortcut(keys);
    captions_.Add(action, text, hint);
    return action;
  };
  QAction* save = command("actSaveAndClose", QT_TRANSLATE_NOOP("Machines", "Save and Close"),
                          QT_TRANSLATE_NOOP("Machines", "Save any changes and close this window"),
                          QKeySequence(Qt::CTRL | Qt::Key_S));
  QAction* refresh = command("actRefresh", QT_TRANSLATE_NOOP("Machines", "Refresh"),
                             QT_TRANSLATE_NOOP("Machines", "Get the list of alert handlers from server again"),
                             QKeySequence(Qt::Key_F5));
  QAction* remove = command("actDelete", QT_TRANSLATE_NOOP("Machines", "Delete"),
                            QT_TRANSLATE_NOOP("Machines", "Delete this selected alert handler(s)"));
  QAction* help = command("actHelp", QT_TRANSLATE_NOOP("Machines", "Help"),
                          QT_TRANSLATE_NOOP("Machines", "Show the help contents"), QKeySequence(Qt::Key_F1));
  for (QAction* action : {save, refresh, remove}) toolbar->addAction(action);
  toolbar->addSeparator();
  toolbar->addAction(help);
  QMenu* file = menuBar()->addMenu(QString());
  captions_.Add([file](const QString& text) { file->setTitle(text); }, QT_TRANSLATE_NOOP("Machines", "&File"));
  file->addAction(save);
  file->addAction(remove);
  QMenu* help_menu = menuBar()->addMenu(QString());
  captions_.Add([help_menu](const QString& text) { help_menu->setTitle(text); }, QT_TRANSLATE_NOOP("Machines", "Help"));
  help_menu->addAction(help);

  navigation_->setObjectName("navBar");
  navigation_->setFixedWidth(150);
  navigation_->setStyleSheet("QListWidget { background: #DDE7F5; } QListWidget::item { padding: 5px; }");
  for (int rules = kIgnore; rules <= kSmartUpdate; ++rules) {
    auto* item = new QListWidgetItem(navigation_);
    captions_.Add([item](const QString& text) { item->setText(text); }, kNavigation[rules]);
    std::vector<DetailColumn> columns;
    // Only the ignore rules have machine columns, since only that list is shown with a machine
    // name and machine id.
    if (rules == kIgnore)
      columns.push_back({"MachineName", QT_TRANSLATE_NOOP("Machines", "Machine Name"), {}, false, false, 160});
    columns.push_back(
        {"AlertType", QT_TRANSLATE_NOOP("Machines", "Alert Type"), AlertTypeText, false, false, 240, AlertTypeShownCodes()});
    columns.push_back({"Description", QT_TRANSLATE_NOOP("Machines", "Item Description")});
    columns.push_back({"Id", "Id", {}, true});
    if (rules == kIgnore) columns.push_back({"MachineId", QT_TRANSLATE_NOOP("Machines", "Machine ID"), {}, true});
    columns.push_back({"ItemType", QT_TRANSLATE_NOOP("Machines", "Item Type"), {}, true});
    // The grid works on the desk's list model itself, not on a copy, so its edits are the edits
    // that Save posts.
    grids_[rules] = new DetailGrid(desk.lists.List(kLists[rules]).Model(), "Machines", std::move(columns));
    grids_[rules]->setObjectName(kViews[rules]);
    grids_[rules]->setContextMenuPolicy(Qt::CustomContextMenu);
    // The context menu holds the shared Delete action, which acts on the current page's grid.
    connect(grids_[rules], &QWidget::customContextMenuRequested, this, [this, remove, rules](const QPoint& at) {
      QMenu menu(this);
      menu.addAction(remove);
      menu.exec(grids_[rules]->viewport()->mapToGlobal(at));
    });
    connect(grids_[rules], &DetailGrid::FilterRefused, this, [this](const QString& reason) { prompts_.ShowError(reason); });
    auto* page = new QWidget;
    auto* rows = new QVBoxLayout(page);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // The filter row sits above its grid on the page and takes no stretch, while the grid takes
    // the remaining height.
    rows->addWidget(&grids_[rules]->Filter());
    rows->addWidget(grids_[rules], 1);
    stack_->addWidget(page);
  }
  title_->setObjectName("outTitle");
  auto* body = new QWidget;
  auto* right = new QVBoxLayout;
  right->addWidget(title_);
  right->addWidget(stack_, 1);
  auto* layout = new QHBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(navigation_);
  layout->addLayout(right, 1);
  setCentralWidget(body);
  resize(760, 480);

  connect(navigation_, &QListWidget::currentRowChanged, this, [this](int row) {
    // ShowRules sets current_ before it moves the navigation row, so the signal that move sends
    // sees row == current_ and does not call ShowRules again. A row of -1, sent when there is no
    // selection, is ignored.
    if (row >= 0 && row != current_) ShowRules(static_cast<Rules>(row));
  });
  connect(save, &QAction::triggered, this, [this] {
    if (!Save()) return;
    // Set before close so that closeEvent does not ask about changes that were just saved.
    closing_handled_ = true;
    close();
  });
  connect(refresh, &QAction::triggered, this, [this] {
    RunShowingErrors(prompts_, [this] {
      prompts_.SetStatus(captions_.Tr(QT_TRANSLATE_NOOP("Machines", "Getting alert handlers")));
      // Refresh reads the current list from the server even when it is already loaded, unlike
      // EnsureLoaded.
      List(current_).Subscriber().Refresh();
      prompts_.SetStatus({});
      return true;
    });
    prompts_.SetStatus({});
  });
  connect(remove, &QAction::triggered, this, &AlertHandlersWindow::DeleteSelected);
  connect(help, &QAction::triggered, this, [this] { ShowHelpTopic(desk_.access, "Managingalerthandlers"); });
}

// The lists are looked up in the desk rather than owned by the window, which is why closing
// without saving has to reopen them in Discard.
ServerList& AlertHandlersWindow::List(Rules rules) const { return desk_.lists.List(kLists[rules]); }

// Returns nullptr when no action has that object name.
QAction* AlertHandlersWindow::Command(const char* name) const { return findChild<QAction*>(name); }

QString AlertHandlersWindow::Title() const { return title_->RightCaption(); }

void AlertHandlersWindow::ShowRules(Rules rules) {
  // Loading happens at most once per list. Even when it fails, the error is shown and the page
  // still switches below.
  RunShowingErrors(prompts_, [&] {
    prompts_.SetStatus(captions_.Tr(QT_TRANSLATE_NOOP("Machines", "Getting alert handlers")));
    List(rules).Subscriber().EnsureLoaded();
    prompts_.SetStatus({});
    return true;
  });
  prompts_.SetStatus({});
  current_ = rules;
  stack_->setCurrentIndex(rules);
  navigation_->setCurrentRow(rules);
  title_->SetRightCaption(captions_.Tr(kTitles[rules]));
}

void AlertHandlersWindow::DeleteSelected() {
  // Nothing is asked when nothing is selected.
  const std::vector<std::int32_t> ids = grids_[current_]->SelectedKeys("Id");
  if (ids.empty() ||
      !prompts_.AskConfirm(captions_.Tr(QT_TRANSLATE_NOOP("Machines", "Delete the selected alert handlers?"))))
    return;
  ListTableModel& model = List(current_).Model();
  for (std::int32_t id : ids) {
    // Searches the rows for each id and stops at the first match, since deleting a row shifts the
    // indices of those after it.
    for (int row = 0; row < model.rowCount(); ++row) {
      if (model.Value(row, "Id") == data::Value(id)) {
        // Marks the row as deleted in the local model only; the server sees the deletion on Save.
        model.DeleteRow(row);
        break;
      }
    }
  }
}

bool AlertHandlersWindow::HasChanges() const {
  for (int rules = kIgnore; rules <= kSmartUpdate; ++rules) {
    const ListTableModel& model = List(static_cast<Rules>(rules)).Model();
    // A list that was never opened cannot hold changes, so it is skipped without being touched.
    if (model.IsOpen() && model.Table().HasChanges()) return true;
  }
  return false;
}

bool AlertHandlersWindow::Save() {
  const bool saved = RunShowingErrors(prompts_, [this] {
    prompts_.SetStatus(captions_.Tr(QT_TRANSLATE_NOOP("Machines", "Posting changes to server")));
    for (int rules = kIgnore; rules <= kSmartUpdate; ++rules) {
      ServerList& list = List(static_cast<Rules>(rules));
      // Posts the lists in rule order and stops at the first failure. Lists already posted stay
      // posted, and the later ones keep their changes.
      if (list.Model().IsOpen() && list.Model().Table().HasChanges() && !list.ApplyUpdates()) return false;
    }
    prompts_.SetStatus({});
    return true;
  });
  prompts_.SetStatus({});
  return saved;
}

void AlertHandlersWindow::Discard() {
  RunShowingErrors(prompts_, [this] {
    for (int rules = kIgnore; rules <= kSmartUpdate; ++rules) {
      ListTableModel& model = List(static_cast<Rules>(rules)).Model();
      // Reopening reads the list from the server again, which brings back the rows deleted
      // locally.
      if (model.IsOpen() && model.Table().HasChanges()) model.Reopen();  // read again: the deletions are gone
    }
    return true;
  });
}

void AlertHandlersWindow::closeEvent(QCloseEvent* event) {
  if (!closing_handled_ && HasChanges()) {
    const CloseAnswer answer = AskSaveBeforeClosing(*this, prompts_);
    // Staying, or a save that fails, cancels the close, so no change is lost without the user
    // choosing it.
    if (answer == CloseAnswer::kStay || (answer == CloseAnswer::kSave && !Save())) {
      event->ignore();
      return;
    }
    if (answer == CloseAnswer::kDiscard) Discard();
  }
  event->accept();
}

void AlertHandlersWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    captions_.Retranslate();
    // The title is set again by hand because it was given plain text, not registered with
    // captions_.
    title_->SetRightCaption(captions_.Tr(kTitles[current_]));
    for (DetailGrid* grid : grids_) grid->Retranslate();
  }
  QMainWindow::changeEvent(event);
}

}  // namespace vex::client
