#include "server/service/helpdesk/merged_customers.h"

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "server/service/core/data_readers.h"
#include "server/service/core/id_list.h"
#include "server/service/core/kept_by_generations.h"
#include "server/service/core/statement_reads.h"
#include "server/service/helpdesk/customer_lookup.h"
#include "server/support/mail_address.h"
#include "vex/lib/text.h"
#include "vex/settings/setting_keys.h"

namespace vex::service {

// Each customer of a call merged into another but found another customer, by his address as the
// records give it now, by the one his merge recorded for him, and by every address recorded for
// him (none kept: too many), with his call: sorted pairs. Outside the unnamed namespace: the
// filing's own reading of a call holds it.
using AddressCalls = std::vector<std::pair<std::string, std::int32_t>>;
struct MergedCustomers {
  AddressCalls now, own;
  std::optional<AddressCalls> recorded;
};

namespace {

// The longest address the merges keep, as their table holds it.
constexpr char kKeptAddress[] = "left(x, 255)";

// A stored message's parties: the recipients of the mail the help desk sent, queued, resent or
// drafted, the writer of any other. Nobody else a header names makes it his: a writer's Reply-To
// may name anyone, and no reply of the help desk's goes to it.
constexpr char kMessageParties[] =
    "SELECT Id, CustomerCallId, CASE WHEN Status IN (2, 3, 6, 7) THEN Recipients ELSE Sender END, "
    "CASE WHEN Status IN (2, 3, 6, 7) THEN CCList END, CASE WHEN Status IN (2, 3, 6, 7) THEN BCCList END "
    "FROM qmMessages ";

// The addresses sorted, each once, to be searched by IsAmong: a header may name a hundred
// thousand.
std::vector<std::string> Distinct(std::vector<std::string> addresses) {
  std::sort(addresses.begin(), addresses.end());
  addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
  return addresses;
}

bool IsAmong(const std::string& address, const std::vector<std::string>& distinct) {
  return std::binary_search(distinct.begin(), distinct.end(), address);
}

// The mailboxes the header texts name, folded, each once (Distinct).
std::vector<std::string> PartiesOf(std::initializer_list<std::string_view> headers) {
  std::vector<std::string> parties;
  for (const std::string_view header : headers)
    for (const std::string& address : MailboxAddresses(header)) parties.push_back(FoldedAddress(address));
  return Distinct(std::move(parties));
}

// The first address of the text, folded; empty for none.
std::string FoldedFirstAddress(std::string_view text) { return FoldedAddress(ExtractEmailAddress(text)); }

// The addresses the help desk's settings name it by: its sender's, its mailbox's, its alerts'.
std::vector<std::string> SettingsAddresses(ServiceContext& context) {
  const SettingsFile settings = context.Settings();
  std::vector<std::string> own;
  for (const setting::Text key : {setting::kSmtpSenderAddress, setting::kPopUsername, setting::kAlertsAddress}) {
    std::string address = FoldedFirstAddress(setting::ReadSetting(settings, key));
    if (!address.empty()) own.push_back(std::move(address));
  }
  return own;
}

// The addresses the help desk writes from and is written to: those its settings and its users
// name, and the senders of the mail it sent on the call, which may name one the settings no
// longer do. Folded, Distinct.
std::vector<std::string> HelpDesksOwnAddresses(ServiceContext& context, std::int32_t call) {
  std::vector<std::string> own = SettingsAddresses(context);
  const data::QueryResult known = context.Db().Execute(
      "SELECT Email FROM qmUsers WHERE Email IS NOT NULL UNION SELECT Sender FROM qmMessages "
      "WHERE HelpcallId = $1 AND Status IN (2, 3, 6, 7) AND Sender IS NOT NULL",
      {call});
  for (int row = 0; row < known.RowCount(); ++row) {
    std::string address = FoldedFirstAddress(known.Text(row, 0));
    if (!address.empty()) own.push_back(std::move(address));
  }
  return Distinct(std::move(own));
}

// The address of the call's customer as the portal reads it, folded; empty for none.
std::string CustomersAddress(ServiceContext& context, std::int32_t call) {
  const std::unique_ptr<contract::TSupportRequest> request = SupportRequestOf(SupportRequestRow(context, call));
  return request == nullptr ? std::string() : FoldedFirstAddress(request->CustomerEmail);
}

std::string TextOf(const data::QueryResult& result, int row, int column) {
  return result.IsNull(row, column) ? std::string() : std::string(result.Text(row, column));
}

// What a judgement finds of the merged-away customers: the addresses each was known by, and the
// messages filed for them that are the remaining call's customer's.
struct Known {
  std::vector<std::string> own;  // the help desk's addresses, Distinct
  std::string customer;          // the remaining call's customer's, unless he is the help desk
  std::vector<std::int32_t> calls;
  std::vector<std::string> addresses;
  std::vector<std::int32_t> remaining_customers_messages;
  // Neither the remaining call's customer's address nor the help desk's is another's, but his own
  // address is his even where the help desk's users write from it too.
  void Add(std::int32_t call, std::string address, bool his_own = false) {
    if (address.empty() || address == customer || (!his_own && IsAmong(address, own))) return;
    calls.push_back(call);
    addresses.push_back(std::move(address));
  }
};

// The addresses of the judged calls' customer contacts and organisations and those their merge
// records kept, and the parties of the messages filed for those calls; a message whose parties
// name the remaining call's customer is his instead.
void FindAddresses(data::Connection& db, std::int32_t remaining, const std::string& calls, Known& known) {
  const data::QueryResult records = db.Execute(
      "SELECT g.HelpcallId, c.Email, o.SupportEmail, o.RegisteredEmail, g.CustomerEmail FROM qmHelpcallMerges g "
      "LEFT JOIN qmContacts c ON c.Id = g.CustomerId AND g.CustomerType = 'qmContacts' "
      "LEFT JOIN qmOrganizations o ON o.Id = g.CustomerId AND g.CustomerType = 'qmOrganizations' "
      "WHERE g.HelpcallId = ANY($1::integer[])",
      {calls});
  for (int row = 0; row < records.RowCount(); ++row)
    for (int column = 1; column < 5; ++column)
      known.Add(std::stoi(std::string(records.Text(row, 0))), FoldedFirstAddress(TextOf(records, row, column)));
  const data::QueryResult messages =
      db.Execute(std::string(kMessageParties) + "WHERE HelpcallId = $1 AND CustomerCallId = ANY($2::integer[])",
                 {remaining, calls});
  for (int row = 0; row < messages.RowCount(); ++row) {
    const std::vector<std::string> parties =
        PartiesOf({TextOf(messages, row, 2), TextOf(messages, row, 3), TextOf(messages, row, 4)});
    if (!known.customer.empty() && IsAmong(known.customer, parties)) {
      known.remaining_customers_messages.push_back(std::stoi(std::string(messages.Text(row, 0))));
      continue;
    }
    for (const std::string& party : parties) known.Add(std::stoi(std::string(messages.Text(row, 1))), party);
  }
}

// Whom a received mail names besides its writer: its Reply-To, and those it was written to but
// the help desk, which every such mail is written to.
std::vector<std::string> ReceivedParties(ServiceContext& context, const MessageAddresses& message) {
  std::vector<std::string> parties = PartiesOf({message.reply_to});
  const std::vector<std::string> own = Distinct(SettingsAddresses(context));
  for (std::string& address : PartiesOf({message.to, message.cc}))
    if (!IsAmong(address, own)) parties.push_back(std::move(address));
  return Distinct(std::move(parties));
}

// The tables the addresses of a call's merged customers are read from, by their generations.
constexpr char kMergedCustomersTables[] = "{qmhelpcallmerges,qmhelpcallmergeaddresses,qmcontacts,qmorganizations}";

// The most addresses recorded for a call's merged customers that a process keeps for the call; a
// call whose merged calls' mail named more has them looked up in the database, mail by mail.
constexpr std::size_t kMostKeptAddresses = 20000;

void SortPairs(AddressCalls& pairs) { std::sort(pairs.begin(), pairs.end()); }

// The addresses recorded for the customers of the calls merged into `call`, unless there are more
// than a process keeps.
std::optional<AddressCalls> RecordedAddresses(data::Connection& db, std::int32_t call) {
  const data::QueryResult recorded = db.Execute(
      "SELECT a.Address, a.HelpcallId FROM qmHelpcallMergeAddresses a JOIN qmHelpcallMerges g "
      "ON g.HelpcallId = a.HelpcallId AND g.MergedIntoId = $1 AND g.SameCustomer = 0 LIMIT $2",
      {call, static_cast<std::int32_t>(kMostKeptAddresses + 1)});
  if (static_cast<std::size_t>(recorded.RowCount()) > kMostKeptAddresses) return std::nullopt;
  AddressCalls pairs;
  for (int row = 0; row < recorded.RowCount(); ++row)
    pairs.emplace_back(recorded.Text(row, 0), std::stoi(std::string(recorded.Text(row, 1))));
  SortPairs(pairs);
  return pairs;
}

// Read once for the call while its merges, their addresses, contacts and organisations stay
// unwritten (`state`).
std::shared_ptr<const MergedCustomers> MergedCustomersOf(ServiceContext& context, std::int32_t call,
                                                         const std::string& state) {
  KeptByGenerations& kept = context.Environment().Kept();
  const std::string key = "merged customers of " + std::to_string(call);
  if (std::shared_ptr<const MergedCustomers> found = kept.Find<MergedCustomers>(key, state)) return found;
  const data::Dataset merged = OpenDatasetWhere(context, "MergedCallCustomers",
                                                "Z.MergedIntoId = :aCall AND Z.SameCustomer = 0", {{"aCall", call}});
  const std::size_t id = data::FieldIndex(merged.fields, "Id", merged.name);
  const std::size_t email = data::FieldIndex(merged.fields, "CustomerEmail", merged.name);
  const std::size_t recorded = data::FieldIndex(merged.fields, "CustomerAddress", merged.name);
  auto read = std::make_shared<MergedCustomers>();
  for (const data::Row& row : merged.rows) {
    const std::int32_t merged_call = row[id].AsInt32();
    std::string now = row[email].IsNull() ? std::string() : FoldedFirstAddress(row[email].AsString());
    if (!now.empty()) read->now.emplace_back(std::move(now), merged_call);
    if (!row[recorded].IsNull() && !row[recorded].AsString().empty())
      read->own.emplace_back(row[recorded].AsString(), merged_call);
  }
  SortPairs(read->now);
  SortPairs(read->own);
  read->recorded = RecordedAddresses(context.Db(), call);
  kept.Keep(key, state, read);
  return read;
}

// The calls of the pairs whose address is one of `addresses`.
std::vector<std::int32_t> CallsNamed(const AddressCalls& pairs, const std::vector<std::string>& addresses) {
  std::vector<std::int32_t> calls;
  for (const std::string& address : addresses) {
    auto at = std::lower_bound(pairs.begin(), pairs.end(), std::make_pair(address, std::int32_t{INT32_MIN}));
    for (; at != pairs.end() && at->first == address; ++at) calls.push_back(at->second);
  }
  return calls;
}

// The calls of the merged customers for whom one of `parties` (Distinct) was recorded. The
// database compares an address longer than it records as it was cut to be recorded.
std::vector<std::int32_t> RecordedFor(ServiceContext& context, std::int32_t call, const MergedCustomers& merged,
                                      const std::vector<std::string>& parties) {
  const bool cut = std::any_of(parties.begin(), parties.end(), [](const std::string& p) { return p.size() > 255; });
  if (merged.recorded && !cut) return CallsNamed(*merged.recorded, parties);
  const data::QueryResult recorded = context.Db().Execute(
      std::string("SELECT min(a.HelpcallId) FROM qmHelpcallMergeAddresses a JOIN qmHelpcallMerges g "
                  "ON g.HelpcallId = a.HelpcallId AND g.MergedIntoId = $1 AND g.SameCustomer = 0 "
                  "WHERE a.Address = ANY(SELECT DISTINCT ") +
          kKeptAddress + " FROM unnest($2::text[]) AS x)",
      {call, TextArray(parties)});
  if (recorded.IsNull(0, 0)) return {};
  return {std::stoi(std::string(recorded.Text(0, 0)))};
}

}  // namespace

void JudgeMergedCustomers(ServiceContext& context, std::int32_t remaining) {
  const data::Dataset merged = OpenDatasetWhere(
      context, "MergedCallCustomers", "Z.MergedIntoId = :aCall AND Z.SameCustomer IS NULL", {{"aCall", remaining}});
  if (merged.rows.empty()) return;
  Known known;
  known.own = HelpDesksOwnAddresses(context, remaining);
  const std::string customer = CustomersAddress(context, remaining);
  // The help desk's own address names it on every message: it makes nobody the reader of one.
  if (!IsAmong(customer, known.own)) known.customer = customer;
  const std::size_t id = data::FieldIndex(merged.fields, "Id", merged.name);
  const std::size_t recorded = data::FieldIndex(merged.fields, "CustomerAddress", merged.name);
  const std::size_t email = data::FieldIndex(merged.fields, "CustomerEmail", merged.name);
  std::vector<std::int32_t> judged, his;
  std::vector<std::string> addresses;
  for (const data::Row& row : merged.rows) {
    // A call merged on again keeps the address its own merge recorded.
    std::string address = !row[recorded].IsNull() ? row[recorded].AsString()
                          : row[email].IsNull()   ? std::string()
                                                  : FoldedFirstAddress(row[email].AsString());
    judged.push_back(row[id].AsInt32());
    if (!customer.empty() && address == customer) his.push_back(judged.back());
    known.Add(judged.back(), address, true);
    addresses.push_back(std::move(address));
  }
  data::Connection& db = context.Db();
  const std::string calls = IdArray(judged), his_calls = IdArray(his);
  FindAddresses(db, remaining, calls, known);
  db.Execute(
      "UPDATE qmHelpcallMerges g SET CustomerAddress = left(j.Address, 255), "
      "SameCustomer = (j.Id = ANY($3::integer[]))::integer "
      "FROM unnest($1::integer[], $2::text[]) AS j(Id, Address) WHERE g.HelpcallId = j.Id",
      {calls, TextArray(addresses), his_calls});
  // The remaining call's customer's address is no other customer's, whatever an earlier merge found.
  db.Execute("DELETE FROM qmHelpcallMergeAddresses WHERE HelpcallId = ANY($1::integer[]) AND Address = $2",
             {calls, known.customer});
  db.Execute(std::string("INSERT INTO qmHelpcallMergeAddresses (HelpcallId, Address) SELECT DISTINCT j.Id, ") +
                 kKeptAddress + " FROM unnest($1::integer[], $2::text[]) AS j(Id, x) ON CONFLICT DO NOTHING",
             {IdArray(known.calls), TextArray(known.addresses)});
  db.Execute(
      "UPDATE qmMessages SET CustomerCallId = $1 WHERE HelpcallId = $1 AND CustomerCallId = ANY($2::integer[]) "
      "AND (CustomerCallId = ANY($3::integer[]) OR Id = ANY($4::integer[]))",
      {remaining, calls, his_calls, IdArray(known.remaining_customers_messages)});
  db.Execute(
      "UPDATE qmReferences SET CustomerCallId = $1 WHERE ItemType = 'qmHelpcalls' AND ItemId = $1 "
      "AND CustomerCallId = ANY($2::integer[])",
      {remaining, his_calls});
}

std::optional<std::int32_t> MergedCustomersCall(ServiceContext& context, std::int32_t call,
                                                const MessageAddresses& message) {
  return MergedCustomersFiling(context).CallFor(call, message);
}

// What the filing read of one call: its merged customers (none: it took no other customer's
// call), and once needed its customer's address and the help desk's own.
struct MergedCustomersFiling::Read {
  std::shared_ptr<const MergedCustomers> merged;
  std::optional<std::string> customer;
  std::optional<bool> customer_is_the_desk;
};

MergedCustomersFiling::Read& MergedCustomersFiling::ReadOf(std::int32_t call) {
  std::shared_ptr<Read>& read = calls_[call];
  if (read) return *read;
  read = std::make_shared<Read>();
  // The tables' state is read only for a call that took another customer's call.
  const data::QueryResult state = context_.Db().Execute(
      "SELECT CASE WHEN x.Merged THEN " + KeptByGenerations::StateColumn("$2") +
          " END, x.Merged::integer FROM (SELECT EXISTS (SELECT 1 FROM qmHelpcallMerges WHERE MergedIntoId = $1 "
          "AND SameCustomer = 0) AS Merged) x",
      {call, std::string(kMergedCustomersTables)});
  if (state.Text(0, 1) == "1") read->merged = MergedCustomersOf(context_, call, KeptByGenerations::StateOf(state, 0));
  return *read;
}

std::optional<std::int32_t> MergedCustomersFiling::CallFor(std::int32_t call, const MessageAddresses& message) {
  Read& read = ReadOf(call);
  if (!read.merged) return std::nullopt;
  const MergedCustomers& merged = *read.merged;
  const std::vector<std::string> writers = PartiesOf({message.received ? message.from : std::string_view()});
  std::vector<std::string> parties =
      message.received ? ReceivedParties(context_, message) : PartiesOf({message.to, message.cc, message.bcc});
  parties.insert(parties.end(), writers.begin(), writers.end());
  parties = Distinct(std::move(parties));
  const auto customers = [&]() -> const std::string& {
    if (!read.customer) read.customer = CustomersAddress(context_, call);
    return *read.customer;
  };
  // Mail he writes from his own address is his, whomever its Reply-To names.
  std::vector<std::int32_t> written = CallsNamed(merged.now, writers);
  for (const std::int32_t his : CallsNamed(merged.own, writers)) written.push_back(his);
  if (!written.empty() && !IsAmong(customers(), writers)) return *std::min_element(written.begin(), written.end());
  std::vector<std::int32_t> named = CallsNamed(merged.now, parties);
  for (const std::int32_t his : RecordedFor(context_, call, merged, parties)) named.push_back(his);
  if (named.empty()) return std::nullopt;
  // The call's own customer named too keeps it, unless he is the help desk.
  if (customers().empty() || !IsAmong(customers(), parties)) return *std::min_element(named.begin(), named.end());
  if (!read.customer_is_the_desk)
    read.customer_is_the_desk = IsAmong(customers(), HelpDesksOwnAddresses(context_, call));
  if (!*read.customer_is_the_desk) return std::nullopt;
  return *std::min_element(named.begin(), named.end());
}

}  // namespace vex::service
