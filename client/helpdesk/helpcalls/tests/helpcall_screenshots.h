// The help call family's scenes of scripts/screenshots.
#pragma once

#include "client/shell/windows/tests/screenshot_session.h"

namespace vex::client::testing {

// A call of a known customer with a category, a technician and references, on its two pages, in
// English and in French.
void HelpcallScreenshots(ScreenshotSession& session);

}  // namespace vex::client::testing
