// The Change Password dialog: the user's old password and the new one twice. It stays open on a
// mismatch or a wrong old password; a new dialog each time, so no typed password outlives it.
#pragma once

#include <QDialog>

#include "client/shell/session/result_check.h"
#include "client/shell/session/server_access.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vex::client {

class ChangePasswordDialog : public QDialog {
  Q_OBJECT
 public:
  // True when the password was changed.
  static bool Execute(ServerAccess& access, const ResultCheck& check, QWidget* parent);

  ChangePasswordDialog(ServerAccess& access, const ResultCheck& check, QWidget* parent);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void Ok();
  void Retranslate();

  ServerAccess& access_;
  const ResultCheck& check_;
  QLabel* old_caption_;
  QLabel* new_caption_;
  QLabel* confirm_caption_;
  QLineEdit* old_password_;
  QLineEdit* new_password_;
  QLineEdit* confirm_password_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace vex::client
