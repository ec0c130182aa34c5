// Where a list a step offers could not be read from the server: the step says so in place of the
// list and offers to read it again, so that an empty list never passes for the stored ones.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace vex::client {

class ListFailureNote : public QWidget {
  Q_OBJECT
 public:
  explicit ListFailureNote(QWidget* parent = nullptr);

  // Which list could not be read, in the step's words and language.
  void SetText(const QString& text);

 signals:
  // The user asks for the list again.
  void RetryRequested();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  QLabel* text_;
  QPushButton* retry_;
};

}  // namespace vex::client
