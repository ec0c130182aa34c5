// The article family's scenes of scripts/screenshots.
#pragma once

#include "client/shell/windows/tests/screenshot_session.h"

namespace vex::client::testing {

// A published article, also in French.
void ArticleScreenshots(ScreenshotSession& session);

}  // namespace vex::client::testing
