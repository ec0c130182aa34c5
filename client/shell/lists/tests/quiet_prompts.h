// Prompts that answer No and keep what they were told, for the lists' tests.
#pragma once

#include <QStringList>

#include "client/shell/session/prompts.h"

namespace vex::client::testing {

class QuietPrompts : public Prompts {
 public:
  void SetStatus(const QString&) override {}
  bool AskConfirm(const QString&) override { return false; }
  bool AskAssistant(const QString&, bool&) override { return false; }
  void ShowError(const QString& text) override { said.push_back(text); }
  void ShowMessage(const QString& text) override { said.push_back(text); }
  void OpenAddress(const QString&) override {}
  void Wait(std::chrono::milliseconds) override {}
  QStringList said;
};

}  // namespace vex::client::testing
