// The program's application object keeps a failing handler from ending the program: what it
// raises is logged and told, and a close it interrupted leaves the window open.
#include "client/shell/windows/guarded_application.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QTest>
#include <QWidget>
#include <cstring>
#include <stdexcept>

#include "client/shell/windows/tests/modal_answers.h"

namespace vex::client::testing {
namespace {

// A window whose handlers fail: a user event raises, and so does closing it.
class FailingWindow : public QWidget {
 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) throw std::runtime_error("no such row");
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
  answers.ThenOk().ThenOk();
  QEvent user(QEvent::User);
  QCoreApplication::sendEvent(&window, &user);
  for (int wait = 0; wait < 250 && answers.Pending() > 1; ++wait) QTest::qWait(20);
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible()) << "a close that failed keeps the window";
  for (int wait = 0; wait < 250 && answers.Pending() > 0; ++wait) QTest::qWait(20);
  qInstallMessageHandler(previous);
  EXPECT_EQ(answers.Said(), (QStringList{"The action was stopped and nothing more of it was done: no such row",
                                         "The action was stopped and nothing more of it was done: Integer overflow"}));
  EXPECT_EQ(logged, (QStringList{"no such row", "Integer overflow"}));
}

}  // namespace
}  // namespace vex::client::testing
