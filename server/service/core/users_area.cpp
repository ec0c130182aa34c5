/*
 * Administrators create users and groups, reset passwords and set rights and groups; any session
 * can change its own password. Each call checks the session first and returns the check's code
 * unless it is OK, then does its writes in one RunInTransaction. The password calls record the
 * sessions they ended only after that transaction returns.
 */
#include "server/service/core/users_area.h"

#include "server/service/core/access_checks.h"
#include "server/service/core/id_list.h"
#include "server/service/core/module_sets.h"
#include "server/service/core/password_hash.h"
#include "server/service/core/service_settings.h"
#include "server/service/core/user_loading.h"
#include "server/service/core/user_rights.h"
#include "server/service/core/user_writing.h"
#include "server/support/random_password.h"
#include "vex/data/transaction.h"

namespace vex::service {

using contract::TModuleCode;
using contract::TResultCode;

using modules::kAdmin;

namespace {

// A user whose login details could not be mailed goes again, whole.
void RemoveUser(data::Connection& db, std::int32_t id) {
  // InsertUser writes only these three tables, so deleting here in one transaction undoes the
  // created user.
  data::RunInTransaction(db, [id](data::Connection& unit) {
    unit.Execute("DELETE FROM qmModuleUsers WHERE UserId = $1", {id});
    unit.Execute("DELETE FROM qmUserConfigs WHERE ProfileId = $1", {id});
    unit.Execute("DELETE FROM qmContacts WHERE Id = $1", {id});
  });
}

}  // namespace

// The user is committed before his password is mailed: no transaction stays open while the
// SMTP server is slow to answer.
TResultCode UsersArea::CreateUser(const std::string& aAuthenticationCode, const contract::TUser* aUser,
                                  bool& aSendPassword, std::int32_t& aId) {
  // Every failure answers 0.
  aId = 0;
  ServiceContext& context = Context();
  const TResultCode result = CheckAccess(context, aAuthenticationCode, kAdmin);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  const contract::TUser empty;
  // A null user is created from a default TUser.
  const contract::TUser& user = aUser != nullptr ? *aUser : empty;
  // A mailed password is random; otherwise the configured initial password is used, and when that
  // is empty NULL is stored, which no logon matches.
  const std::string password =
      aSendPassword ? RandomPassword(8) : setting::ReadSetting(context.Settings(), kInitialPassword);
  // The calling administrator owns the new contact.
  const NewUser created{user.UserName, user.Email, password, context.user_id};
  const std::int32_t id = data::RunInTransaction(context.Db(), [&](data::Connection& db) {
    return InsertUser(db, context.Environment().Schema(), created, *user.Access);
  });
  // On a failed mail the committed user is removed, and aSendPassword goes false so the caller
  // knows no mail went; no id is answered.
  if (aSendPassword && !SendLoginDetails(user.UserName, user.Email, password)) {
    RemoveUser(context.Db(), id);
    aSendPassword = false;
    return TResultCode::VEX_RESULT_PASSWORD_FAILURE;
  }
  aId = id;
  return TResultCode::VEX_RESULT_OK;
}

// An empty initial password would lock the user out: the reset is refused instead. Every session
// of the user ends with his password (but the administrator's own, when he resets his own).
TResultCode UsersArea::ResetPassword(const std::string& aAuthenticationCode, std::int32_t aUserId) {
  ServiceContext& context = Context();
  const TResultCode result = CheckAccess(context, aAuthenticationCode, kAdmin);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  const std::string password = setting::ReadSetting(context.Settings(), kInitialPassword);
  // Tested before any write, so a refused reset changes nothing.
  if (password.empty()) return TResultCode::VEX_RESULT_PASSWORD_FAILURE;
  // Only a reset of his own password keeps the caller's session type.
  const std::optional<contract::TSessionType> kept =
      aUserId == context.user_id ? std::optional(context.session_type) : std::nullopt;
  // The new hash and the ended sessions commit together.
  const std::vector<EndedSession> ended = data::RunInTransaction(context.Db(), [&](data::Connection& db) {
    db.Execute("UPDATE qmUserConfigs SET Password = $1 WHERE ProfileId = $2", {StoredPassword(password), aUserId});
    return EndUserSessions(db, aUserId, kept);
  });
  // Recorded once the transaction has returned.
  RecordEndedSessions(context, aUserId, ended);
  return TResultCode::VEX_RESULT_OK;
}

TResultCode UsersArea::UpdateProfilePassword(const std::string& aAuthenticationCode, const std::string& AOldPassword,
                                             const std::string& ANewPassword) {
  ServiceContext& context = Context();
  const TResultCode result = CheckAccess(context, aAuthenticationCode, modules::kAnySession);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  // An empty new password is refused before the database is read.
  if (ANewPassword.empty()) return TResultCode::VEX_RESULT_PASSWORD_FAILURE;
  // His other sessions end with the old password; the one that changed it stays.
  const std::optional<std::vector<EndedSession>> ended =
      data::RunInTransaction(context.Db(), [&](data::Connection& db) -> std::optional<std::vector<EndedSession>> {
        const data::QueryResult stored =
            db.Execute("SELECT Password FROM qmUserConfigs WHERE ProfileId = $1 FOR UPDATE", {context.user_id});
        // No row, a NULL password or a wrong old password answer nullopt, and nothing is written;
        // any answer of VerifyPassword but kNo counts as a match.
        if (stored.RowCount() != 1 || stored.IsNull(0, 0) ||
            VerifyPassword(AOldPassword, stored.Text(0, 0)) == PasswordMatch::kNo) {
          return std::nullopt;
        }
        db.Execute("UPDATE qmUserConfigs SET Password = $1 WHERE ProfileId = $2",
                   {HashPassword(ANewPassword), context.user_id});
        // The session type passed is the caller's, so his own session stays.
        return EndUserSessions(db, context.user_id, context.session_type);
      });
  if (!ended) return TResultCode::VEX_RESULT_PASSWORD_FAILURE;
  RecordEndedSessions(context, context.user_id, *ended);
  return TResultCode::VEX_RESULT_OK;
}

TResultCode UsersArea::SetUserAccess(const std::string& aAuthenticationCode, std::int32_t aUserId,
                                     const contract::TUserAccess* aUserAccess) {
  ServiceContext& context = Context();
  const TResultCode result = CheckAccess(context, aAuthenticationCode, kAdmin);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  const contract::TUserAccess none;
  data::RunInTransaction(context.Db(), [&](data::Connection& db) {
    // A null list becomes an empty one, which removes every right.
    WriteUserAccess(db, aUserId, aUserAccess != nullptr ? *aUserAccess : none);
  });
  return TResultCode::VEX_RESULT_OK;
}

TResultCode UsersArea::GetUserAccess(const std::string& aAuthenticationCode, std::int32_t aUserId,
                                     std::unique_ptr<contract::TUserAccess>& aUserAccess) {
  // Reset first, so a refused caller gets null.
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
  // Parsed before the transaction opens.
  const std::vector<std::int32_t> groups = ParseIdList(AGroupIds);
  data::RunInTransaction(context.Db(), [&](data::Connection& db) { WriteUserGroups(db, aUserId, groups); });
  return TResultCode::VEX_RESULT_OK;
}

TResultCode UsersArea::CreateGroup(const std::string& aAuthenticationCode, const std::string& AGroupName) {
  ServiceContext& context = Context();
  const TResultCode result = CheckAccess(context, aAuthenticationCode, kAdmin);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  const data::Schema& schema = context.Environment().Schema();
  data::RefuseTooLong(schema.GetDataset("Groups"), {{"GroupName", AGroupName}});
  // Checked for length first, an empty name goes to Insert_Groups as NULL.
  const data::Value name = AGroupName.empty() ? data::Value() : data::Value(AGroupName);
  schema.RunCommand(context.Db(), "Insert_Groups", {{"GroupName", name}});
  return TResultCode::VEX_RESULT_OK;
}

}  // namespace vex::service
