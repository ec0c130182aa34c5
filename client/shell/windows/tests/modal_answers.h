// Answers the modal windows a test's action opens, in order: each step sees the window that is
// modal at that moment (a message box, a question, a wizard) and closes or drives it. What the
// boxes said is kept for the test to read.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <functional>

class QCalendarWidget;
class QTimer;

namespace vex::client {
class DateBox;
}

namespace vex::client::testing {

class ModalAnswers {
 public:
  using Step = std::function<void(QWidget* modal)>;

  ModalAnswers();
  ~ModalAnswers();

  // The next modal window gets this step.
  ModalAnswers& Then(Step step);
  // Message boxes and questions: their text is kept; questions answer Yes or No.
  ModalAnswers& ThenOk();
  ModalAnswers& ThenAnswer(bool yes);

  // The texts of the boxes answered so far.
  const QStringList& Said() const { return said_; }
  // Steps not yet used.
  std::size_t Pending() const { return steps_.size(); }

 private:
  void Poll();

  std::deque<Step> steps_;
  QStringList said_;
  QWidget* last_ = nullptr;
  QTimer* timer_;
};

// Clicks the child button of that object name.
void Click(QWidget* window, const char* button);
// Types the text into the child line edit of that object name, replacing what it held (text beyond
// ASCII as an input method gives it).
void Type(QWidget* window, const char* edit, const QString& text);
// Types the text into the editor as it stands (a date editor, a spin box).
void TypeInto(QWidget& target, const QString& text);
// Clicks the calendar button of a date box: the calendar shown.
QCalendarWidget* OpenCalendarPopUp(DateBox& box);
// Picks the day in the date box's calendar: opened, the day chosen with the keys, Return.
void PickInCalendar(DateBox& box, const QDate& day);

}  // namespace vex::client::testing
