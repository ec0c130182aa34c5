// A window's placement kept per window name under the layout group: its state, position and
// size, written when it closes and restored when it is made again.
#pragma once

#include <QWidget>

#include "client/shell/session/client_settings.h"

namespace vex::client {

// Leaves the designed place when any of the five values is missing.
void RestorePlacement(QWidget& window, const ClientSettings& settings);
void StorePlacement(const QWidget& window, ClientSettings& settings);
// A window with no kept place opens in the middle of the primary screen, not at its corner.
void CentreOnScreen(QWidget& window);

}  // namespace vex::client
