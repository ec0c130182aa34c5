#include "server/service/core/logon_area.h"

#include "server/service/core/password_hash.h"
#include "server/service/core/user_loading.h"
#include "server/token/session_token.h"

namespace vex::service {

using contract::TResultCode;

TResultCode LogonArea::Logon(contract::TSessionType aSessionType, const std::string& aUserName,
                             const std::string& aPassword, std::int32_t aTimeOffset,
                             std::unique_ptr<contract::TUser>& aUser) {
  aUser.reset();
  // Monitors log on with MonitorLogon; their sessions live elsewhere.
  const std::string session_column = SessionColumnName(aSessionType);
  if (session_column.empty()) return TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE;
  data::Connection& db = Context().Db();
  // User names are citext: they match without regard to case.
  const data::QueryResult found =
      db.Execute("SELECT * FROM qmUsers WHERE UserName = $1 AND IsArchived = 0", {aUserName});
  if (found.RowCount() != 1) return TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE;
  const auto password_column = found.FindColumn("Password");
  const std::string_view stored = found.IsNull(0, *password_column) ? "" : found.Text(0, *password_column);
  const PasswordMatch match = VerifyPassword(aPassword, stored);
  if (match == PasswordMatch::kNo) return TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE;

  auto user = std::make_unique<contract::TUser>();
  FillUserProfile(found, 0, NameFields::kTrimmed, *user);
  const std::int32_t session_number = NewSessionNumber();
  std::vector<data::Value> params{session_number, aTimeOffset, user->Id};
  std::string rehash;
  if (match == PasswordMatch::kYesLegacy) {
    rehash = ", Password = $4";
    params.emplace_back(HashPassword(aPassword));
  }
  db.Execute("UPDATE qmUserConfigs SET " + session_column + " = $1, TimeZoneOffset = $2" + rehash +
                 " WHERE ProfileId = $3",
             params);
  user->TimeZoneOffset = aTimeOffset;
  ReadUserAccess(db, user->Id, *user->Access);
  user->AuthenticationCode =
      BuildSessionToken(Context().Environment().Key(), aSessionType, user->Id, session_number, *user->Access);
  aUser = std::move(user);
  return TResultCode::VEX_RESULT_OK;
}

}  // namespace vex::service
