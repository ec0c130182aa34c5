// The people family's scenes of scripts/screenshots.
#pragma once

#include "client/shell/windows/tests/screenshot_session.h"

namespace vex::client::testing {

// contact-type-wizard, contact-details, contact-activity, organization-details,
// organization-activity, customer-wizard-type, customer-wizard-details,
// merge-organizations-choice, project-details, project-shares, task-details, task-shares,
// date-skipped-midnight (a task due on the day Beirut's clock skips midnight, in that zone),
// appointment-details, cost-in-euros, and French variants (-fr) of the contact, task and
// appointment windows.
void PeopleScreenshots(ScreenshotSession& session);

}  // namespace vex::client::testing
