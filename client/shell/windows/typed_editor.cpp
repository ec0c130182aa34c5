#include "client/shell/windows/typed_editor.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QWidget>

namespace vex::client {

void CommitTypedEditor(QWidget& window) {
  // The window's own focus child, whether or not the window is the active one.
  QWidget* editor = window.focusWidget();
  if (editor == nullptr) return;
  QFocusEvent left(QEvent::FocusOut, Qt::OtherFocusReason);
  QCoreApplication::sendEvent(editor, &left);
  QFocusEvent back(QEvent::FocusIn, Qt::OtherFocusReason);
  QCoreApplication::sendEvent(editor, &back);
}

}  // namespace vex::client
