// The main window's mail: Check Mail asks the server on a thread of the window's own to send and
// fetch the help desk's mail now (one check at a time, the Messages header's busy picture and the
// status texts meanwhile), then reads the day's counters again, tells how many new messages wait
// and plays the new-mail sound, or tells in the status bar that the check could not be made or the
// mailbox not reached, and reloads the lists of messages and help calls; a new-mail event of the server reloads the message list and plays
// the sound while the tray program runs for this server. Closing the window stops a running
// check: its thread is joined while its calls to this side are served, and abandoned to end on
// its own when the server does not answer within the stop grace.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

#include "client/shell/pages/alert_sound.h"
#include "client/shell/windows/main_thread_pump.h"
#include "client/shell/windows/main_window.h"
#include "vex/lib/thread_owners.h"

class QLabel;
class QProgressBar;

namespace vex {
class MailCheckThread;
}

namespace vex::client {

class HomePage;
class ListPage;

class MailCheck final : public QObject, public lib::IVexMailCheckImplementor {
  Q_OBJECT
 public:
  // Handles the window's Check Mail and its new-mail events; the window owns the check, and the
  // home and messages pages outlive it.
  MailCheck(MainWindow& window, HomePage& home, ListPage& messages);
  ~MailCheck() override;

  // The Check Mail command.
  void Start();
  // Aborts a running check (the window closes): says so in the status bar, asks the thread to
  // end and waits for it (within the stop grace); the check then reports nothing.
  void Stop();
  bool Running() const { return running_; }

  void SetSoundPlayer(std::unique_ptr<SoundPlayer> player) { sound_ = std::move(player); }

  // The server's event: new messages arrived in the inbox.
  void NewMessages();

 private:
  // The thread's calls, on the main thread.
  std::string GetServerURL() override;
  std::string GetAuthenticationCode() override;
  void MailCheckDone() override {}
  void ThreadFinished(VexServerThread& thread) override;

  void ShowProgress(bool shown);
  // The status bar's mail text, made again when the language changes; none clears it.
  void ShowMailStatus(std::function<QString()> text);
  bool eventFilter(QObject* watched, QEvent* event) override;
  void Completed();

  MainWindow& window_;
  Desk& desk_;  // outlives the window
  HomePage& home_;
  ListPage& messages_;
  MainThreadPump pump_;
  std::unique_ptr<MailCheckThread> thread_;
  std::unique_ptr<SoundPlayer> sound_;
  bool running_ = false;
  std::optional<contract::TResultCode> result_;  // the check's answer; none when the call raised
  QLabel* mail_status_;
  std::function<QString()> mail_status_text_;
  QProgressBar* progress_;
};

}  // namespace vex::client
