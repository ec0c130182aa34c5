#include "client/shell/windows/close_question.h"

#include <QWidget>

#include "client/shell/session/prompts.h"

namespace vex::client {

CloseAnswer AskSaveBeforeClosing(QWidget& window, Prompts& prompts) {
  if (window.isMinimized()) window.showNormal();
  window.raise();
  window.activateWindow();
  QString title = window.windowTitle();
  title.remove("[*]");
  const QString question = title.trimmed().isEmpty()
                               ? Text("CloseQuestion", "Save changes before closing this window?")
                               : Text("CloseQuestion", "Save changes to \"%1\" before closing this window?").arg(title);
  const std::optional<bool> save = prompts.AskConfirmOrCancel(question);
  if (!save) return CloseAnswer::kStay;
  return *save ? CloseAnswer::kSave : CloseAnswer::kDiscard;
}

}  // namespace vex::client
