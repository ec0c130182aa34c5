// The Contact Wizard of the New Contact command: is the new contact a person or an
// organisation? The choice made last is offered first the next time.
#pragma once

#include <QDialog>

#include "client/shell/session/server_access.h"

class QListWidget;

namespace vex::client {

class ContactTypeDialog : public QDialog {
  Q_OBJECT
 public:
  enum Choice { kContact = 0, kOrganization = 1, kCancelled = 2 };

  ContactTypeDialog(ServerAccess& access, int offered, QWidget* parent = nullptr);

  // Shows the wizard modally with `last_choice` offered; the user's choice, which also becomes
  // the last one, or kCancelled for Cancel or the close box.
  static Choice Execute(ServerAccess& access, int& last_choice, QWidget* parent = nullptr);

  QListWidget* Kinds() const { return kinds_; }

 private:
  QListWidget* kinds_;
};

}  // namespace vex::client
