#include "client/helpdesk/admin/captions.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>

namespace vex::client {

void Captions::Retranslate() const {
  for (const Entry& entry : entries_) {
    const QString text = QCoreApplication::translate("Admin", entry.source);
    if (entry.hint)
      entry.widget->setToolTip(text);
    else if (auto* label = qobject_cast<QLabel*>(entry.widget))
      label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(entry.widget))
      button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(entry.widget))
      group->setTitle(text);
  }
}

}  // namespace vex::client
