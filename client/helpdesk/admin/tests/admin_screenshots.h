// The administration family's scenes of scripts/screenshots.
#pragma once

#include "client/shell/windows/tests/screenshot_session.h"

namespace vex::client::testing {

// profile, profile-customize, profile-password, system-settings-<page>, user-wizard,
// user-details, user-rights, group-wizard, group-details, and French variants (-fr).
void AdminScreenshots(ScreenshotSession& session);

}  // namespace vex::client::testing
