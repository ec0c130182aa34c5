#include "server/service/helpdesk/helpcall_reads.h"

#include "server/service/core/data_readers.h"

namespace vex::service {
namespace {

constexpr std::int32_t kNoItem = -1;
constexpr std::int32_t kStatusDraft = 7;

data::NamedValues ActivityParams(ServiceContext& context, std::int32_t call_id, std::int32_t time_offset) {
  return {{"ACallId", context.LastResultOK() ? call_id : kNoItem},
          {"ATimeOffset", context.LastResultOK() ? time_offset : 0}};
}

}  // namespace

data::Dataset HelpcallActivity(ServiceContext& context, std::int32_t call_id, std::int32_t time_offset) {
  return OpenDatasetWhere(context, "HelpcallActivity", {}, ActivityParams(context, call_id, time_offset));
}

// A message is another customer's when an address on it (sender, reply-to, recipients, copies)
// is that of a customer of a call merged into this one, and none is the reader's: the mail and
// replies of his own call, and those he was copied on, stay his. Addresses are the bracketed or
// bare words holding an at sign, compared as lowered text, as the portal compares his address.
// The merges of a chain all name the call that remains; its index finds them once per read.
// Tasks linked to the call stay: nothing tells from which call one came.
data::Dataset CustomersActivity(ServiceContext& context, std::int32_t call_id, std::int32_t time_offset,
                                std::string_view customer_email) {
  data::NamedValues params = ActivityParams(context, call_id, time_offset);
  params.Set("aDraft", kStatusDraft);
  params.Set("aOwner", customer_email);
  const std::string merged_customers = "SELECT lower(btrim(ExtractEmailAddress(g.CustomerEmail))) FROM (" +
                                       context.Environment().Schema().GetDataset("MergedCallCustomers").sql +
                                       ") g WHERE g.MergedIntoId = :ACallId";
  const std::string others =
      "(SELECT coalesce(bool_or(a.Address IN (" + merged_customers +
      ")) AND NOT bool_or(a.Address = lower(btrim(ExtractEmailAddress(:aOwner)))), false) "
      "FROM (SELECT lower(w[1]) AS Address FROM regexp_matches(concat_ws(',', d.Sender, d.ReplyTo, d.Recipients, "
      "d.CCList, d.BCCList), '[^\\s<>()\",;]+@[^\\s<>()\",;]+', 'g') w) a)";
  // A value per row, not EXISTS, so that only the call's own messages are judged, each by its key.
  return OpenDatasetWhere(context, "HelpcallActivity",
                          "Z.ActionType = 2 OR (SELECT d.Status = :aDraft OR d.FolderId IS NULL OR " + others +
                              " FROM qmMessages d WHERE d.Id = Z.RefId) IS NOT TRUE",
                          params);
}

std::int32_t CallerTimeOffset(ServiceContext& context) {
  const contract::TUser* user = context.CurrentUser();
  return user == nullptr ? 0 : user->TimeZoneOffset;
}

}  // namespace vex::service
