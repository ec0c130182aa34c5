#include "client/shell/windows/working_window.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>

namespace vex::client {
namespace {

QPointer<QMainWindow>& LastWorkedIn() {
  static QPointer<QMainWindow> window;
  return window;
}

// The main window a widget belongs to: its own window, or the one that window (a popup, a dialog)
// was opened from.
QMainWindow* MainWindowOf(QWidget* widget) {
  for (QWidget* window = widget != nullptr ? widget->window() : nullptr; window != nullptr;
       window = window->parentWidget() != nullptr ? window->parentWidget()->window() : nullptr) {
    if (auto* main = qobject_cast<QMainWindow*>(window)) return main;
  }
  return nullptr;
}

class WorkingWindowFollower final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::ShortcutOverride:  // a key, before a shortcut takes it
      case QEvent::KeyPress:
        if (QMainWindow* main = MainWindowOf(qobject_cast<QWidget*>(receiver))) LastWorkedIn() = main;
        break;
      default:
        break;
    }
    return false;
  }
};

}  // namespace

void FollowWorkingWindow() {
  QCoreApplication* application = QCoreApplication::instance();
  application->installEventFilter(new WorkingWindowFollower(application));
}

QMainWindow* WorkingWindow() {
  if (QMainWindow* window = LastWorkedIn(); window != nullptr && window->isVisible()) return window;
  return qobject_cast<QMainWindow*>(QApplication::activeWindow());
}

}  // namespace vex::client
