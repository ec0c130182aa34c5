// The User Wizard: a new user from his user name and e-mail address, with a password the server
// makes and mails to him when "Automatic password" is ticked; the user's window opens on him.
#pragma once

#include <QDialog>

#include "client/shell/windows/captions.h"
#include "client/shell/lists/desk.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vex::client {

class UserWizard : public QDialog {
  Q_OBJECT
 public:
  // Runs the wizard modally; `mail_password` is the check box's state, kept between uses.
  static int Execute(Desk& desk, bool& mail_password);

  UserWizard(Desk& desk, bool mail_password);
  bool MailPassword() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void Create();
  void MailFailed();

  Desk& desk_;
  Captions captions_{"Admin"};
  QLineEdit* user_name_;
  QLineEdit* email_;
  QCheckBox* mail_password_;
  QPushButton* create_;
};

}  // namespace vex::client
