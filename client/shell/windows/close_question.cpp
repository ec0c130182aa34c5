#include "client/shell/windows/close_question.h"

#include <QWidget>

#include "client/shell/session/prompts.h"

namespace vex::client {
namespace {

ChangesDroppedOnClose* dropping_changes = nullptr;  // main thread only

QString TitleOf(const QWidget& window) {
  QString title = window.windowTitle();
  title.remove("[*]");
  return title.trimmed();
}

}  // namespace

ChangesDroppedOnClose::ChangesDroppedOnClose() { dropping_changes = this; }

ChangesDroppedOnClose::~ChangesDroppedOnClose() { dropping_changes = nullptr; }

bool ChangesDroppedOnClose::Active() { return dropping_changes != nullptr; }

void ChangesDroppedOnClose::Note(const QWidget& window) { windows_ << TitleOf(window); }

bool AskSaveBeforeClosing(QWidget& window, Prompts& prompts) {
  if (dropping_changes != nullptr) {
    dropping_changes->Note(window);
    return false;
  }
  if (window.isMinimized()) window.showNormal();
  window.raise();
  window.activateWindow();
  const QString title = TitleOf(window);
  if (title.isEmpty()) return prompts.AskConfirm(Text("CloseQuestion", "Save changes before closing this window?"));
  return prompts.AskConfirm(Text("CloseQuestion", "Save changes to \"%1\" before closing this window?").arg(title));
}

}  // namespace vex::client
