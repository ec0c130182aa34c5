#include "client/helpdesk/admin/user_creation.h"

#include "vex/lib/text.h"

namespace vex::client {

NewDeskUser CreateDeskUser(ServerAccess& access, const ResultCheck& check, const QString& user_name,
                           const QString& email, bool mail_password) {
  if (mail_password && !lib::IsEmailAddress(email.toStdString())) return {NewDeskUser::kNoMailAddress};
  contract::TUser user;
  user.UserName = user_name.toStdString();
  user.Email = email.toStdString();
  bool mailed = mail_password;
  std::int32_t id = 0;
  const contract::TResultCode code = access.Service().CreateUser(access.Token(), &user, mailed, id);
  // The server removes a user whose password it could not mail and says so with this code.
  if (code == contract::TResultCode::VEX_RESULT_PASSWORD_FAILURE) return {NewDeskUser::kMailFailed};
  if (!check(code)) return {NewDeskUser::kRefused};
  return {NewDeskUser::kCreated, id};
}

}  // namespace vex::client
