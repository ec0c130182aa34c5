#include "client/shell/windows/typed_editor.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QWidget>

#include "client/shell/lists/refusing_editor.h"
#include "client/shell/windows/close_question.h"

namespace vex::client {

bool CommitTypedEditor(QWidget& window) {
  // The window's own focus child, whether or not the window is the active one.
  QWidget* editor = window.focusWidget();
  if (editor == nullptr) return true;
  auto* refusing = dynamic_cast<RefusingEditor*>(editor);
  // A value the previous user typed is dropped, never refused in front of the next one.
  if (refusing != nullptr && ChangesDroppedOnClose::Active()) return true;
  if (refusing != nullptr) refusing->ForgetRefusal();
  QFocusEvent left(QEvent::FocusOut, Qt::OtherFocusReason);
  QCoreApplication::sendEvent(editor, &left);
  const bool refused = refusing != nullptr && refusing->Refused();
  QFocusEvent back(QEvent::FocusIn, Qt::OtherFocusReason);
  QCoreApplication::sendEvent(editor, &back);
  return !refused;
}

}  // namespace vex::client
