// The mail family's scenes of scripts/screenshots.
#pragma once

#include "client/shell/windows/tests/screenshot_session.h"

namespace vex::client::testing {

// An HTML mail fetched from a real POP3 mailbox in the message window (also in French), the
// reply in the composer, the address picker and the download of its attachment.
void MailScreenshots(ScreenshotSession& session);

}  // namespace vex::client::testing
