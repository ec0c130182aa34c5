#include "client/shell/windows/typed_editor.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QWidget>
#include <algorithm>

#include "client/shell/lists/refusing_editor.h"
#include "client/shell/windows/close_question.h"
#include "client/shell/windows/date_box.h"

namespace vex::client {

namespace {

bool CommitFocused(QWidget& window) {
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

}  // namespace

bool CommitTypedEditor(QWidget& window) {
  if (!CommitFocused(window)) return false;
  if (ChangesDroppedOnClose::Active()) return true;
  // A date box the user left holding a text it refused is read again, and says so again.
  const QList<DateBox*> boxes = window.findChildren<DateBox*>();
  return std::all_of(boxes.begin(), boxes.end(), [](DateBox* box) { return box->Take(); });
}

CloseAnswer AskBeforeClosing(QWidget& window, Prompts& prompts, const std::function<bool()>& has_changes) {
  const bool taken = CommitTypedEditor(window);
  if (taken && !has_changes()) return CloseAnswer::kDiscard;
  const CloseAnswer answer = AskSaveBeforeClosing(window, prompts);
  // What was refused is told again where it stands, to be corrected before a save.
  if (answer == CloseAnswer::kSave && !taken && !CommitTypedEditor(window)) return CloseAnswer::kStay;
  return answer;
}

}  // namespace vex::client
