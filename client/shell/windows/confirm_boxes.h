// The modal yes/no boxes of the client: the plain confirmation box, the same with Cancel beside
// (a question the user may call off) and the assistant box, whose question the user may silence
// with "Don't ask me again". All grow with their text.
#pragma once

#include <QDialog>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace vex::client {

class QuestionBox : public QDialog {
  Q_OBJECT
 public:
  // True for Yes.
  static bool Confirm(const QString& text, bool left_align = false, QWidget* parent = nullptr);
  // True for Yes, false for No; none for Cancel, Escape and the close button.
  static std::optional<bool> ConfirmOrCancel(const QString& text, QWidget* parent = nullptr);
  // True for Yes; `dont_ask_again` is the check box's state whatever the answer.
  static bool Assistant(const QString& text, bool& dont_ask_again, QWidget* parent = nullptr);

  QuestionBox(const QString& text, bool with_dont_ask, QWidget* parent, bool with_cancel = false);
  bool DontAskAgain() const;

 private:
  QLabel* text_;
  QCheckBox* dont_ask_ = nullptr;
};

}  // namespace vex::client
