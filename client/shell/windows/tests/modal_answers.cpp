#include "client/shell/windows/tests/modal_answers.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "client/shell/windows/confirm_boxes.h"
#include "client/shell/windows/date_box.h"

namespace vex::client::testing {

ModalAnswers::ModalAnswers() : timer_(new QTimer(qApp)) {
  timer_->setObjectName("ModalAnswers");
  QObject::connect(timer_, &QTimer::timeout, [this] { Poll(); });
  timer_->start(20);
}

ModalAnswers::~ModalAnswers() { delete timer_; }

ModalAnswers& ModalAnswers::Then(Step step) {
  steps_.push_back(std::move(step));
  return *this;
}

ModalAnswers& ModalAnswers::ThenOk() {
  return Then([this](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    said_ << (box ? box->text() : QString("<not a message box: %1>").arg(modal->objectName()));
    if (box)
      box->button(QMessageBox::Ok)->click();
    else
      modal->close();
  });
}

ModalAnswers& ModalAnswers::ThenAnswer(bool yes) {
  return Then([this, yes](QWidget* modal) {
    said_ << modal->findChild<QLabel*>("txtConfirm")->text();
    Click(modal, yes ? "btnYes" : "btnNo");
  });
}

void ModalAnswers::Poll() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || modal == last_ || !modal->isVisible() || steps_.empty()) return;
  // A window answered once may stay open (a wizard after an error box); it is answered again
  // only after another modal window came and went.
  last_ = modal;
  Step step = std::move(steps_.front());
  steps_.pop_front();
  // A window kept after the answers (a wizard the desk keeps) goes without them.
  QObject::connect(modal, &QObject::destroyed, timer_, [this, modal] {
    if (last_ == modal) last_ = nullptr;
  });
  // The step may open a nested modal loop; a timer is not fired again while its own slot runs,
  // so the step runs apart from the polling timer.
  QTimer::singleShot(0, modal, [step = std::move(step), modal] { step(modal); });
}

void Click(QWidget* window, const char* button) {
  auto* target = window->findChild<QAbstractButton*>(button);
  if (target == nullptr) qFatal("no button %s in %s", button, qPrintable(window->objectName()));
  QTest::mouseClick(target, Qt::LeftButton);
}

QCalendarWidget* OpenCalendarPopUp(DateBox& box) {
  for (auto* button : box.findChildren<QToolButton*>()) {
    if (button->defaultAction() != nullptr && button->defaultAction()->objectName() == "actCalendar")
      QTest::mouseClick(button, Qt::LeftButton);
  }
  return box.Calendar();
}

void PickInCalendar(DateBox& box, const QDate& day) {
  QCalendarWidget* calendar = OpenCalendarPopUp(box);
  calendar->setSelectedDate(day);
  QTest::keyClick(calendar->focusProxy(), Qt::Key_Return);
}

void Type(QWidget* window, const char* edit, const QString& text) {
  auto* target = window->findChild<QLineEdit*>(edit);
  if (target == nullptr) qFatal("no field %s in %s", edit, qPrintable(window->objectName()));
  target->clear();
  TypeInto(*target, text);
}

void TypeInto(QWidget& target, const QString& text) {
  // Keys stand for ASCII characters only; other text arrives as an input method commits it.
  if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; })) {
    QTest::keyClicks(&target, text);
    return;
  }
  QInputMethodEvent typed;
  typed.setCommitString(text);
  QCoreApplication::sendEvent(&target, &typed);
}

}  // namespace vex::client::testing
