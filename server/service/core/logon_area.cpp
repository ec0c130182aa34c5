#include "server/service/core/logon_area.h"

#include <optional>
#include <thread>

#include "server/service/core/access_checks.h"
#include "server/service/core/logon_name.h"
#include "server/service/core/password_hash.h"
#include "server/service/core/printable_text.h"
#include "server/service/core/service_settings.h"
#include "server/service/core/user_loading.h"
#include "server/token/session_token.h"

namespace vex::service {

using contract::TResultCode;

namespace {

// The kinds of the repeated lines a caller's logons can write: those refused for their address's
// or block's count apart from those of names, so that a name's line of the minute never hides why
// the logons of everyone behind that address are refused.
constexpr std::string_view kLogonsRefused = "logons refused";
constexpr std::string_view kNamesRefused = "logons refused for their names";

// An unknown user's password is checked against this, so that his logon costs what a known
// user's does and the answer's time does not tell which names exist.
const std::string& DummyHash() {
  static const std::string hash = HashPassword("no user has this password");
  return hash;
}

LogonLimits ReadLogonLimits(const SettingsFile& settings) {
  return {setting::ReadSetting(settings, kLogonFailureLimit),
          std::chrono::minutes(std::max(1, setting::ReadSetting(settings, kLogonFailureWindow)))};
}

// " from <address>: 10 failed logons within 10 minutes", the count reached within the window,
// without the address for a caller in this process.
std::string ReachedFrom(std::string_view address, std::string_view count, const LogonLimits& limits) {
  return (address.empty() ? "" : " from " + std::string(address)) + ": " + std::string(count) + " within " +
         std::to_string(limits.window.count()) + " minutes";
}

std::string Failures(const LogonLimits& limits) { return std::to_string(limits.failures) + " failed logons"; }

// The count that refuses an address: "40 failed logons from its network".
std::string Reached(const LogonThrottle::AddressRefusal& refusal) {
  return std::to_string(refusal.limit) + (refusal.look_ups ? " logons refused for locked-out names" : " failed logons") +
         (refusal.block ? " from its network" : "");
}

// Refuses the logon for its name's or its address's count, `reached` saying which; the line is
// counted with the repeated ones of its kind.
TResultCode Refused(ServiceContext& context, std::string_view kind, std::string_view name, std::string_view address,
                    std::string_view reached, const LogonLimits& limits) {
  const std::string line = "Logon refused for " + PrintableText(name) + ReachedFrom(address, reached, limits);
  context.Environment().Settings().LogRepeated(kind, address, {line});
  return TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE;
}

}  // namespace

TResultCode LogonArea::Logon(contract::TSessionType aSessionType, const std::string& aUserName,
                             const std::string& aPassword, std::int32_t aTimeOffset,
                             std::unique_ptr<contract::TUser>& aUser) {
  aUser.reset();
  // Monitors log on with MonitorLogon; their sessions live elsewhere.
  const std::string session_column = SessionColumnName(aSessionType);
  if (session_column.empty()) return TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE;
  ServiceContext& context = Context();
  const std::string& address = context.Caller().remote_address;
  LogonThrottle& throttle = context.Environment().Throttle();
  const LogonLimits limits = ReadLogonLimits(context.Settings());
  if (const auto refusal = throttle.RefusesAddress(address, limits))
    return Refused(context, kLogonsRefused, aUserName, address, Reached(*refusal), limits);
  if (throttle.RefusesTypedName(aUserName, limits))
    return Refused(context, kNamesRefused, aUserName, address, Failures(limits), limits);
  const LogonName name = LookUpLogonName(context.Db(), aUserName);
  if (throttle.RefusesName(name.counted, limits)) {
    // No failure of its address, or a locked-out user retrying his right password would shut out
    // his colleagues behind it; its look-up is counted apart, for the database's sake, and is
    // its last while the name stays refused.
    if (name.looked_up) throttle.RefusedAfterLookUp(aUserName, name.counted, address, limits);
    return Refused(context, kNamesRefused, aUserName, address, Failures(limits), limits);
  }
  const bool account = name.account.has_value();
  std::string stored;
  if (account) {
    const auto password_column = name.account->FindColumn("Password");
    if (!name.account->IsNull(0, *password_column)) stored = name.account->Text(0, *password_column);
  }
  const bool known = !stored.empty();
  // The hash waits for its turn and a failure is answered late: neither may hold one of the
  // pool's few connections from the calls of logged-on users.
  context.HandBackConnection();
  PasswordMatch match = VerifyPassword(aPassword, known ? std::string_view(stored) : std::string_view(DummyHash()));
  // No account opens with the empty password, whatever a former server stored for it.
  if (!known || aPassword.empty()) match = PasswordMatch::kNo;
  if (match == PasswordMatch::kNo) {
    const LogonThrottle::Failure failure = throttle.Failed(name.counted, address, limits);
    if (failure.locked_name) {
      // An account's lock-out is never counted with the repeated lines: however many addresses
      // fill that count, it names the account and the address that brought it. A name that is no
      // account locks nobody out, and is counted as a refused logon is, or made-up names from
      // many networks would write lines at will.
      const std::string line =
          "Logons for " + PrintableText(aUserName) + " locked out by a failed logon" +
          ReachedFrom(address, Failures(limits), limits);
      if (account)
        context.Environment().Settings().LogEvent(line);
      else
        context.Environment().Settings().LogRepeated(kNamesRefused, address, {line});
    }
    std::this_thread::sleep_for(failure.delay);
    return TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE;
  }
  throttle.Succeeded(name.counted);

  auto user = std::make_unique<contract::TUser>();
  FillUserProfile(*name.account, 0, NameFields::kTrimmed, *user);
  data::Connection& db = context.Db();
  const std::int32_t session_number = NewSessionNumber();
  std::vector<data::Value> params{session_number, aTimeOffset, user->Id, stored};
  std::string rehash;
  if (match == PasswordMatch::kYesLegacy) {
    rehash = ", Password = $5";
    params.emplace_back(HashPassword(aPassword));
  }
  // It opens no session when the password it checked was changed meanwhile: that change ended
  // the user's sessions.
  const data::QueryResult opened =
      db.Execute("UPDATE qmUserConfigs SET " + session_column + " = $1, TimeZoneOffset = $2" + rehash +
                     " WHERE ProfileId = $3 AND Password = $4 RETURNING ProfileId",
                 params);
  if (opened.RowCount() != 1) return TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE;
  RecordStartedSession(context, aSessionType, user->Id, session_number);
  user->TimeZoneOffset = aTimeOffset;
  ReadUserAccess(db, user->Id, *user->Access);
  user->AuthenticationCode =
      BuildSessionToken(Context().Environment().Key(), aSessionType, user->Id, session_number, *user->Access);
  aUser = std::move(user);
  return TResultCode::VEX_RESULT_OK;
}

}  // namespace vex::service
