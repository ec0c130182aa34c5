// The stock family's scenes of scripts/screenshots: the miscellany window and its four dialogs,
// and the spare part windows of the five kinds, over sample stock of their own.
#pragma once

#include "client/shell/windows/tests/screenshot_session.h"

namespace vex::client::testing {

// miscellany-details, miscellany-loans, miscellany-restock, miscellany-writeoff, miscellany-loan,
// date-typed (the loan dialog with a due date typed), miscellany-return, spare-<kind> (generic,
// disk, processor, adapter, video) and the Advanced page of each typed kind
// (spare-<kind>-advanced), and French variants (-fr) of the miscellany window, its loan dialogs
// and the processor.
void StockScreenshots(ScreenshotSession& session);

}  // namespace vex::client::testing
