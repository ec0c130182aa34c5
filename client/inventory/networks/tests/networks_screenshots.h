// The network family's scenes of scripts/screenshots.
#pragma once

#include "client/shell/windows/tests/screenshot_session.h"

namespace vex::client::testing {

// scan-setup, scan-running, scan-finished, and French variants (-fr).
void NetworksScreenshots(ScreenshotSession& session);

}  // namespace vex::client::testing
