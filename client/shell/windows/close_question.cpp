/*
 * Decides what closing a window with unsaved changes does. While a ChangesDroppedOnClose object
 * exists, each such window is discarded without asking and its title recorded. Otherwise the
 * window is brought to the front and the user chooses to save, discard or stay. The scope object
 * registers itself in a file-level pointer, and any destructor clears it, so a nested one would
 * end dropping for the outer one too.
 */
#include "client/shell/windows/close_question.h"

#include <optional>

#include <QWidget>

#include "client/shell/session/prompts.h"

namespace vex::client {
namespace {

ChangesDroppedOnClose* dropping_changes = nullptr;  // main thread only

QString TitleOf(const QWidget& window) {
  QString title = window.windowTitle();
  // Drops Qt's "[*]" modified marker, so recorded and quoted titles show only the plain name.
  title.remove("[*]");
  return title.trimmed();
}

}  // namespace

ChangesDroppedOnClose::ChangesDroppedOnClose() { dropping_changes = this; }

ChangesDroppedOnClose::~ChangesDroppedOnClose() { dropping_changes = nullptr; }

bool ChangesDroppedOnClose::Active() { return dropping_changes != nullptr; }

void ChangesDroppedOnClose::Note(const QWidget& window) { windows_ << TitleOf(window); }

CloseAnswer AskSaveBeforeClosing(QWidget& window, Prompts& prompts) {
  if (dropping_changes != nullptr) {
    dropping_changes->Note(window);
    return CloseAnswer::kDiscard;
  }
  if (window.isMinimized()) window.showNormal();
  window.raise();
  window.activateWindow();
  const QString title = TitleOf(window);
  const QString question = title.isEmpty()
                               ? Text("CloseQuestion", "Save changes before closing this window?")
                               : Text("CloseQuestion", "Save changes to \"%1\" before closing this window?").arg(title);
  // nullopt (cancel) keeps the window open, true saves, false discards.
  const std::optional<bool> save = prompts.AskConfirmOrCancel(question);
  if (!save) return CloseAnswer::kStay;
  return *save ? CloseAnswer::kSave : CloseAnswer::kDiscard;
}

}  // namespace vex::client
