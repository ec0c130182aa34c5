// The software family's scenes of scripts/screenshots.
#pragma once

#include "client/shell/windows/tests/screenshot_session.h"

namespace vex::client::testing {

// software-details (and -assets, -contracts), software-asset (and -financials),
// software-contract, and French variants (-fr) of the assets page and the asset.
void SoftwareScreenshots(ScreenshotSession& session);

}  // namespace vex::client::testing
