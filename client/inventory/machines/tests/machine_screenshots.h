// The machine family's scenes of scripts/screenshots, with this machine as VexAudit reads it.
#pragma once

#include <functional>

#include "client/shell/windows/tests/screenshot_session.h"

namespace vex::client::testing {

// machine-details-<page>, component-<kind> (and -advanced), software-install, select-machine,
// select-products, select-part-type, alert-details, alert-handlers, and French variants (-fr) of
// the machine's General and Components pages, a processor and the alert.
void MachineScreenshots(ScreenshotSession& session);

// A picker or dialog that `pick` opens, saved while it waits for its answer; hiding it cancels
// it. It may call the server before it shows, so the scene waits until it is the modal window;
// `fill` types into it first.
void Picked(ScreenshotSession& session, const QString& name, const std::function<void()>& pick,
            const std::function<void(QWidget&)>& fill = {});

}  // namespace vex::client::testing
