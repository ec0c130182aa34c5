// The Scan Wizard an opener showed, as a test or a scene finds it.
#pragma once

#include <QApplication>

#include "client/inventory/networks/network_scan_window.h"

namespace vex::client::testing {

// Null when none is visible.
inline NetworkScanWindow* ShownScanWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<NetworkScanWindow*>(widget); window != nullptr && window->isVisible()) return window;
  return nullptr;
}

}  // namespace vex::client::testing
