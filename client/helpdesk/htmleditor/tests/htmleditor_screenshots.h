// The HTML editor's scenes for scripts/screenshots.
#pragma once

#include "client/shell/windows/tests/screenshot_session.h"

namespace vex::client::testing {

// The editor with an article holding a table and a list (also in French), and its five dialogs.
void HtmlEditorScreenshots(ScreenshotSession& session);

}  // namespace vex::client::testing
