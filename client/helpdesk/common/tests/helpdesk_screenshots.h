// The help desk's dialogs for scripts/screenshots.
#pragma once

#include "client/shell/windows/tests/screenshot_session.h"

namespace vex::client::testing {

// The folder, category, rename and merge dialogs, also in French.
void HelpdeskScreenshots(ScreenshotSession& session);

}  // namespace vex::client::testing
