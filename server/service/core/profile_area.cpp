/*
 * Serves the caller's own profile and profile options as datasets, and applies a client's delta to
 * them. The three getters go through ProfileDatasets, which checks the token for any session,
 * hands the result to the caller, and packs each named dataset, filtered by user, into one binary.
 * The update passes the delta to UpdateNamedDeltas with the bizProfile and bizProfileOptions
 * processors under the same any-session check.
 */
#include "server/service/core/profile_area.h"

#include "server/service/core/access_checks.h"
#include "server/service/core/dataset_output.h"
#include "server/service/core/delta_writers.h"
#include "server/service/core/module_sets.h"

namespace vex::service {

using contract::TResultCode;

std::unique_ptr<rpc::Binary> ProfileArea::ProfileDatasets(const std::string& token,
                                                          std::initializer_list<std::string_view> names,
                                                          TResultCode& result) {
  ServiceContext& context = Context();
  // The result is kept in the context as well as returned, because LastResultOK below reads it
  // from there.
  context.last_result = CheckAccess(context, token, modules::kAnySession);
  result = context.last_result;
  // No profile has the id -1: a refused caller gets the datasets without rows.
  const std::int32_t user = context.LastResultOK() ? context.user_id : -1;
  DatasetOutput output;
  for (std::string_view name : names) {
    // Each dataset is opened with UserId as its only parameter, so a caller sees only his own
    // rows; GetProfileEx, for example, yields Profile and then ProfileOptions, in the order of the
    // names.
    output.Add(context.Environment().Schema().OpenDataset(context.Db(), name, {{"UserId", user}}));
  }
  return std::move(output).Finish();
}

std::unique_ptr<rpc::Binary> ProfileArea::GetProfileDA(const std::string& aAuthenticationCode, TResultCode& aResultCode) {
  return ProfileDatasets(aAuthenticationCode, {"Profile"}, aResultCode);
}

std::unique_ptr<rpc::Binary> ProfileArea::GetProfileOptionsDA(const std::string& aAuthenticationCode,
                                                              TResultCode& aResultCode) {
  return ProfileDatasets(aAuthenticationCode, {"ProfileOptions"}, aResultCode);
}

std::unique_ptr<rpc::Binary> ProfileArea::GetProfileEx(const std::string& aAuthenticationCode, TResultCode& aResultCode) {
  return ProfileDatasets(aAuthenticationCode, {"Profile", "ProfileOptions"}, aResultCode);
}

std::unique_ptr<rpc::Binary> ProfileArea::UpdateProfileEx(const std::string& aAuthenticationCode,
                                                          const rpc::Binary* aDelta, TResultCode& aResultCode) {
  return UpdateNamedDeltas(Context(), aAuthenticationCode, aDelta, modules::kAnySession, {"bizProfile", "bizProfileOptions"},
                           aResultCode);
}

}  // namespace vex::service
