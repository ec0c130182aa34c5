/*
 * Wraps user commands that may call the server. RunShowingErrors sets the wait cursor and an
 * optional status text, runs the action, and turns an exception into a logged detail plus a
 * user-facing message, shown only after cursor and status are restored.
 * ShowBusyCursorWhileCallsWait installs a program-wide hook that pushes and pops the wait cursor
 * around waiting calls. It also installs an event filter that stops status tips from replacing the
 * busy text. WithBusyStatus restores through a destructor so exceptions pass through.
 */
#include "client/shell/windows/busy_action.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>

#include "client/shell/session/error_text.h"
#include "client/shell/session/responsive_channel.h"
#include "client/shell/session/result_check.h"

namespace vex::client {

bool RunShowingErrors(Prompts& prompts, const QString& status, const std::function<bool()>& action) {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  if (!status.isEmpty()) prompts.SetStatus(status);
  QString error;
  bool result = false;
  try {
    result = action();
  } catch (const CallAbandoned&) {
    result = false;
  } catch (const RefusalTold&) {
    result = false;
  } catch (const std::exception& e) {
    LogErrorDetail(e);
    error = UserErrorText(e);
  }
  // Cursor and status are restored before ShowError, so the error message does not appear under an
  // hourglass.
  if (!status.isEmpty()) prompts.SetStatus({});
  QGuiApplication::restoreOverrideCursor();
  if (!error.isEmpty()) prompts.ShowError(error);
  return result;
}

bool RunShowingErrors(Prompts& prompts, const std::function<bool()>& action) {
  return RunShowingErrors(prompts, QString(), action);
}

namespace {

bool HourglassShows() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

// The hint of what the pointer passes over comes as a status tip, which would replace the text of
// what the program waits for, and its leaving clear it.
class WaitTextKeeper final : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Returning true swallows the status tip only while the topmost override cursor is the wait
  // cursor; at all other times tips pass normally.
  bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::StatusTip && HourglassShows(); }
};

}  // namespace

void ShowBusyCursorWhileCallsWait() {
  QCoreApplication* application = QCoreApplication::instance();
  application->installEventFilter(new WaitTextKeeper(application));
  // Override cursors stack in Qt, so every busy=true push must be matched by one busy=false pop,
  // or the hourglass stays.
  SetCallBusyIndicator([](bool busy) {
    if (busy)
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QGuiApplication::restoreOverrideCursor();
  });
}

void WithBusyStatus(Prompts& prompts, const QString& status, const std::function<void()>& action) {
  struct Restore {
    Prompts& prompts;
    ~Restore() {
      prompts.SetStatus({});
      QGuiApplication::restoreOverrideCursor();
    }
  };
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // Created after the cursor is pushed, so its destructor pops exactly that cursor and clears the
  // status even when SetStatus or the action raises.
  const Restore restore{prompts};
  prompts.SetStatus(status);
  action();
}

}  // namespace vex::client
