// Renders every window of the client offscreen into PNG files for review, against a private
// vexserverd with a small sample set. Usage (under scripts/with-postgres): vex_client_screenshots DIR
#include <QApplication>
#include <iostream>

#include "client/deskhub/desk_windows.h"
#include "client/deskhub/tests/desk_screenshots.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen:size=1280x800");
  QApplication application(argc, argv);
  QApplication::setApplicationDisplayName("VEX Desk Hub");
  if (argc != 2) {
    std::cerr << "usage: vex_client_screenshots DIR\n";
    return 2;
  }
  QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(".")) {
    std::cerr << "cannot make " << argv[1] << '\n';
    return 1;
  }
  try {
    vex::client::testing::ScreenshotSession session(folder);
    vex::client::RegisterDeskWindows(session.LoggedOnDesk());
    for (const auto& scenes : vex::client::testing::DeskScreenshotScenes()) scenes(session);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "screenshots: " << e.what() << '\n';
    return 1;
  }
}
