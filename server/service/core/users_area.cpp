#include "server/service/core/users_area.h"

#include "server/service/core/access_checks.h"
#include "server/service/core/id_list.h"
#include "server/service/core/module_sets.h"
#include "server/service/core/password_hash.h"
#include "server/service/core/service_settings.h"
#include "server/service/core/user_loading.h"
#include "server/service/core/user_rights.h"
#include "server/service/core/user_writing.h"
#include "vex/data/transaction.h"

namespace vex::service {

using contract::TModuleCode;
using contract::TResultCode;

using modules::kAdmin;

TResultCode UsersArea::CreateUser(const std::string& aAuthenticationCode, const contract::TUser* aUser,
                                  bool& aSendPassword, std::int32_t& aId) {
  aId = 0;
  ServiceContext& context = Context();
  const TResultCode result = CheckAccess(context, aAuthenticationCode, kAdmin);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  // This server has no mail sender for login details: a mailed password counts as not sent,
  // and then nothing is created.
  if (aSendPassword) {
    aSendPassword = false;
    return TResultCode::VEX_RESULT_PASSWORD_FAILURE;
  }
  const contract::TUser empty;
  const contract::TUser& user = aUser != nullptr ? *aUser : empty;
  const NewUser created{user.UserName, user.Email, setting::ReadSetting(context.Settings(), kInitialPassword), context.user_id};
  aId = data::RunInTransaction(context.Db(), [&](data::Connection& db) { return InsertUser(db, created, *user.Access); });
  return TResultCode::VEX_RESULT_OK;
}

TResultCode UsersArea::ResetPassword(const std::string& aAuthenticationCode, std::int32_t aUserId) {
  const TResultCode result = CheckAccess(Context(), aAuthenticationCode, kAdmin);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  Context().Db().Execute("UPDATE qmUserConfigs SET Password = $1 WHERE ProfileId = $2",
                         {StoredPassword(setting::ReadSetting(Context().Settings(), kInitialPassword)), aUserId});
  return TResultCode::VEX_RESULT_OK;
}

TResultCode UsersArea::UpdateProfilePassword(const std::string& aAuthenticationCode, const std::string& AOldPassword,
                                             const std::string& ANewPassword) {
  ServiceContext& context = Context();
  const TResultCode result = CheckAccess(context, aAuthenticationCode, modules::kAnySession);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  if (ANewPassword.empty()) return TResultCode::VEX_RESULT_PASSWORD_FAILURE;
  return data::RunInTransaction(context.Db(), [&](data::Connection& db) {
    const data::QueryResult stored =
        db.Execute("SELECT Password FROM qmUserConfigs WHERE ProfileId = $1 FOR UPDATE", {context.user_id});
    if (stored.RowCount() != 1 || stored.IsNull(0, 0) ||
        VerifyPassword(AOldPassword, stored.Text(0, 0)) == PasswordMatch::kNo) {
      return TResultCode::VEX_RESULT_PASSWORD_FAILURE;
    }
    db.Execute("UPDATE qmUserConfigs SET Password = $1 WHERE ProfileId = $2", {HashPassword(ANewPassword), context.user_id});
    return TResultCode::VEX_RESULT_OK;
  });
}

TResultCode UsersArea::SetUserAccess(const std::string& aAuthenticationCode, std::int32_t aUserId,
                                     const contract::TUserAccess* aUserAccess) {
  ServiceContext& context = Context();
  const TResultCode result = CheckAccess(context, aAuthenticationCode, kAdmin);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  const contract::TUserAccess none;
  data::RunInTransaction(context.Db(), [&](data::Connection& db) {
    WriteUserAccess(db, aUserId, aUserAccess != nullptr ? *aUserAccess : none);
  });
  return TResultCode::VEX_RESULT_OK;
}

TResultCode UsersArea::GetUserAccess(const std::string& aAuthenticationCode, std::int32_t aUserId,
                                     std::unique_ptr<contract::TUserAccess>& aUserAccess) {
  aUserAccess.reset();
  const TResultCode result = CheckAccess(Context(), aAuthenticationCode, kAdmin);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  aUserAccess = std::make_unique<contract::TUserAccess>();
  ReadUserAccess(Context().Db(), aUserId, *aUserAccess);
  return TResultCode::VEX_RESULT_OK;
}

TResultCode UsersArea::SetUserGroups(const std::string& aAuthenticationCode, std::int32_t aUserId,
                                     const std::string& AGroupIds) {
  ServiceContext& context = Context();
  const TResultCode result = CheckAccess(context, aAuthenticationCode, kAdmin);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  const std::vector<std::int32_t> groups = ParseIdList(AGroupIds);
  data::RunInTransaction(context.Db(), [&](data::Connection& db) { WriteUserGroups(db, aUserId, groups); });
  return TResultCode::VEX_RESULT_OK;
}

TResultCode UsersArea::CreateGroup(const std::string& aAuthenticationCode, const std::string& AGroupName) {
  ServiceContext& context = Context();
  const TResultCode result = CheckAccess(context, aAuthenticationCode, kAdmin);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  const data::Value name = AGroupName.empty() ? data::Value() : data::Value(AGroupName);
  context.Environment().Schema().RunCommand(context.Db(), "Insert_Groups", {{"GroupName", name}});
  return TResultCode::VEX_RESULT_OK;
}

}  // namespace vex::service
