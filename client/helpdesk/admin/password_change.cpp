/*
 * Sorts a user's own password change into one of four outcomes: a confirmation that differs stops
 * it before any call, then the server's result code decides the rest.
 */
#include "client/helpdesk/admin/password_change.h"

namespace vex::client {

PasswordChange ChangeOwnPassword(ServerAccess& access, const ResultCheck& check, const QString& old_password,
                                 const QString& new_password, const QString& confirmation) {
  if (new_password != confirmation) return PasswordChange::kConfirmationDiffers;
  const contract::TResultCode code =
      access.Service().UpdateProfilePassword(access.Token(), old_password.toStdString(), new_password.toStdString());
  // Told here in the dialog's words, not the result check's.
  if (code == contract::TResultCode::VEX_RESULT_PASSWORD_FAILURE) return PasswordChange::kOldPasswordWrong;
  // Every other code is judged by the check alone.
  return check(code) ? PasswordChange::kChanged : PasswordChange::kRefused;
}

}  // namespace vex::client
