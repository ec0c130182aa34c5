#include "client/shell/windows/close_question.h"

#include <QWidget>

#include "client/shell/session/prompts.h"

namespace vex::client {

bool AskSaveBeforeClosing(QWidget& window, Prompts& prompts) {
  if (window.isMinimized()) window.showNormal();
  window.raise();
  window.activateWindow();
  QString title = window.windowTitle();
  title.remove("[*]");
  if (title.trimmed().isEmpty())
    return prompts.AskConfirm(Text("CloseQuestion", "Save changes before closing this window?"));
  return prompts.AskConfirm(Text("CloseQuestion", "Save changes to \"%1\" before closing this window?").arg(title));
}

}  // namespace vex::client
