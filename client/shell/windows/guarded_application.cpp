/*
 * Wraps each event delivery in a try block so that an exception from a handler ends only that
 * event. A RefusalTold stays silent, the user having been told already; any other exception is
 * logged and turned into one sentence, shown by an error box on a zero-delay timer.
 */
#include "client/shell/windows/guarded_application.h"

#include <QLoggingCategory>
#include <QTimer>
#include <stdexcept>

#include "client/shell/session/error_text.h"
#include "client/shell/session/prompts.h"
#include "client/shell/session/result_check.h"
#include "client/shell/windows/dialog_prompts.h"

namespace vex::client {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  QString detail;
  bool told = false;
  try {
    return QApplication::notify(receiver, event);
  } catch (const RefusalTold&) {
    told = true;
  } catch (const std::exception& e) {
    LogErrorDetail(e);
    detail = UserErrorText(e);
  } catch (...) {
    const std::runtime_error unknown("an exception that is not a std::exception");
    LogErrorDetail(unknown);
    detail = Text("Errors", "An unexpected error occurred.");
  }
  if (event->type() == QEvent::Close) event->ignore();  // the window stays with its work
  if (!told) Tell(Text("Errors", "The action was stopped and nothing more of it was done: %1").arg(detail));
  // false reports the event as not handled to whoever sent it.
  return false;
}

void GuardedApplication::Tell(const QString& text) {
  if (telling_) return;
  telling_ = true;
  // Told once the failed event is over, not inside the handler that failed.
  QTimer::singleShot(0, this, [this, text] {
    DialogPrompts(activeWindow(), nullptr).ShowError(text);
    // Cleared only after ShowError returns, that is once the modal box is closed.
    telling_ = false;
  });
}

}  // namespace vex::client
