// The button row the network and machine wizards share: Next, OK, Cancel and Help under the pages.
#pragma once

#include <QDialog>
#include <QPushButton>

#include "client/shell/windows/captions.h"

namespace vex::client {

struct WizardButtons {
  QPushButton* next;
  QPushButton* ok;
  QPushButton* help;
};

// Lays `pages` out above the row in `dialog`; Cancel rejects the dialog. No button is the
// default: Enter is the wizard's own to route.
WizardButtons LayOutWizard(QDialog& dialog, Captions& captions, QWidget* pages);

}  // namespace vex::client
