/*
 * Answers the session's prompts on screen, with message boxes parented to the window and texts on
 * its status bar. Each box that only informs or reports an error sets an arrow override cursor
 * before it opens and restores it once it closes, so the caller's own busy cursor comes back
 * unchanged. Confirmations are handed to QuestionBox. OpenAddress gives the address to the desktop
 * first, and shows it to the user only when that fails.
 */
#include "client/shell/windows/dialog_prompts.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>

#include "client/shell/windows/confirm_boxes.h"

namespace vex::client {

void DialogPrompts::SetStatus(const QString& text) {
  // With no status bar, or one already destroyed (the QPointer then reads null), the text is
  // dropped.
  if (!status_bar_) return;
  if (text.isEmpty())
    status_bar_->clearMessage();
  else
    status_bar_->showMessage(text);
  // repaint paints the bar at once instead of waiting for the event loop, which the long call that
  // follows may not reach for a while.
  status_bar_->repaint();
  // The text shows before the long call that follows.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool DialogPrompts::AskConfirm(const QString& text) { return QuestionBox::Confirm(text, false, window_); }

std::optional<bool> DialogPrompts::AskConfirmOrCancel(const QString& text) {
  return QuestionBox::ConfirmOrCancel(text, window_);
}

bool DialogPrompts::AskAssistant(const QString& text, bool& dont_ask_again) {
  return QuestionBox::Assistant(text, dont_ask_again, window_);
}

void DialogPrompts::ShowError(const QString& text) {
  // The arrow shows while the box is open, whatever the caller's busy cursor.
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  QMessageBox::critical(window_, QApplication::applicationDisplayName(), text);
  QApplication::restoreOverrideCursor();
}

void DialogPrompts::ShowMessage(const QString& text) {
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  QMessageBox::information(window_, QApplication::applicationDisplayName(), text);
  QApplication::restoreOverrideCursor();
}

void DialogPrompts::OpenAddress(const QString& url) {
  const QUrl address(url);
  // openUrl answers false when no program took the address; only then is the user shown where it
  // is.
  if (QDesktopServices::openUrl(address)) return;
  const QString text =
      address.isLocalFile()
          ? QCoreApplication::translate("DialogPrompts", "No program on this computer could open this file. It is here:")
          : QCoreApplication::translate("DialogPrompts",
                                        "No web browser could be started to open this page. Copy its address into a "
                                        "browser:");
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  QMessageBox box(QMessageBox::Information, QApplication::applicationDisplayName(),
                  text + "\n\n" + (address.isLocalFile() ? address.toLocalFile() : address.toString()), QMessageBox::Ok,
                  window_);
  box.setObjectName("boxUnopenedAddress");
  // Selectable text lets the user copy the path or address out of the box.
  box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  box.exec();
  QApplication::restoreOverrideCursor();
}

void DialogPrompts::Wait(std::chrono::milliseconds pause) {
  // Pauses the caller for the given time while painting and timers go on; user input is held back
  // by the flag, so no click acts during the pause.
  QEventLoop loop;
  QTimer::singleShot(pause, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace vex::client
