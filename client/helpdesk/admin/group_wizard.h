// The New Group window: a group made from its name. Modeless; it frees itself when closed.
#pragma once

#include <QDialog>

#include "client/helpdesk/admin/captions.h"
#include "client/shell/lists/desk.h"

class QLineEdit;

namespace vex::client {

class GroupWizard : public QDialog {
  Q_OBJECT
 public:
  static GroupWizard* ShowWizard(Desk& desk);

  explicit GroupWizard(Desk& desk);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void Create();

  Desk& desk_;
  Captions captions_;
  QLineEdit* name_;
};

}  // namespace vex::client
