/*
 * Hosts the desk hub's shell: a navigation tree beside a stack of pages, menus and a toolbar, all
 * built from the DeskhubCommands, DeskhubPages, NavGroups and BarGroups tables. The tables' names
 * key commands_, and toolbar and menu slots mirror whichever command the current page supplies.
 * Pages hand in their content through SetPage. GoTo runs a page's first load once, then ShowPage
 * rebinds the slots, shows the page's bar group and selects its tree item. After the first show
 * two event threads poll the server and post work through pump_'s queue. They are stopped on
 * close, on destruction and whenever FollowLogon picks up a new session.
 */
#include "client/shell/windows/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <string_view>
#include <utility>

#include "client/shell/session/logon_attempt.h"
#include "client/shell/session/responsive_channel.h"
#include "client/shell/threads/event_threads.h"
#include "client/shell/windows/about_box.h"
#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/close_question.h"
#include "client/shell/windows/command_bar.h"
#include "client/shell/windows/help_topics.h"
#include "client/shell/windows/language.h"
#include "client/shell/windows/logon_window.h"
#include "client/shell/windows/window_placement.h"

namespace vex::client {
namespace {

// Every caption from the tables is translated in the one "Deskhub" context, whichever class shows
// it.
QString Tr(const char* text) { return QCoreApplication::translate("Deskhub", text); }

// Page items store their DeskhubPage as an int under this role; group items store nothing under
// it.
constexpr int kPageRole = Qt::UserRole;

// Each entry maps a language menu command to its language. ConnectCommands shows only the entries
// for which IsOffered holds.
constexpr std::pair<const char*, Language> kLanguageCommands[] = {
    {"actLangEnglish", kEnglish}, {"actLangFrench", kFrench}, {"actLangGerman", kGerman}};

std::chrono::milliseconds EventCheckInterval(const ClientSettings& settings) {
  // Falls back to 30000 ms, that is 30 seconds, when the setting is absent.
  return std::chrono::milliseconds(settings.ReadInteger("Event Check Interval", 30000));
}

std::chrono::milliseconds PollMonitorInterval(const ClientSettings& settings) {
  // Falls back to 5000 ms, that is 5 seconds, for the monitor's fast polling.
  return std::chrono::milliseconds(settings.ReadInteger("Poll Monitor Interval", 5000));
}

}  // namespace

// BuildCommands must come first, because the menus, the toolbar, GateByRights and ConnectCommands
// all look actions up by name. Retranslate then sets every text, and the stored placement is
// applied last.
MainWindow::MainWindow(Desk& desk, QWidget* parent)
    : QMainWindow(parent),
      desk_(desk),
      access_(desk.access),
      user_(LoggedOnUser()),
      prompts_(this, statusBar()),
      navigation_(new QTreeWidget),
      stack_(new QStackedWidget),
      toolbar_(AddCommandBar(*this, "barMain")),
      mail_status_(new QLabel) {
  setObjectName("frmDeskhub");
  statusBar()->setObjectName("statBar");
  mail_status_->setObjectName("statMail");
  // Wide enough for the count of new mail, and wider for a sentence the check tells.
  mail_status_->setMinimumWidth(200);
  statusBar()->addPermanentWidget(mail_status_);
  BuildCommands();
  BuildMenus();
  BuildToolbar();
  BuildNavigation();
  BuildPages();
  auto* splitter = new QSplitter;
  splitter->addWidget(navigation_);
  splitter->addWidget(stack_);
  splitter->setStretchFactor(1, 1);
  // The stack has stretch factor 1, so extra width goes to the pages. 200 and 1000 are only the
  // starting widths of the two panes.
  splitter->setSizes({200, 1000});
  setCentralWidget(splitter);
  resize(1024, 700);
  GateByRights();
  ConnectCommands();
  Retranslate();
  RestorePlacement(*this, access_.Settings());
}

// Both threads were built with a reference to this window, so they are stopped before its members
// are destroyed.
MainWindow::~MainWindow() { StopEventThreads(); }

// Builds three sets of actions: table commands, page go commands not already among them, and
// toolbar slots. Slots have no handler of their own and only forward to a page's command.
void MainWindow::BuildCommands() {
  for (const CommandInfo& info : DeskhubCommands()) {
    auto* action = new QAction(this);
    action->setObjectName(info.name);
    action->setShortcut(QKeySequence(QString::fromLatin1(info.shortcut)));
    action->setEnabled(false);  // until a handler is given
    commands_[info.name] = action;
  }
  for (const PageInfo& page : DeskhubPages()) {
    if (commands_.count(page.go)) continue;  // Home is a command of the View menu too
    auto* action = new QAction(this);
    action->setObjectName(page.go);
    commands_[page.go] = action;
  }
  for (const ToolbarSlot& slot : kToolbarSlots) {
    auto* action = new QAction(this);
    action->setObjectName(slot.name);
    action->setShortcut(QKeySequence(QString::fromLatin1(slot.shortcut)));
    // A slot stays hidden until BindSlot gives it a command.
    action->setVisible(false);
    slots_[slot.name] = action;
  }
}

void MainWindow::BuildMenus() {
  // The menus are created untitled; Retranslate sets their titles.
  file_menu_ = menuBar()->addMenu(QString());
  new_menu_ = file_menu_->addMenu(QString());
  tools_menu_ = menuBar()->addMenu(QString());
  view_menu_ = menuBar()->addMenu(QString());
  help_menu_ = menuBar()->addMenu(QString());
  language_menu_ = tools_menu_->addMenu(QString());
  file_menu_->setObjectName("mnuFile");
  new_menu_->setObjectName("mnuNew");
  tools_menu_->setObjectName("mnuTools");
  view_menu_->setObjectName("mnuView");
  help_menu_->setObjectName("mnuHelp");
  language_menu_->setObjectName("mnuLanguage");
  auto add = [this](CommandMenu menu, QMenu* target) {
    for (const CommandInfo& info : DeskhubCommands()) {
      if (info.menu != menu) continue;
      // A separator is added only when something is already above it, so a menu never starts with
      // one.
      if (info.separator_before && !target->isEmpty()) target->addSeparator();
      target->addAction(commands_.at(info.name));
    }
  };
  add(CommandMenu::kFileNew, new_menu_);
  // The File menu's order is: commands of kFile, then print and preview slots, then kFile again,
  // then the delete slot, then kFileEnd. The New submenu is filled first.
  file_menu_->addAction(slots_.at("miPrint"));
  file_menu_->addAction(slots_.at("miPreview"));
  add(CommandMenu::kFile, file_menu_);
  file_menu_->addAction(slots_.at("miDelete"));
  add(CommandMenu::kFileEnd, file_menu_);
  add(CommandMenu::kTools, tools_menu_);
  add(CommandMenu::kLanguage, language_menu_);
  add(CommandMenu::kView, view_menu_);
  add(CommandMenu::kHelp, help_menu_);
}

void MainWindow::BuildToolbar() {
  // The commands of every page, each shown while its page shows, then the help commands.
  const char* const order[] = {"actGoWelcome",
                               "actNewFolder",
                               "actNewCategory",
                               "miNew",
                               "actNewNetworkMachine",
                               "miPrint",
                               "miPreview",
                               "actSearch",
                               "actViewInBrowser",
                               "actMergeOrganizations",
                               "actMergeSoftware",
                               "actMergeHelpcalls",
                               "actAutoHandle",
                               "actCheckMail",
                               "actMergeMessageHelpcalls",
                               "actScanNetwork",
                               "actAuditMachine",
                               "actInstallParts",
                               "actClaim",
                               "miRefresh",
                               "miDelete",
                               "|",
                               "actHelp",
                               "actWhatsThis"};
  for (const char* name : order) {
    // "|" is a separator marker. Any other name is looked up among the slots first, then among the
    // commands.
    if (std::string_view(name) == "|")
      toolbar_->addSeparator();
    else
      toolbar_->addAction(slots_.count(name) ? slots_.at(name) : commands_.at(name));
  }
}

void MainWindow::BuildNavigation() {
  navigation_->setObjectName("navBar");
  navigation_->setHeaderHidden(true);
  navigation_->setRootIsDecorated(false);
  navigation_->setIndentation(12);
  for (const NavGroupInfo& group : NavGroups()) {
    auto* top = new QTreeWidgetItem(navigation_);
    QFont bold = top->font(0);
    bold.setBold(true);
    top->setFont(0, bold);
    // Group items are enabled but not selectable, so clicking a group only toggles it.
    top->setFlags(Qt::ItemIsEnabled);
    for (DeskhubPage page : group.items) {
      auto* child = new QTreeWidgetItem(top);
      child->setData(0, kPageRole, static_cast<int>(page));
    }
    top->setExpanded(true);
  }
  // A click on a page item triggers that page's go command, so navigation runs the same handler,
  // with the same error display, as the menu command.
  connect(navigation_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    if (item->parent() == nullptr) {
      item->setExpanded(!item->isExpanded());
      return;
    }
    Command(PageOf(static_cast<DeskhubPage>(item->data(0, kPageRole).toInt())).go)->trigger();
  });
  // Expanding a group may collapse the others; see GroupExpanded.
  connect(navigation_, &QTreeWidget::itemExpanded, this, &MainWindow::GroupExpanded);
}

// Each page starts as a coloured header with a stretch at layout index 1, which SetPage later
// swaps for the page's view.
void MainWindow::BuildPages() {
  stack_->setObjectName("pgMain");
  for (const PageInfo& info : DeskhubPages()) {
    auto* page = new QWidget;
    page->setObjectName(info.name);
    auto* header = new QLabel;
    header->setObjectName(QString::fromLatin1(info.name) + "Header");
    header->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    header->setStyleSheet("background: #316AC5; color: white; font-weight: bold; font-size: 12pt; padding: 6px;");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header);
    layout->addStretch();
    stack_->addWidget(page);
    pages_[info.page] = page;
    headers_[info.page] = header;
  }
}

// Index 1 is the stretch that BuildPages put after the header.
void MainWindow::SetPage(DeskhubPage page, PageContent content) {
  auto* layout = static_cast<QVBoxLayout*>(pages_.at(page)->layout());
  if (content.view != nullptr) {
    delete layout->takeAt(1);  // the stretch that held the place
    layout->insertWidget(1, content.view, 1);
  }
  contents_[page] = std::move(content);
  // The page is redrawn at once only if it is already showing. Before the first show, showEvent's
  // GoTo shows it instead.
  if (page == current_ && shown_before_) GoTo(page);
}

void MainWindow::SetHeaderText(DeskhubPage page, const QString& text) { headers_.at(page)->setText(text); }

QString MainWindow::HeaderText(DeskhubPage page) const { return headers_.at(page)->text(); }

void MainWindow::RefreshWithStatus(const std::string& list, const QString& text) {
  // The list is named by a string, and its subscriber refreshes while the status text shows.
  WithBusyStatus(prompts_, text, [&] { desk_.lists.List(list).Subscriber().Refresh(); });
}

bool MainWindow::EnsureLoadedWithStatus(const std::string& list, const QString& text) {
  bool loaded = false;
  // The result is captured by reference and answered after the busy status ends.
  WithBusyStatus(prompts_, text, [&] { loaded = desk_.lists.List(list).Subscriber().EnsureLoaded(); });
  return loaded;
}

void MainWindow::SpeakWithStatus(const std::string& speaker, const QString& text) {
  WithBusyStatus(prompts_, text, [&] { desk_.lists.Speaker(speaker).Speak(); });
}

void MainWindow::BindDelete(DeskhubPage page, QAction* remove) {
  // The action is not stored in the page's content, so the next ShowPage of that page binds
  // content.remove again.
  if (page == current_) BindSlot(slots_.at("miDelete"), remove);
}

void MainWindow::GateByRights() {
  // This requires the current user to have an Access record, which is dereferenced without a
  // check.
  const contract::TUserAccess& access = *access_.CurrentUser().Access;
  for (const CommandInfo& info : DeskhubCommands()) commands_.at(info.name)->setVisible(CommandShown(info, access));
  for (int i = 0; i < navigation_->topLevelItemCount(); ++i)
    navigation_->topLevelItem(i)->setHidden(!lib::HasModule(access, NavGroups()[i].module));
  navigation_->setVisible(NavigationShown(access));
}

// Each call adds one more connection to the action. Anything the handler throws is shown by
// RunShowingErrors and not passed on. The action is then enabled, since BuildCommands disabled it.
void MainWindow::Handle(const char* name, std::function<void()> handler) {
  QAction* action = Command(name);
  connect(action, &QAction::triggered, this, [this, handler = std::move(handler)] {
    RunShowingErrors(prompts_, [&handler] {
      handler();
      return true;
    });
  });
  action->setEnabled(true);
}

QAction* MainWindow::Command(const char* name) const { return commands_.at(name); }

void MainWindow::ConnectCommands() {
  for (const PageInfo& info : DeskhubPages()) {
    const DeskhubPage page = info.page;
    Handle(info.go, [this, page] { GoTo(page); });
  }
  for (const CommandInfo& info : DeskhubCommands()) {
    // A command with an item type opens a new item of that kind through desk_.openers.
    if (info.item_type == nullptr) continue;
    const std::string kind = info.item_type;
    Handle(info.name, [this, kind] { desk_.openers.Create(kind); });
  }
  Handle("actSearch", [this] {
    // Indexing contents_ creates empty content for a page that has none, and the call runs only
    // when the page set a search handler.
    if (contents_[current_].search) contents_[current_].search();
  });
  Handle("actFieldChooser", [this] {
    if (contents_[current_].choose_fields) contents_[current_].choose_fields();
  });
  Handle("actLogOff", [this] { LogOff(); });
  Handle("actClose", [this] { close(); });
  // Both end the program, also while a call waits on a server that stopped answering.
  LetRunWhileCallsWait(*Command("actLogOff"));
  LetRunWhileCallsWait(*Command("actClose"));
  Handle("actProfileManager", [this] { desk_.openers.Open("profile", 0); });
  // Shown to administrators alone (GateByRights); the server refuses the settings to anybody else.
  Handle("actOptions", [this] { desk_.openers.Open("system-settings", 0); });
  Handle("actGoReports", [this] {
    // A remote server serves a reports page on the web. An in-process server points to a local
    // file under the program folder, whose path is expected to end in a separator, since
    // "VexReportLoom" is appended directly.
    if (access_.IsRemoteServer())
      prompts_.OpenAddress(ReportsPage(access_.Server(), access_.CurrentUser().UserName));
    else
      prompts_.OpenAddress(QUrl::fromLocalFile(QString::fromStdString(access_.ProgramFolder()) + "VexReportLoom").toString());
  });
  Handle("actGoKnowledgeBase", [this] { prompts_.OpenAddress(KnowledgeBasePage(access_.Server())); });
  // The knowledge base is a page of the web portal, which an in-process server has not.
  Command("actGoKnowledgeBase")->setEnabled(access_.IsRemoteServer());
  Handle("actHelp", [this] { ShowHelpTopic(access_, "Contents"); });
  Handle("actWhatsThis", [] {
    // The same command toggles What's This mode on and off.
    if (QWhatsThis::inWhatsThisMode())
      QWhatsThis::leaveWhatsThisMode();
    else
      QWhatsThis::enterWhatsThisMode();
  });
  Handle("actHelpTutorials", [this] { prompts_.OpenAddress(TutorialsPage()); });
  Handle("actHelpAbout", [this] { ShowAbout(access_, this); });
  // Only languages with translations are offered; the one in force is checked.
  auto* languages = new QActionGroup(this);
  for (const auto& [name, language] : kLanguageCommands) {
    // The language is copied by an init-capture because a structured binding cannot be captured by
    // a C++17 lambda. The action group makes the checks exclusive.
    Handle(name, [this, language = language] { SetLanguage(access_.Settings(), language); });
    QAction* command = Command(name);
    command->setVisible(IsOffered(language));
    command->setCheckable(true);
    languages->addAction(command);
  }
}

void MainWindow::Retranslate() {
  setWindowTitle(Text("Deskhub", "VEX Deskhub"));
  for (const CommandInfo& info : DeskhubCommands()) {
    QAction* action = commands_.at(info.name);
    action->setText(Tr(info.caption));
    // A command without a toolbar caption gets an empty icon text.
    action->setIconText(info.toolbar_caption != nullptr ? Tr(info.toolbar_caption) : QString());
    action->setToolTip(Tr(info.hint));
    action->setStatusTip(Tr(info.hint));
  }
  for (const PageInfo& info : DeskhubPages())
    if (std::string_view(info.go) != "actGoWelcome") Command(info.go)->setText(Tr(info.caption));
  // This puts each page's table header back, replacing any text set through SetHeaderText.
  ShowPageHeaders();
  for (int i = 0; i < navigation_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* group = navigation_->topLevelItem(i);
    group->setText(0, Tr(NavGroups()[i].caption));
    for (int j = 0; j < group->childCount(); ++j)
      group->child(j)->setText(0, Tr(PageOf(NavGroups()[i].items[j]).caption));
  }
  file_menu_->setTitle(Text("Deskhub", "&File"));
  new_menu_->setTitle(Text("Deskhub", "&New"));
  tools_menu_->setTitle(Text("Deskhub", "&Tools"));
  language_menu_->setTitle(Text("Deskhub", "&Language"));
  view_menu_->setTitle(Text("Deskhub", "&View"));
  help_menu_->setTitle(Text("Deskhub", "&Help"));
  for (const auto& [name, language] : kLanguageCommands) Command(name)->setChecked(access_.Language() == language);
  ShowPage(current_);  // the slots take the new texts of their commands
}

void MainWindow::ShowPageHeaders() {
  for (const PageInfo& info : DeskhubPages()) headers_.at(info.page)->setText(Tr(info.header));
}

void MainWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  // The overview help opens on the first activation in which the stored flag is false. Storing the
  // flag keeps it from opening again for these settings.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
      !access_.Settings().ReadBool("Software run before", false)) {
    ShowHelpTopic(access_, "InterfaceOverview", HelpFocus::kStayBehind);
    access_.Settings().WriteBool("Software run before", true);
  }
  QMainWindow::changeEvent(event);
}

void MainWindow::BindSlot(QAction* slot, QAction* command) {
  // These two disconnects drop the old trigger forwarding from the slot to this window, and the
  // old command's updates to the slot. Without them, a slot rebound across pages would trigger
  // every command it was ever bound to.
  slot->disconnect(this);
  if (QAction* before = bound_[slot]) before->disconnect(slot);
  bound_[slot] = command;
  // A null command hides the slot.
  slot->setVisible(command != nullptr);
  if (command == nullptr) return;
  // The slot follows its command: a new language or state shows at once, not at the next bind.
  const auto follow = [slot, command] {
    slot->setText(command->text());
    slot->setToolTip(command->toolTip());
    slot->setIcon(command->icon());
    slot->setEnabled(command->isEnabled());
  };
  follow();
  connect(command, &QAction::changed, slot, follow);
  // Triggering the slot triggers its command, so the command's own Handle runs.
  connect(slot, &QAction::triggered, this, [command] { command->trigger(); });
}

// A command listed in several bar groups is shown if any of them is on. The grid-controls group
// follows grid_controls rather than the group name. Commands in no bar group keep the visibility
// GateByRights gave them, and the user's rights still apply to every command shown here.
void MainWindow::ShowBarGroup(const char* group, bool grid_controls) {
  const contract::TUserAccess& access = *access_.CurrentUser().Access;
  std::map<std::string, bool> shown;
  for (const BarGroup& bar : BarGroups()) {
    const bool on = std::string_view(bar.name) == kGridControls ? grid_controls : std::string_view(bar.name) == group;
    // operator[] starts an unseen command at false, so the or-ing works on its first sight.
    for (const char* command : bar.commands) shown[command] = shown[command] || on;
  }
  for (const CommandInfo& info : DeskhubCommands()) {
    auto found = shown.find(info.name);
    if (found != shown.end()) commands_.at(info.name)->setVisible(found->second && CommandShown(info, access));
  }
}

void MainWindow::GoTo(DeskhubPage page) {
  PageContent& content = contents_[page];
  // The first load runs once per page until ForgetPreviousUser clears loaded_. If it throws,
  // loaded_ stays false, so it is tried again at the next visit.
  if (!loaded_[page] && content.first_load) {
    content.first_load();
    loaded_[page] = true;
  }
  ShowPage(page);
  // visit runs on every arrival, after the page is shown.
  if (content.visit) content.visit();
}

void MainWindow::ShowPage(DeskhubPage page) {
  const PageContent& content = contents_[page];
  const PageInfo& info = PageOf(page);
  // current_ is set before the slots are bound, so BindDelete and the search and field chooser
  // commands act on this page.
  current_ = page;
  ShowBarGroup(info.bar_group, info.grid_controls);
  BindSlot(slots_.at("miNew"), content.new_item);
  BindSlot(slots_.at("miPrint"), content.print);
  BindSlot(slots_.at("miPreview"), content.preview);
  BindSlot(slots_.at("miRefresh"), content.refresh);
  BindSlot(slots_.at("miDelete"), content.remove);
  stack_->setCurrentWidget(pages_.at(page));
  // The selection is cleared first, so a page with no tree item leaves nothing selected.
  navigation_->setCurrentItem(nullptr);
  for (int i = 0; i < navigation_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* group = navigation_->topLevelItem(i);
    for (int j = 0; j < group->childCount(); ++j)
      if (group->child(j)->data(0, kPageRole).toInt() == static_cast<int>(page))
        navigation_->setCurrentItem(group->child(j));
  }
  GroupsFollowPage();
}

void MainWindow::GroupExpanded(QTreeWidgetItem* group) {
  // The accordion works only while the tree is shorter than kTallNavigation; a taller tree keeps
  // every group open.
  if (navigation_->height() >= kTallNavigation) return;
  for (int i = 0; i < navigation_->topLevelItemCount(); ++i)
    if (navigation_->topLevelItem(i) != group) navigation_->topLevelItem(i)->setExpanded(false);
}

void MainWindow::GroupsFollowPage() {
  // This does nothing while the window is hidden or tall. resizeEvent calls it again, so shrinking
  // the window applies it.
  if (!isVisible() || height() >= kTallNavigation) return;
  const QSignalBlocker quiet(navigation_);  // no accordion while the groups are set
  for (int i = 0; i < navigation_->topLevelItemCount(); ++i)
    navigation_->topLevelItem(i)->setExpanded(GroupHoldsPage(NavGroups()[i].group, current_));
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  GroupsFollowPage();
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The rest runs on the first show only. The Welcome page is entered with errors shown, and only
  // then do the event threads start.
  if (shown_before_) return;
  shown_before_ = true;
  RunShowingErrors(prompts_, [this] {
    GoTo(DeskhubPage::kWelcome);
    return true;
  });
  raise();
  activateWindow();
  StartEventThreads();
}

// Each thread registers on its own, so the first show never waits on the server.
void MainWindow::StartEventThreads() {
  // The token is read once here, so a new session needs the threads restarted, which FollowLogon
  // does.
  const std::string token = access_.Token();
  const ClientSettings& settings = access_.Settings();
  server_events_ = std::make_unique<ServerEventThread>(*this, &pump_.Queue(), token, EventCheckInterval(settings));
  monitor_events_ = std::make_unique<MonitorEventThread>(
      *this, &pump_.Queue(), token,
      fast_monitor_polling_ ? PollMonitorInterval(settings) : EventCheckInterval(settings));
}

void MainWindow::SetFastMonitorPolling(bool fast) {
  fast_monitor_polling_ = fast;
  const ClientSettings& settings = access_.Settings();
  // Without a running monitor thread the choice is only stored, and StartEventThreads uses it.
  if (monitor_events_) monitor_events_->SetInterval(fast ? PollMonitorInterval(settings) : EventCheckInterval(settings));
}

// Both threads are asked at once and served while they end; one still in a call to a stalled
// server when the grace is over is left to end on its own.
void MainWindow::StopEventThreads() {
  // Both threads are told to stop before any wait, so they wind down in parallel. The shared
  // deadline limits the whole wait to one kStopGrace.
  for (VexServerThread* thread : std::initializer_list<VexServerThread*>{monitor_events_.get(), server_events_.get()})
    if (thread != nullptr) thread->Terminate();
  const auto deadline = std::chrono::steady_clock::now() + kStopGrace;
  StopOrAbandon(monitor_events_, deadline);
  StopOrAbandon(server_events_, deadline);
}

// Every other window of the program closes first, as its own close does (a record window asks
// about its changes); one that stays open keeps this window, and the program, open.
bool MainWindow::CloseOtherWindows() {
  for (QWidget* other : QApplication::topLevelWidgets())
    if (other != this && other->isVisible() && !other->close()) return false;
  return true;
}

QStringList MainWindow::CloseWindowsOfPreviousUser() {
  ChangesDroppedOnClose dropping;
  std::vector<QPointer<QWidget>> others;
  // The windows are held by QPointer, so one deleted while another closes is skipped rather than
  // used.
  for (QWidget* other : QApplication::topLevelWidgets())
    if (other != this && other->isVisible()) others.emplace_back(other);
  for (const QPointer<QWidget>& other : others) {
    // A window whose close succeeded, or that is gone or already hidden, needs nothing more.
    if (other.isNull() || !other->isVisible() || other->close()) continue;
    // A window that refused to close is noted and hidden, so its unsaved changes are dropped from
    // view. Its name is returned for the message.
    dropping.Note(*other);
    other->hide();
  }
  return dropping.Windows();
}

MainWindow::SessionUser MainWindow::LoggedOnUser() {
  const contract::TUser& user = access_.CurrentUser();
  // The user is identified by server, id and name, which SameAs compares.
  return {access_.Server(), user.Id, user.UserName};
}

QStringList MainWindow::ForgetPreviousUser() {
  // The windows are closed before the desk forgets the user, while they still belong to the old
  // session.
  const QStringList dropped = CloseWindowsOfPreviousUser();
  desk_.ForgetPreviousUser();
  statusBar()->clearMessage();
  ShowPageHeaders();
  // Clearing loaded_ makes every page run its first load again for the new user.
  loaded_.clear();
  GateByRights();
  ShowPage(DeskhubPage::kWelcome);
  emit UserChanged();
  return dropped;
}

void MainWindow::FollowLogon() {
  const SessionUser previous = user_;
  user_ = LoggedOnUser();
  // The same user logging on again, as after an authentication failure, keeps the windows and
  // pages.
  const bool another = !user_.SameAs(previous);
  const QStringList dropped = another ? ForgetPreviousUser() : QStringList();
  // The events of the new session.
  if (shown_before_) {
    StopEventThreads();
    StartEventThreads();
  }
  if (!another) return;
  RunShowingErrors(prompts_, [this] {
    GoTo(DeskhubPage::kWelcome);
    return true;
  });
  if (!dropped.isEmpty())
    prompts_.ShowMessage(Text("Deskhub",
                              "The windows of %1 were closed: another user has logged on. The changes not "
                              "saved in them can no longer be saved as %1 and were dropped:\n\n%2")
                             .arg(QString::fromStdString(previous.name), dropped.join("\n")));
}

void LogonAgain(ServerAccess& access, lib::ModuleSet modules, MainWindow* window) {
  // Passing false for automatic logon means the logon window always opens. A cancelled logon
  // leaves this window unchanged.
  if (Logon(access, modules, false) && window != nullptr) window->FollowLogon();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // An ignored close keeps this window, and so the program, running.
  if (!CloseOtherWindows()) return event->ignore();
  // Placement is stored, Closing emitted and the threads stopped only once the close is certain.
  StorePlacement(*this, access_.Settings());
  emit Closing();
  StopEventThreads();
  event->accept();
}

void MainWindow::LogOff() {
  // The saved password is dropped only when the close went through.
  if (close()) DropSavedPassword(access_);
}

}  // namespace vex::client
