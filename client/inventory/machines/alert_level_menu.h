// The "Set Alert Level" menu of the components and software pages: "Same as machine" (0) or
// "Ignore" (2) for the selected rows, the one they hold ticked.
#pragma once

#include <QAction>
#include <QMenu>

#include "client/shell/windows/captions.h"

namespace vex::client {

struct AlertLevelMenu {
  QMenu* menu;
  QAction* same_as_machine;
  QAction* ignore;
};

AlertLevelMenu MakeAlertLevelMenu(QWidget* parent, Captions& captions);

}  // namespace vex::client
