// The Networks page's scenes of scripts/screenshots: the tree of networks with their monitors and
// the log of the chosen monitor, in English and in French.
#pragma once

#include "client/shell/windows/main_window.h"
#include "client/shell/windows/tests/screenshot_session.h"

namespace vex::client::testing {

// The window is the program's, over the session's desk with the sample office.
void NetworkTreeScreenshots(ScreenshotSession& session, MainWindow& window);

}  // namespace vex::client::testing
