/*
 * Opens a call's activity with parameters that fall back to item -1 and offset 0 whenever the
 * context's last access check failed, so a refused caller gets the dataset without rows;
 * CallerTimeOffset supplies the offset from the user's profile.
 */
#include "server/service/helpdesk/helpcall_reads.h"

#include "server/service/core/data_readers.h"

namespace vex::service {
namespace {

constexpr std::int32_t kNoItem = -1;

// For example, a refused check with call 7 and offset -60 sends ACallId -1 and ATimeOffset 0.
data::NamedValues ActivityParams(ServiceContext& context, std::int32_t call_id, std::int32_t time_offset) {
  return {{"ACallId", context.LastResultOK() ? call_id : kNoItem},
          {"ATimeOffset", context.LastResultOK() ? time_offset : 0}};
}

}  // namespace

data::Dataset HelpcallActivity(ServiceContext& context, std::int32_t call_id, std::int32_t time_offset) {
  return OpenDatasetWhere(context, "HelpcallActivity", {}, ActivityParams(context, call_id, time_offset));
}

data::Dataset CustomersActivity(ServiceContext& context, std::int32_t call_id, std::int32_t time_offset) {
  data::Dataset activity =
      OpenDatasetWhere(context, "CustomersActivity", {}, ActivityParams(context, call_id, time_offset));
  activity.name = "HelpcallActivity";  // the name the portal reads it by
  return activity;
}

std::int32_t CallerTimeOffset(ServiceContext& context) {
  const contract::TUser* user = context.CurrentUser();
  return user == nullptr ? 0 : user->TimeZoneOffset;
}

}  // namespace vex::service
