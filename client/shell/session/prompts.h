// What the session's rules ask of the screen: status texts, questions and messages. Windows
// answer with dialogs; the tests of the rules answer from a script.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <chrono>
#include <optional>

namespace vex::client {

class Prompts {
 public:
  virtual ~Prompts() = default;
  // The busy text of the window's status bar; an empty text clears it.
  virtual void SetStatus(const QString& text) = 0;
  // The confirmation box: true for Yes.
  virtual bool AskConfirm(const QString& text) = 0;
  // The confirmation box with Cancel: true for Yes, false for No, none for Cancel. Prompts that
  // offer no Cancel answer as AskConfirm.
  virtual std::optional<bool> AskConfirmOrCancel(const QString& text) { return AskConfirm(text); }
  // The assistant box: true for Yes; `dont_ask_again` is the check box's state after either answer.
  virtual bool AskAssistant(const QString& text, bool& dont_ask_again) = 0;
  virtual void ShowError(const QString& text) = 0;
  virtual void ShowMessage(const QString& text) = 0;
  // Opens the address in the desktop's program for it: a web page in the browser, a file
  // (file:) in its own program. When none opens it, says so with the address to copy.
  virtual void OpenAddress(const QString& url) = 0;
  // Waits while the screen stays responsive.
  virtual void Wait(std::chrono::milliseconds pause) = 0;
};

// A text of the client in the current language.
inline QString Text(const char* context, const char* source) {
  return QCoreApplication::translate(context, source);
}

}  // namespace vex::client
