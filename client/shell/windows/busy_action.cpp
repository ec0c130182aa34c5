#include "client/shell/windows/busy_action.h"

#include <QCursor>
#include <QGuiApplication>

namespace vex::client {

bool RunShowingErrors(Prompts& prompts, const std::function<bool()>& action) {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  QString error;
  bool result = false;
  try {
    result = action();
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
  }
  QGuiApplication::restoreOverrideCursor();
  if (!error.isEmpty()) prompts.ShowError(error);
  return result;
}

void RunWithStatus(Prompts& prompts, const QString& status, const std::function<void()>& action) {
  struct Restore {
    Prompts& prompts;
    ~Restore() {
      prompts.SetStatus({});
      QGuiApplication::restoreOverrideCursor();
    }
  };
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const Restore restore{prompts};
  prompts.SetStatus(status);
  action();
}

}  // namespace vex::client
