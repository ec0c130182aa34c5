#include "server/service/helpdesk/merged_customers.h"

#include <string>
#include <vector>

#include "server/service/core/data_readers.h"
#include "server/service/core/id_list.h"
#include "server/service/helpdesk/customer_lookup.h"
#include "server/support/mail_address.h"
#include "vex/lib/text.h"
#include "vex/settings/setting_keys.h"

namespace vex::service {
namespace {

// The addresses the help desk writes from and is written to: every message names one of them.
std::vector<std::string> HelpDesksOwnAddresses(ServiceContext& context) {
  const SettingsFile settings = context.Settings();
  std::vector<std::string> texts = {setting::ReadSetting(settings, setting::kSmtpSenderAddress),
                                    setting::ReadSetting(settings, setting::kPopUsername),
                                    setting::ReadSetting(settings, setting::kAlertsAddress)};
  const data::QueryResult users = context.Db().Execute("SELECT Email FROM qmUsers WHERE Email IS NOT NULL");
  for (int row = 0; row < users.RowCount(); ++row) texts.emplace_back(users.Text(row, 0));
  std::vector<std::string> own;
  for (const std::string& text : texts) {
    std::string address = ExtractEmailAddress(text);
    if (!address.empty()) own.push_back(std::move(address));
  }
  return own;
}

// The address of the call's customer as the portal reads it; empty for none and for one of the
// help desk's own.
std::string CustomersAddress(ServiceContext& context, std::int32_t call) {
  const std::unique_ptr<contract::TSupportRequest> request = SupportRequestOf(SupportRequestRow(context, call));
  if (request == nullptr) return {};
  std::string address = ExtractEmailAddress(request->CustomerEmail);
  for (const std::string& own : HelpDesksOwnAddresses(context)) {
    if (lib::SameText(own, address)) return {};
  }
  return address;
}

// A pattern that finds the address as a whole address of a header: with nothing or a separator
// of addresses on either side. Every ASCII character but letters and digits is taken literally.
std::string WholeAddressPattern(std::string_view address) {
  constexpr const char* kBoundary = "[\\s<>()\",;]";
  std::string pattern = std::string("(^|") + kBoundary + ")";
  for (const char c : address) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       static_cast<unsigned char>(c) >= 0x80;
    if (!plain) pattern += '\\';
    pattern += c;
  }
  return pattern + "($|" + kBoundary + ")";
}

}  // namespace

void JudgeMergedCustomers(ServiceContext& context, std::int32_t remaining) {
  const std::string customer = CustomersAddress(context, remaining);
  const data::Dataset merged =
      OpenDatasetWhere(context, "MergedCallCustomers", "Z.MergedIntoId = :aCall", {{"aCall", remaining}});
  std::vector<std::int32_t> his;
  const std::size_t id = data::FieldIndex(merged.fields, "Id", merged.name);
  const std::size_t email = data::FieldIndex(merged.fields, "CustomerEmail", merged.name);
  for (const data::Row& row : merged.rows) {
    if (!customer.empty() && !row[email].IsNull() &&
        lib::SameText(ExtractEmailAddress(row[email].AsString()), customer))
      his.push_back(row[id].AsInt32());
  }
  data::Connection& db = context.Db();
  const std::string calls = IdArray(his);
  db.Execute(
      "UPDATE qmHelpcallMerges SET SameCustomer = (HelpcallId = ANY($2::integer[]))::integer "
      "WHERE MergedIntoId = $1",
      {remaining, calls});
  // Only the mail filed for other customers is read for his address, never the call's own.
  db.Execute(
      "UPDATE qmMessages SET CustomerCallId = $1 WHERE HelpcallId = $1 AND CustomerCallId <> $1 "
      "AND (CustomerCallId = ANY($2::integer[]) "
      "OR concat_ws(',', Sender, ReplyTo, Recipients, CCList, BCCList) ~* $3::text)",
      {remaining, calls, customer.empty() ? data::Value() : data::Value(WholeAddressPattern(customer))});
  db.Execute(
      "UPDATE qmReferences SET CustomerCallId = $1 WHERE ItemType = 'qmHelpcalls' AND ItemId = $1 "
      "AND CustomerCallId = ANY($2::integer[])",
      {remaining, calls});
}

}  // namespace vex::service
