// The rules of a user's own password change: the new password typed twice alike, then the
// server's check of the old one.
#pragma once

#include <QString>

#include "client/shell/session/result_check.h"
#include "client/shell/session/server_access.h"

namespace vex::client {

enum class PasswordChange {
  kChanged,
  kConfirmationDiffers,  // nothing was sent
  kOldPasswordWrong,     // the server kept the password
  kRefused,              // the result check refused and said why
};

PasswordChange ChangeOwnPassword(ServerAccess& access, const ResultCheck& check, const QString& old_password,
                                 const QString& new_password, const QString& confirmation);

}  // namespace vex::client
