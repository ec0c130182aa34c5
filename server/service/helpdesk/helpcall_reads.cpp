#include "server/service/helpdesk/helpcall_reads.h"

#include "server/service/core/data_readers.h"

namespace vex::service {
namespace {

constexpr std::int32_t kNoItem = -1;
constexpr std::int32_t kStatusDraft = 7;

}  // namespace

data::Dataset HelpcallActivity(ServiceContext& context, std::int32_t call_id, std::int32_t time_offset,
                               ActivityReader reader) {
  data::NamedValues params{{"ACallId", context.LastResultOK() ? call_id : kNoItem},
                           {"ATimeOffset", context.LastResultOK() ? time_offset : 0}};
  if (reader == ActivityReader::kTechnician) return OpenDatasetWhere(context, "HelpcallActivity", {}, params);
  params.Set("aDraft", kStatusDraft);
  return OpenDatasetWhere(context, "HelpcallActivity",
                          "Z.ActionType = 2 OR NOT EXISTS (SELECT 1 FROM qmMessages d WHERE d.Id = Z.RefId "
                          "AND (d.Status = :aDraft OR d.FolderId IS NULL))",
                          params);
}

std::int32_t CallerTimeOffset(ServiceContext& context) {
  const contract::TUser* user = context.CurrentUser();
  return user == nullptr ? 0 : user->TimeZoneOffset;
}

}  // namespace vex::service
