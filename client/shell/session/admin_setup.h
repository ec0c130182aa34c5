// The administrator wizard's rules: its explanation and the creation of the first administrator.
#pragma once

#include <QString>

#include "client/shell/session/result_check.h"
#include "client/shell/session/server_access.h"

namespace vex::client {

// The most characters a user's name and e-mail address hold, as the server keeps them: the
// windows that make and edit users take no more.
inline constexpr int kUserNameLength = 16;
inline constexpr int kUserEmailLength = 255;

struct AdminFields {
  QString user = QStringLiteral("admin");
  QString password;
  QString confirm;
  QString email;
};

QString AdminExplanation();

// Checks the fields, then asks the server to create the account; true when it did. A mismatch,
// a blank name or a refused result is told; an exception of the call goes to the caller.
bool CreateAdministrator(ServerAccess& access, Prompts& prompts, const ResultCheck& check, const AdminFields& fields);

}  // namespace vex::client
