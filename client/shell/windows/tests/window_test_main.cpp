// The windows' tests run on an offscreen screen with a real application object.
#include <gtest/gtest.h>

#include <QApplication>

#include "client/shell/windows/busy_action.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  vex::client::ShowBusyCursorWhileCallsWait();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
