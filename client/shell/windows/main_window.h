// The main window of a logged-on desk: a navigation bar of the user's modules on the left, one
// page per list, the menus and the toolbar whose five slots follow the page, and the two event
// threads that poll the server from the first show until the window closes. Pages bring their
// views and commands through SetPage; New commands ask the desk's window openers for a new item
// of their kind, and Tools > Profile Editor and Settings for the "profile" and "system-settings"
// windows; a command is enabled once its handler is given. The window belongs to the user logged
// on: when another one logs on, nothing the previous one was shown stays.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>

#include "client/shell/lists/desk.h"
#include "client/shell/session/deskhub_layout.h"
#include "client/shell/windows/dialog_prompts.h"
#include "client/shell/windows/main_thread_pump.h"
#include "vex/lib/thread_owners.h"

class QLabel;
class QStackedWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace vex {
class ServerEventThread;
class MonitorEventThread;
}  // namespace vex

namespace vex::client {

class MainWindow : public QMainWindow, public lib::IVexServerEventImplementor, public lib::IVexMonitorEventImplementor {
  Q_OBJECT
 public:
  // The desk outlives the window.
  explicit MainWindow(Desk& desk, QWidget* parent = nullptr);
  ~MainWindow() override;

  Desk& TheDesk() const { return desk_; }
  // The window's status bar and boxes.
  DialogPrompts& WindowPrompts() { return prompts_; }

  // What a page brings: its view, the commands for the five toolbar slots (null hides a slot),
  // its first load (run on the first visit, before the page shows), what every visit does once
  // the page shows, and the Search and Field Chooser of its grid. Given once per page.
  struct PageContent {
    QWidget* view = nullptr;
    QAction* new_item = nullptr;
    QAction* print = nullptr;
    QAction* preview = nullptr;
    QAction* refresh = nullptr;
    QAction* remove = nullptr;
    std::function<void()> first_load{};
    std::function<void()> visit{};
    std::function<void()> search{};
    std::function<void()> choose_fields{};
  };
  void SetPage(DeskhubPage page, PageContent content);
  // The right caption of the page's header.
  void SetHeaderText(DeskhubPage page, const QString& text);
  QString HeaderText(DeskhubPage page) const;

  // The desk's list reloaded, loaded unless it is, or the speaker spoken, under the status text
  // and the hourglass. EnsureLoadedWithStatus tells whether it loaded now.
  void RefreshWithStatus(const std::string& list, const QString& text);
  bool EnsureLoadedWithStatus(const std::string& list, const QString& text);
  void SpeakWithStatus(const std::string& speaker, const QString& text);

  // Offered once a program run: the question whether to make the first network.
  bool network_assistant_offered = false;

  // Another of the page's commands in the toolbar's Delete place (its grid or its tree was
  // clicked); while another page shows, nothing changes: a page's commands act only where it shows.
  void BindDelete(DeskhubPage page, QAction* remove);

  // The named command ("actGoUsers", "actNewHelpcall"); giving it a handler enables it.
  QAction* Command(const char* name) const;
  void Handle(const char* name, std::function<void()> handler);

  void GoTo(DeskhubPage page);
  DeskhubPage CurrentPage() const { return current_; }
  bool EventThreadsRunning() const { return server_events_ != nullptr && monitor_events_ != nullptr; }
  // After a logon: the event threads poll under the new session. The same user goes on with his
  // windows as they were; for another user (or server) the previous user's windows close, their
  // unsaved changes dropped and told once, the commands and navigation follow the new rights, and
  // every list, tree, count and status text is emptied before the home page loads for him.
  void FollowLogon();

  // The monitor event thread polls every "Poll Monitor Interval" while fast (a monitor's log is
  // shown), else every "Event Check Interval".
  void SetFastMonitorPolling(bool fast);
  bool FastMonitorPolling() const { return fast_monitor_polling_; }

 signals:
  // Told on the main thread as the event threads deliver; the event lives for the call only.
  void NewMessagesArrived(int count);
  void MonitorEventArrived(int monitor, const contract::TMonitorEvent& event);
  // The window is closing: pages keep their layouts.
  void Closing();
  // Another user logged on: pages forget what they showed the previous one (the desk's lists are
  // empty by then, the home page shows).
  void UserChanged();

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::string GetServerURL() override { return desk_.access.Server(); }
  void ThreadFinished(VexServerThread&) override {}
  // A failed poll is not shown; the thread goes on.
  void EventError(const std::exception&) override {}
  void NewMessages(int count) override { emit NewMessagesArrived(count); }
  void MonitorEventReceived(int monitor, const contract::TMonitorEvent& event) override {
    emit MonitorEventArrived(monitor, event);
  }

  void BuildCommands();
  void BuildMenus();
  void BuildToolbar();
  void BuildNavigation();
  void BuildPages();
  void GateByRights();
  void ConnectCommands();
  void Retranslate();
  void ShowPageHeaders();
  void BindSlot(QAction* slot, QAction* command);
  void ShowBarGroup(const char* group, bool grid_controls);
  // The page, its bar group and its slots, without loading it.
  void ShowPage(DeskhubPage page);
  void GroupExpanded(QTreeWidgetItem* group);
  void GroupsFollowPage();
  void StartEventThreads();
  void StopEventThreads();
  bool CloseOtherWindows();
  // The previous user's windows closed without a question; one that cannot close now (its save
  // waits on the server) is hidden. The titles of those whose changes were dropped.
  QStringList CloseWindowsOfPreviousUser();
  // Another user logged on: nothing of the previous one stays, and the home page shows, not yet
  // loaded. The titles of the windows whose changes were dropped.
  QStringList ForgetPreviousUser();
  void LogOff();

  // Whom the window is for: a user of a server.
  struct SessionUser {
    std::string server;
    std::int32_t id = 0;
    std::string name;
    bool SameAs(const SessionUser& other) const { return server == other.server && id == other.id; }
  };
  SessionUser LoggedOnUser();

  Desk& desk_;
  ServerAccess& access_;
  SessionUser user_;
  DialogPrompts prompts_;
  MainThreadPump pump_;
  std::map<std::string, QAction*> commands_;
  std::map<std::string, QAction*> slots_;
  std::map<QAction*, QPointer<QAction>> bound_;  // each slot's command
  std::map<DeskhubPage, PageContent> contents_;
  std::map<DeskhubPage, QWidget*> pages_;
  std::map<DeskhubPage, QLabel*> headers_;
  std::map<DeskhubPage, bool> loaded_;
  QTreeWidget* navigation_;
  QStackedWidget* stack_;
  QToolBar* toolbar_;
  QLabel* mail_status_;
  QMenu* file_menu_;
  QMenu* new_menu_;
  QMenu* tools_menu_;
  QMenu* language_menu_;
  QMenu* view_menu_;
  QMenu* help_menu_;
  DeskhubPage current_ = DeskhubPage::kWelcome;
  bool shown_before_ = false;
  bool fast_monitor_polling_ = true;
  std::unique_ptr<ServerEventThread> server_events_;
  std::unique_ptr<MonitorEventThread> monitor_events_;
};

// The logon asked for by an authentication failure: the logon window again, then the main window
// (none while it is not made yet) follows the session it opened.
void LogonAgain(ServerAccess& access, lib::ModuleSet modules, MainWindow* window);

}  // namespace vex::client
