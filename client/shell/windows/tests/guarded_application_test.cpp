// The program's application object keeps a failing handler from ending the program: what it
// raises is logged and told (a fault of the program's own in a sentence, not in its library's
// words), and a close it interrupted leaves the window open.
#include "client/shell/windows/guarded_application.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QTest>
#include <QWidget>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "client/shell/windows/tests/modal_answers.h"

namespace vex::client::testing {
namespace {

// A window whose handlers fail: a user event raises, and so does closing it.
class FailingWindow : public QWidget {
 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) throw std::runtime_error("no such row");
    if (event->type() == QEvent::User + 1) (void)std::vector<int>().at(1);
    return QWidget::event(event);
  }
  void closeEvent(QCloseEvent*) override { throw std::overflow_error("Integer overflow"); }
};

QStringList logged;

void KeepClientLog(QtMsgType, const QMessageLogContext& context, const QString& text) {
  if (context.category != nullptr && std::strcmp(context.category, "vex.client") == 0) logged << text;
}

TEST(GuardedApplication, WhatAHandlerRaisesIsLoggedAndToldAndTheWindowStays) {
  ASSERT_NE(qobject_cast<GuardedApplication*>(qApp), nullptr) << "the tests run on the program's application";
  logged.clear();
  const QtMessageHandler previous = qInstallMessageHandler(KeepClientLog);
  FailingWindow window;
  window.show();
  ModalAnswers answers;
  answers.ThenOk().ThenOk().ThenOk();
  QEvent user(QEvent::User);
  QCoreApplication::sendEvent(&window, &user);
  for (int wait = 0; wait < 250 && answers.Pending() > 2; ++wait) QTest::qWait(20);
  QEvent fault(static_cast<QEvent::Type>(QEvent::User + 1));
  QCoreApplication::sendEvent(&window, &fault);
  for (int wait = 0; wait < 250 && answers.Pending() > 1; ++wait) QTest::qWait(20);
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible()) << "a close that failed keeps the window";
  for (int wait = 0; wait < 250 && answers.Pending() > 0; ++wait) QTest::qWait(20);
  qInstallMessageHandler(previous);
  EXPECT_EQ(answers.Said(),
            (QStringList{"The action was stopped and nothing more of it was done: no such row",
                         "The action was stopped and nothing more of it was done: An unexpected error occurred.",
                         "The action was stopped and nothing more of it was done: Integer overflow"}));
  ASSERT_EQ(logged.size(), 3);
  EXPECT_TRUE(logged[1].startsWith("vector::_M_range_check")) << "the library's words are logged, not told";
}

}  // namespace
}  // namespace vex::client::testing
