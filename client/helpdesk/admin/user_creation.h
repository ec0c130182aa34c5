// The rules of the User Wizard's Create: a mailed password needs an address of e-mail shape, the
// server makes the user (with no module rights) and mails him a password when asked to.
#pragma once

#include <QString>

#include "client/shell/session/result_check.h"
#include "client/shell/session/server_access.h"

namespace vex::client {

struct NewDeskUser {
  enum Outcome {
    kCreated,
    kNoMailAddress,  // a mailed password and no address to send it to: nothing was sent
    kMailFailed,     // the password could not be mailed: the server kept no user
    kRefused,        // the result check refused and said why
  } outcome;
  std::int32_t id = 0;
};

NewDeskUser CreateDeskUser(ServerAccess& access, const ResultCheck& check, const QString& user_name,
                           const QString& email, bool mail_password);

}  // namespace vex::client
