// The main window's trees and calendar in scripts/screenshots: the message folders with a pending
// count, the article categories, and the calendar's month and day, in English and in French.
#pragma once

#include "client/shell/windows/tests/screenshot_session.h"

namespace vex::client::testing {

// After PageScreenshots, whose sample office it adds to.
void TreeCalendarScreenshots(ScreenshotSession& session);

}  // namespace vex::client::testing
