/*
 * Builds a wizard dialog's layout: the page widget on top and a right-aligned row of Next, OK,
 * Cancel and Help below it. Only Cancel is wired here, to reject(); the returned struct gives the
 * caller Next, OK and Help to connect. The object names are what tests look buttons up by.
 */
#include "client/inventory/networks/wizard_buttons.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vex::client {

WizardButtons LayOutWizard(QDialog& dialog, Captions& captions, QWidget* pages) {
  WizardButtons row{captions.Text(new QPushButton, QT_TRANSLATE_NOOP("Networks", "&Next")),
                    captions.Text(new QPushButton, QT_TRANSLATE_NOOP("Networks", "OK")),
                    captions.Text(new QPushButton, QT_TRANSLATE_NOOP("Networks", "&Help"))};
  row.next->setObjectName("btnNext");
  row.ok->setObjectName("btnOK");
  row.help->setObjectName("btnHelp");
  auto* cancel = captions.Text(new QPushButton, QT_TRANSLATE_NOOP("Networks", "Cancel"));
  cancel->setObjectName("btnCancel");
  auto* buttons = new QHBoxLayout;
  // The stretch pushes the buttons to the right edge.
  buttons->addStretch();
  for (QPushButton* button : {row.next, row.ok, cancel, row.help}) {
    // Without this, a button that gets focus would become the default and take Enter.
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  auto* layout = new QVBoxLayout(&dialog);
  // Stretch factor 1 gives the pages all extra height; the button row keeps its own.
  layout->addWidget(pages, 1);
  layout->addLayout(buttons);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  return row;
}

}  // namespace vex::client
