// The machine family's scenes of scripts/screenshots, with this machine as VexAudit reads it.
#pragma once

#include "client/shell/windows/tests/screenshot_session.h"

namespace vex::client::testing {

// machine-details-<page>, component-<kind> (and -advanced), software-install, select-machine,
// select-products, select-part-type, alert-details, alert-handlers, and French variants (-fr) of
// the machine's General and Components pages, a processor and the alert.
void MachineScreenshots(ScreenshotSession& session);

}  // namespace vex::client::testing
