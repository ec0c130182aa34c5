#include "server/service/helpdesk/merged_customers.h"

#include <algorithm>
#include <string>
#include <vector>

#include "server/service/core/data_readers.h"
#include "server/service/core/id_list.h"
#include "server/service/core/statement_reads.h"
#include "server/service/helpdesk/customer_lookup.h"
#include "server/support/mail_address.h"
#include "vex/lib/text.h"
#include "vex/settings/setting_keys.h"

namespace vex::service {
namespace {

// A stored message's parties in one text: the recipients of the mail the help desk sent, queued,
// resent or drafted, the writer of any other. Nobody else a header names makes it his.
constexpr char kMessageParties[] =
    "CASE WHEN Status IN (2, 3, 6, 7) THEN concat_ws(',', Recipients, CCList, BCCList) "
    "ELSE concat_ws(',', Sender, ReplyTo) END";

bool IsAmong(std::string_view address, const std::vector<std::string>& addresses) {
  return std::any_of(addresses.begin(), addresses.end(),
                     [&](const std::string& other) { return lib::SameText(other, address); });
}

// The addresses the help desk writes from and is written to: those its settings and its users
// name, and the senders of the mail it sent on the call, which may name one the settings no
// longer do.
std::vector<std::string> HelpDesksOwnAddresses(ServiceContext& context, std::int32_t call) {
  const SettingsFile settings = context.Settings();
  std::vector<std::string> texts = {setting::ReadSetting(settings, setting::kSmtpSenderAddress),
                                    setting::ReadSetting(settings, setting::kPopUsername),
                                    setting::ReadSetting(settings, setting::kAlertsAddress)};
  const data::QueryResult known = context.Db().Execute(
      "SELECT Email FROM qmUsers WHERE Email IS NOT NULL UNION SELECT Sender FROM qmMessages "
      "WHERE HelpcallId = $1 AND Status IN (2, 3, 6, 7) AND Sender IS NOT NULL",
      {call});
  for (int row = 0; row < known.RowCount(); ++row) texts.emplace_back(known.Text(row, 0));
  std::vector<std::string> own;
  for (const std::string& text : texts) {
    std::string address = ExtractEmailAddress(text);
    if (!address.empty()) own.push_back(std::move(address));
  }
  return own;
}

// The address of the call's customer as the portal reads it; empty for none.
std::string CustomersAddress(ServiceContext& context, std::int32_t call) {
  const std::unique_ptr<contract::TSupportRequest> request = SupportRequestOf(SupportRequestRow(context, call));
  return request == nullptr ? std::string() : ExtractEmailAddress(request->CustomerEmail);
}

// A pattern that finds the address as a word of a header (AddressWords). Every ASCII character
// but letters and digits is taken literally.
std::string WholeAddressPattern(std::string_view address) {
  const std::string apart = "[" + std::string(kAddressSeparators) + "]";
  std::string pattern = "(^|" + apart + ")";
  for (const char c : address) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       static_cast<unsigned char>(c) >= 0x80;
    if (!plain) pattern += '\\';
    pattern += c;
  }
  return pattern + "($|" + apart + ")";
}

}  // namespace

void JudgeMergedCustomers(ServiceContext& context, std::int32_t remaining) {
  const data::Dataset merged = OpenDatasetWhere(
      context, "MergedCallCustomers", "Z.MergedIntoId = :aCall AND Z.SameCustomer IS NULL", {{"aCall", remaining}});
  if (merged.rows.empty()) return;
  const std::vector<std::string> own = HelpDesksOwnAddresses(context, remaining);
  const std::string customer = CustomersAddress(context, remaining);
  // The help desk's own address names it on every message: it makes nobody the reader of one.
  const bool customer_is_own = IsAmong(customer, own);
  const std::size_t id = data::FieldIndex(merged.fields, "Id", merged.name);
  const std::size_t recorded = data::FieldIndex(merged.fields, "CustomerAddress", merged.name);
  const std::size_t email = data::FieldIndex(merged.fields, "CustomerEmail", merged.name);
  std::vector<std::int32_t> judged, his;
  std::vector<std::string> addresses;
  for (const data::Row& row : merged.rows) {
    // A call merged on again keeps the address its own merge recorded.
    std::string address = !row[recorded].IsNull() ? row[recorded].AsString()
                          : row[email].IsNull()   ? std::string()
                                                  : ExtractEmailAddress(row[email].AsString());
    judged.push_back(row[id].AsInt32());
    if (!customer.empty() && lib::SameText(address, customer)) his.push_back(judged.back());
    addresses.push_back(std::move(address));
  }
  data::Connection& db = context.Db();
  const std::string calls = IdArray(judged), his_calls = IdArray(his);
  db.Execute(
      "UPDATE qmHelpcallMerges g SET CustomerAddress = left(j.Address, 255), "
      "SameCustomer = (j.Id = ANY($3::integer[]))::integer "
      "FROM unnest($1::integer[], $2::text[]) AS j(Id, Address) WHERE g.HelpcallId = j.Id",
      {calls, TextArray(addresses), his_calls});
  db.Execute(
      "UPDATE qmMessages SET CustomerCallId = $1 WHERE HelpcallId = $1 AND CustomerCallId = ANY($2::integer[]) "
      "AND (CustomerCallId = ANY($3::integer[]) OR " +
          std::string(kMessageParties) + " ~* $4::text)",
      {remaining, calls, his_calls,
       customer.empty() || customer_is_own ? data::Value() : data::Value(WholeAddressPattern(customer))});
  db.Execute(
      "UPDATE qmReferences SET CustomerCallId = $1 WHERE ItemType = 'qmHelpcalls' AND ItemId = $1 "
      "AND CustomerCallId = ANY($2::integer[])",
      {remaining, his_calls});
}

std::optional<std::int32_t> MergedCustomersCall(ServiceContext& context, std::int32_t call,
                                                std::initializer_list<std::string_view> parties) {
  const data::QueryResult merged = context.Db().Execute(
      "SELECT HelpcallId, CustomerAddress FROM qmHelpcallMerges WHERE MergedIntoId = $1 AND SameCustomer = 0 "
      "AND CustomerAddress <> '' ORDER BY HelpcallId",
      {call});
  if (merged.RowCount() == 0) return std::nullopt;
  std::vector<std::string_view> words;
  for (const std::string_view party : parties) {
    const std::vector<std::string_view> named = AddressWords(party);
    words.insert(words.end(), named.begin(), named.end());
  }
  const auto names = [&](std::string_view address) {
    return std::any_of(words.begin(), words.end(), [&](std::string_view word) { return lib::SameText(word, address); });
  };
  for (int row = 0; row < merged.RowCount(); ++row) {
    if (!names(merged.Text(row, 1))) continue;
    // The call's own customer named too keeps it, unless he is the help desk.
    const std::string customer = CustomersAddress(context, call);
    if (!customer.empty() && names(customer) && !IsAmong(customer, HelpDesksOwnAddresses(context, call)))
      return std::nullopt;
    return std::stoi(std::string(merged.Text(row, 0)));
  }
  return std::nullopt;
}

}  // namespace vex::service
