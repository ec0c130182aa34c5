// The main window's scenes of scripts/screenshots: the program's own window over the session's
// desk on the home page and on every list page, with the sample office's records.
#pragma once

#include "client/shell/windows/tests/screenshot_session.h"

namespace vex::client::testing {

void PageScreenshots(ScreenshotSession& session);

}  // namespace vex::client::testing
