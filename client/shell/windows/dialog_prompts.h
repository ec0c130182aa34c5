// The session's prompts answered on the screen, for one window and its status bar.
#pragma once

#include <QPointer>
#include <QStatusBar>
#include <QWidget>

#include "client/shell/session/prompts.h"

namespace vex::client {

class DialogPrompts : public Prompts {
 public:
  // Either may be null: message boxes then have no parent, status texts go nowhere.
  DialogPrompts(QWidget* window, QStatusBar* status_bar) : window_(window), status_bar_(status_bar) {}

  void SetStatus(const QString& text) override;
  bool AskConfirm(const QString& text) override;
  std::optional<bool> AskConfirmOrCancel(const QString& text) override;
  bool AskAssistant(const QString& text, bool& dont_ask_again) override;
  void ShowError(const QString& text) override;
  void ShowMessage(const QString& text) override;
  void OpenAddress(const QString& url) override;
  void Wait(std::chrono::milliseconds pause) override;

 private:
  QPointer<QWidget> window_;
  QPointer<QStatusBar> status_bar_;
};

}  // namespace vex::client
