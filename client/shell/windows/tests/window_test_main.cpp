// The windows' tests run on an offscreen screen with the program's application object.
#include <gtest/gtest.h>

#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/guarded_application.h"
#include "client/shell/windows/working_window.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // No test prints on a printer of the machine: the windows see none.
  qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
  vex::client::GuardedApplication application(argc, argv);
  vex::client::ShowBusyCursorWhileCallsWait();
  vex::client::FollowWorkingWindow();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
