// A site moving to a new version: vexserverd started on the data folder the previous version
// served, whose settings.ini says "Patch Databases=0" as the previous upgrade left it, finds what
// the catalogue records of its own schema, brings up one of the previous schema and tells one
// that a later version made.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cluster_session.h"
#include "server/schema/migrations.h"
#include "server/schema/tests/test_database.h"
#include "server/schema/upgrade.h"
#include "server/service/tests/support/linked_settings.h"
#include "server/service/tests/support/server_program.h"
#include "server/service/tests/support/service_conversation.h"
#include "server/service/tests/support/streams.h"
#include "server/service/tests/support/test_cluster.h"
#include "vex/data/transaction.h"

namespace vex::service::testing {
namespace {

using contract::TResultCode;
using contract::TServerStatus;

const int kLastVersion = schema::SchemaMigrations().back().version;
// The first schema whose merges record the origin of what they move.
constexpr int kOriginsVersion = 24;

// The settings.ini of a site served from `catalog` under `login`, with a line for "Patch Databases" if given.
std::string SiteSettings(const std::string& catalog, const std::optional<std::string>& patch_databases,
                         const std::string& login = ClusterUser()) {
  return "[Settings]\nDB Server=" + ClusterServer() + "\nDB Catalog=" + catalog + "\nDB UserId=" + login + "\n" +
         (patch_databases ? "Patch Databases=" + *patch_databases + "\n" : "");
}

// The catalogue as a version before left it: every migration before `lacking`, its administrator
// (his password still the earlier digest) and two calls of one customer.
std::string CatalogueBefore(const schema::Migration& lacking) {
  const std::string catalog = NewCatalogName();
  data::testing::CreateDatabaseFrom(catalog, "template0");
  data::Connection db(schema::testing::On(catalog));
  const std::vector<schema::Migration>& migrations = schema::SchemaMigrations();
  const schema::UpgradeResult previous = schema::UpgradeDatabase(db, {migrations.data(), &lacking});
  EXPECT_EQ(previous.status, schema::UpgradeStatus::Upgraded) << previous.error;
  db.ExecuteBatch(R"(
    INSERT INTO qmContacts (FileAs, Email) VALUES ('Admin', 'admin@example.org');
    INSERT INTO qmUserConfigs (ProfileId, UserName, Password) SELECT Id, 'Admin', md5('s3cret') FROM qmContacts;
    UPDATE qmContacts SET OwnerId = Id;
    INSERT INTO qmModuleUsers (UserId, ModuleCode) SELECT Id, code FROM qmContacts, unnest(ARRAY[0, 3, 4, 5, 6]) code;
    INSERT INTO qmHelpcalls (Subject, Status, CustomerEmail)
      VALUES ('Till', 0, 'carla@bakery.example'), ('Till (again)', 0, 'carla@bakery.example');
  )");
  return catalog;
}

// The catalogue as the previous version left it: every migration but the last.
std::string PreviousSchemaCatalogue() { return CatalogueBefore(schema::SchemaMigrations().back()); }

// The catalogue as a version whose merges recorded no origin of what they moved left it.
std::string CatalogueWithoutOrigins() {
  const std::vector<schema::Migration>& migrations = schema::SchemaMigrations();
  return CatalogueBefore(*std::find_if(migrations.begin(), migrations.end(),
                                       [](const schema::Migration& m) { return m.version == kOriginsVersion; }));
}

// Two servers of the new version start on the catalogue at once (their agents ask the status as
// they start): it comes up once, and merges and the portal work on it.
TEST(SiteUpgrade, TwoNewServersBringACatalogueOfThePreviousSchemaUpAtTheFirstStatusWhateverTheSetting) {
  const std::string catalog = PreviousSchemaCatalogue();
  const std::string remaining = QueryValue(catalog, "SELECT min(Id) FROM qmHelpcalls");
  const std::string merged = QueryValue(catalog, "SELECT max(Id) FROM qmHelpcalls");
  ServerProgram first(SiteSettings(catalog, "0"));
  ServerProgram second(SiteSettings(catalog, "0"));
  ServiceClient first_client(first.Url());
  ServiceClient second_client(second.Url());
  TServerStatus second_status{};
  std::thread second_asks([&] { second_status = StatusOnceServing(second_client); });
  EXPECT_EQ(StatusOnceServing(first_client), TServerStatus::SERVER_STATUS_OK);
  second_asks.join();
  EXPECT_EQ(second_status, TServerStatus::SERVER_STATUS_OK);
  EXPECT_EQ(QueryValue(catalog, "SELECT max(Version) || ' ' || count(*) FROM qmSchemaVersion"),
            std::to_string(kLastVersion) + " " + std::to_string(schema::SchemaMigrations().size()));

  contract::IVexService& technician = *first_client.proxy;
  std::unique_ptr<contract::TUser> admin;
  ASSERT_EQ(technician.Logon(contract::TSessionType::stWindows, kAdminName, kAdminPassword, 0, admin),
            TResultCode::VEX_RESULT_OK);
  contract::TIds ids;
  ids.AddItem(std::stoi(merged));
  EXPECT_EQ(technician.MergeHelpcalls(admin->AuthenticationCode, &ids, std::stoi(remaining)),
            TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(QueryValue(catalog, "SELECT string_agg(Id::text, ',') FROM qmHelpcalls"), remaining);

  contract::IVexService& portal = *second_client.proxy;
  TResultCode code{};
  const data::DataStream history = Decoded(portal.GetSupportHistory(std::stoi(merged), "carla@bakery.example", code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  const data::Dataset& calls = *history.FindDataset("Helpcalls");
  ASSERT_EQ(calls.rows.size(), 1u);
  EXPECT_EQ(calls.rows[0].at(data::FieldIndex(calls.fields, "Id", calls.name)).AsInt32(), std::stoi(remaining));
  contract::TSupportRequestActivity stranger;
  stranger.HelpcallId = std::stoi(merged);
  stranger.CustomerEmail = "mallory@example.org";
  stranger.Details = "Let me in.";
  EXPECT_EQ(portal.NewSupportActivity(&stranger), TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE);
  portal.GetSupportHistory(std::stoi(merged), "mallory@example.org", code);
  EXPECT_EQ(code, TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE);

  for (const ServerProgram* server : {&first, &second}) {
    EXPECT_NE(server->Folder().ReadFile("settings.ini").find("Patch Databases=0"), std::string::npos);
    EXPECT_EQ(server->Folder().ReadFile("EventLog.txt").find("rror"), std::string::npos)
        << server->Folder().ReadFile("EventLog.txt");
  }
}

// The summaries of the call's history as the portal answers that address, sorted.
std::vector<std::string> PortalRead(ServiceClient& client, const std::string& call, const std::string& email) {
  TResultCode code{};
  const data::DataStream history = Decoded(client->GetSupportHistory(std::stoi(call), email, code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  const data::Dataset& activity = *history.FindDataset("HelpcallActivity");
  std::vector<std::string> read;
  for (const data::Row& row : activity.rows)
    read.push_back(row.at(data::FieldIndex(activity.fields, "Summary", activity.name)).AsString());
  std::sort(read.begin(), read.end());
  return read;
}

// The administrator, as a technician, mails `to` under the call, the mail queued and its copy kept.
void MailedByATechnician(ServiceClient& client, const std::string& to, const std::string& subject,
                         const std::string& call) {
  std::unique_ptr<contract::TUser> admin;
  ASSERT_EQ(client->Logon(contract::TSessionType::stWindows, kAdminName, kAdminPassword, 0, admin),
            TResultCode::VEX_RESULT_OK);
  ASSERT_EQ(client->SendMessage(admin->AuthenticationCode, to, "", "", "Tech", "tech@example.net", 2, subject, "Here.",
                                call, contract::TSendOption::sopLeaveStatus, nullptr, "",
                                contract::TMessageAction::MESSAGE_ACTION_SEND, false),
            TResultCode::VEX_RESULT_OK);
}

// A call 'VPN' of that customer in the catalogue; its number.
std::string VpnCallOf(const std::string& catalog, const std::string& customer) {
  return QueryValue(catalog, "INSERT INTO qmHelpcalls (Subject, Status, CustomerEmail) VALUES ('VPN', 0, '" + customer +
                                 "') RETURNING Id");
}

// Messages on the call, each row its values from FolderId to Status, dated now.
void StoreMessages(const std::string& catalog, const std::string& call, const std::vector<std::string>& rows) {
  std::string values;
  for (const std::string& row : rows)
    values += (values.empty() ? "(" : ", (") + call + ", " + row + ", LOCALTIMESTAMP)";
  QueryValue(
      catalog,
      "INSERT INTO qmMessages (HelpcallId, FolderId, Subject, Sender, Recipients, Status, DateReceived) VALUES " +
          values + " RETURNING 1");
}

// Call 900, of that customer, merged into `remaining` by a version that recorded no origins.
void MergedBefore(const std::string& catalog, const std::string& remaining, const std::string& customer) {
  QueryValue(catalog, "INSERT INTO qmHelpcallMerges (HelpcallId, MergedIntoId, CustomerEmail) VALUES (900, " +
                          remaining + ", '" + customer + "') RETURNING 1");
}

// A merge of two customers' calls that a version recording no origins made is filed once by the
// rule of the addresses as a new server brings the catalogue up: the remaining call's customer
// reads his own mail and mail that names no customer, never the other customer's, whatever the
// records say of that customer later; what the other customer adds under his number is filed
// under his own call's subject, as the merge's note kept it, and is his alone.
TEST(SiteUpgrade, AMergeMadeBeforeOriginsWereRecordedKeepsTheRuleOfTheAddresses) {
  const std::string catalog = CatalogueWithoutOrigins();
  const std::string remaining = VpnCallOf(catalog, "att@example.org");
  StoreMessages(catalog, remaining,
                {"-1, 'VPN', 'att@example.org', 'desk@example.net', 0",
                 "-1, 'SEC payroll', 'vb@example.org', 'desk@example.net', 0",
                 "-2, 'Re: SEC payroll', 'desk@example.net', 'vb@example.org', 2",
                 "-1, 'Nobody''s', 'someone@example.com', 'desk@example.net', 0",
                 "NULL, 'Merged help call 900: SEC payroll', NULL, NULL, 1"});
  MergedBefore(catalog, remaining, "vb@example.org");
  ServerProgram server(SiteSettings(catalog, "0"));
  ServiceClient client(server.Url());
  ASSERT_EQ(StatusOnceServing(client), TServerStatus::SERVER_STATUS_OK);

  QueryValue(catalog, "UPDATE qmHelpcallMerges SET CustomerEmail = 'vb2@example.org' RETURNING 1");

  contract::TSupportRequestActivity added;
  added.HelpcallId = 900;
  added.CustomerEmail = "vb2@example.org";
  added.Details = "Any news?";
  EXPECT_EQ(client->NewSupportActivity(&added), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(QueryValue(catalog, "SELECT HelpcallId || '|' || Subject FROM qmMessages WHERE Body = 'Any news?'"),
            remaining + "|SEC payroll");
  EXPECT_EQ(PortalRead(client, remaining, "att@example.org"), (std::vector<std::string>{"Nobody's", "VPN"}));
}

// Merges a version recording no origins made into a call that had no address then, and of a
// customer whose address was written with a comment, are filed as cautiously by the rule of the
// addresses: the address the call is given later reads nothing of the other customer, a comment
// hides nothing, and a technician's later mail to the other customer under the remaining number
// is his.
TEST(SiteUpgrade, AMergeMadeBeforeOriginsWereRecordedIntoACallWithoutAddressOrUnderACommentIsFiledAsCautiously) {
  const std::string catalog = CatalogueWithoutOrigins();
  const std::string nameless =
      QueryValue(catalog, "INSERT INTO qmHelpcalls (Subject, Status) VALUES ('Phoned in', 0) RETURNING Id");
  const std::string commented = QueryValue(
      catalog,
      "INSERT INTO qmHelpcalls (Subject, Status, CustomerEmail) VALUES ('VPN', 0, 'att2@example.org') RETURNING Id");
  StoreMessages(catalog, nameless, {"-1, 'SEC one', 'vb@example.org', 'desk@example.net', 0"});
  StoreMessages(catalog, commented, {"-1, 'SEC two', 'vb2@example.org', 'desk@example.net', 0"});
  QueryValue(catalog, "INSERT INTO qmHelpcallMerges (HelpcallId, MergedIntoId, CustomerEmail) VALUES (901, " +
                          nameless + ", 'vb@example.org'), (902, " + commented +
                          ", 'vb2@example.org (Victim B)') RETURNING 1");
  ServerProgram server(SiteSettings(catalog, "0"));
  ServiceClient client(server.Url());
  ASSERT_EQ(StatusOnceServing(client), TServerStatus::SERVER_STATUS_OK);

  QueryValue(catalog,
             "UPDATE qmHelpcalls SET CustomerEmail = 'att@example.org' WHERE Id = " + nameless + " RETURNING 1");
  MailedByATechnician(client, "Victim B <VB2@example.org>", "SEC two: the file", commented);
  EXPECT_EQ(PortalRead(client, nameless, "att@example.org"), std::vector<std::string>{});
  EXPECT_EQ(PortalRead(client, commented, "att2@example.org"), std::vector<std::string>{});
}

// Merges a version recording no origins made, of customers whose addresses were written with a
// display name that holds another address, are filed by the address the portal reads in the
// brackets: the remaining call's customer reads neither more nor less than that rule gave him.
TEST(SiteUpgrade, AMergeMadeBeforeOriginsWereRecordedIsJudgedByTheBracketedAddress) {
  const std::string catalog = CatalogueWithoutOrigins();
  const std::string remaining = VpnCallOf(catalog, "\"vb@example.org\" <att@example.org>");
  const std::string own = QueryValue(catalog,
                                     "INSERT INTO qmHelpcalls (Subject, Status, CustomerEmail) VALUES ('Own', 0, "
                                     "'\"Someone@x.org\" <me@example.org>') RETURNING Id");
  StoreMessages(catalog, remaining,
                {"-1, 'VPN', 'att@example.org', 'desk@example.net', 0",
                 "-1, 'SEC payroll', 'vb@example.org', 'desk@example.net', 0"});
  StoreMessages(catalog, own,
                {"-1, 'Own', 'me@example.org', 'desk@example.net', 0",
                 "-1, 'Own again', 'me@example.org', 'desk@example.net', 0"});
  QueryValue(catalog, "INSERT INTO qmHelpcallMerges (HelpcallId, MergedIntoId, CustomerEmail) VALUES (900, " +
                          remaining + ", 'vb@example.org'), (901, " + own + ", 'me@example.org') RETURNING 1");
  ServerProgram server(SiteSettings(catalog, "0"));
  ServiceClient client(server.Url());
  ASSERT_EQ(StatusOnceServing(client), TServerStatus::SERVER_STATUS_OK);
  EXPECT_EQ(PortalRead(client, remaining, "att@example.org"), std::vector<std::string>{"VPN"});
  EXPECT_EQ(PortalRead(client, own, "me@example.org"), (std::vector<std::string>{"Own", "Own again"}));
}

// Merges a version recording no origins made know the other customer by every address the records
// and his messages give, read as mailboxes: the support address of his organisation he wrote from
// where the records name him by another, a quoted local part with a comma, a display name, quoted
// or not, that spells the remaining customer's address. His mail before and the technician's mail to him at
// those addresses later under the remaining number are his.
TEST(SiteUpgrade, AMergeMadeBeforeOriginsWereRecordedKnowsTheOtherCustomerByEachOfHisAddresses) {
  const std::string catalog = CatalogueWithoutOrigins();
  const std::string organisation =
      QueryValue(catalog,
                 "INSERT INTO qmOrganizations (Description, SupportEmail, RegisteredEmail, IsCustomer) VALUES "
                 "('Victim Corp', 'vb@example.org', 'accounts@victim.example', 1) RETURNING Id");
  const std::string remaining = VpnCallOf(catalog, "att@example.org");
  StoreMessages(catalog, remaining,
                {"-1, 'VPN', 'att@example.org', 'desk@example.net', 0",
                 "-1, 'SEC payroll', 'att@example.org <VB@example.org>', 'desk@example.net', 0",
                 "-1, 'SEC doe', '\"att@example.org\" <\"doe, j\"@example.org>', 'desk@example.net', 0"});
  QueryValue(catalog,
             "INSERT INTO qmHelpcallMerges (HelpcallId, MergedIntoId, CustomerType, CustomerId, CustomerEmail) "
             "VALUES (900, " +
                 remaining + ", 'qmOrganizations', " + organisation + ", NULL), (901, " + remaining +
                 ", NULL, NULL, '\"doe, j\"@example.org') RETURNING 1");
  ServerProgram server(SiteSettings(catalog, "0"));
  ServiceClient client(server.Url());
  ASSERT_EQ(StatusOnceServing(client), TServerStatus::SERVER_STATUS_OK);

  for (const char* to : {"Victim Corp <vb@example.org>", "Doe <\"doe, j\"@example.org>"})
    MailedByATechnician(client, to, "SEC: the file", remaining);
  EXPECT_EQ(PortalRead(client, remaining, "att@example.org"), std::vector<std::string>{"VPN"});
}

// A merge a version recording no origins made into a call whose customer's address is the help
// desk's own, as the sender of its mail on the call: that address names the help desk on every
// message the desk sent or received there, and makes nobody the reader of the other customer's.
TEST(SiteUpgrade, AMergeMadeBeforeOriginsWereRecordedIntoACallUnderTheHelpDesksAddressIsReadByNobody) {
  const std::string catalog = CatalogueWithoutOrigins();
  const std::string remaining = VpnCallOf(catalog, "desk@example.net");
  StoreMessages(catalog, remaining,
                {"-1, 'SEC payroll', 'vb@example.org', 'desk@example.net', 0",
                 "-2, 'Re: SEC payroll', 'desk@example.net', 'vb@example.org', 2",
                 "NULL, 'Merged help call 900: SEC payroll', NULL, NULL, 1"});
  MergedBefore(catalog, remaining, "vb@example.org");
  ServerProgram server(SiteSettings(catalog, "0"));
  ServiceClient client(server.Url());
  ASSERT_EQ(StatusOnceServing(client), TServerStatus::SERVER_STATUS_OK);
  EXPECT_EQ(PortalRead(client, remaining, "desk@example.net"), std::vector<std::string>{});
}

// A received mail: its subject, writer, recipients, copies and Reply-To.
using ReceivedMail = std::array<std::string, 5>;

// The mails received on the remaining call of att@example.org, a call of vb@example.org merged into
// it by a version recording no origins, and the catalogue brought up: what att reads of his call.
std::vector<std::string> ReadAfterAnEarlierMerge(const std::string& catalog, const std::string& remaining,
                                                 const std::vector<ReceivedMail>& mails) {
  std::string rows;
  for (const auto& [subject, sender, recipients, copied, replies] : mails)
    rows += std::string(rows.empty() ? "" : ", ") + "(-1, " + remaining + ", '" + subject + "', '" + sender + "', '" +
            recipients + "', '" + copied + "', '" + replies + "', 0, LOCALTIMESTAMP)";
  QueryValue(catalog,
             "INSERT INTO qmMessages (FolderId, HelpcallId, Subject, Sender, Recipients, CCList, ReplyTo, Status, "
             "DateReceived) VALUES " +
                 rows + " RETURNING 1");
  MergedBefore(catalog, remaining, "vb@example.org");
  ServerProgram server(SiteSettings(catalog, "0"));
  ServiceClient client(server.Url());
  EXPECT_EQ(StatusOnceServing(client), TServerStatus::SERVER_STATUS_OK);
  return PortalRead(client, remaining, "att@example.org");
}

// Merges a version recording no origins made are filed by a message's parties as the server reads
// them (the writer of mail received, those the help desk wrote to) and by the mailboxes the mail
// library reads in them: the other customer's mail with a copy or a Reply-To naming the remaining
// call's customer stays the other's, his address in the forms the library reads it names him, and
// the addresses his Reply-To gives are not his.
TEST(SiteUpgrade, AMergeMadeBeforeOriginsWereRecordedIsFiledByTheMessagesPartiesAsTheServerReadsThem) {
  const std::string catalog = CatalogueWithoutOrigins();
  const std::string remaining = VpnCallOf(catalog, "att@example.org");
  // Sender, CCList, ReplyTo.
  const std::string mails[][3] = {{"vb@example.org.", "", ""},
                                  {"<@route.example:vb@example.org>", "", ""},
                                  {"vb @ example.org", "", ""},
                                  {"vb@example.org@att.example.org", "", ""},
                                  {"Victim <vb@example.org>", "att@example.org", ""},
                                  {"vb@example.org", "", "att@example.org"},
                                  {"VB@example.org", "", "Colleague <colleague@example.org>"}};
  std::vector<ReceivedMail> received = {{"VPN", "att@example.org", "", "", ""}};
  for (const auto& [sender, copied, replies] : mails)
    received.push_back({"SEC " + sender + replies, sender, "", copied, replies});
  EXPECT_EQ(ReadAfterAnEarlierMerge(catalog, remaining, received), std::vector<std::string>{"VPN"});
  EXPECT_EQ(QueryValue(catalog, "SELECT string_agg(Address, ',' ORDER BY Address) FROM qmHelpcallMergeAddresses"),
            "vb@example.org");
}

// The catalogue `catalog` holding a call of att@example.org into which a version recording no
// origins merged call 900 of vb@example.org, whose customer contact has had another address since:
// the remaining call's number.
std::string MergedUnderAContactWhoseAddressChanged(const std::string& catalog) {
  const std::string contact = QueryValue(
      catalog,
      "INSERT INTO qmContacts (FileAs, Email, IsCustomer) VALUES ('Victim', 'vb2@example.org', 1) RETURNING Id");
  const std::string remaining = VpnCallOf(catalog, "att@example.org");
  StoreMessages(catalog, remaining,
                {"-1, 'VPN', 'att@example.org', 'desk@example.net', 0",
                 "-1, 'SEC payroll', 'vb@example.org', 'desk@example.net', 0"});
  QueryValue(catalog,
             "INSERT INTO qmHelpcallMerges (HelpcallId, MergedIntoId, CustomerType, CustomerId, CustomerEmail) VALUES "
             "(900, " +
                 remaining + ", 'qmContacts', " + contact + ", 'vb@example.org') RETURNING 1");
  return remaining;
}

// The other customer of such a merge is known by the address his merge record kept, though his
// contact's is another now: his mail from there before the merge, and the technician's mail to him
// there under the remaining number after the upgrade, are his.
TEST(SiteUpgrade, AMergeMadeBeforeOriginsWereRecordedKnowsTheOtherCustomerByTheAddressItsRecordKept) {
  const std::string catalog = CatalogueWithoutOrigins();
  const std::string remaining = MergedUnderAContactWhoseAddressChanged(catalog);
  ServerProgram server(SiteSettings(catalog, "0"));
  ServiceClient client(server.Url());
  ASSERT_EQ(StatusOnceServing(client), TServerStatus::SERVER_STATUS_OK);
  MailedByATechnician(client, "Victim <vb@example.org>", "SEC payroll: your file", remaining);
  EXPECT_EQ(PortalRead(client, remaining, "att@example.org"), std::vector<std::string>{"VPN"});
}

// A site the first version recording origins brought up had filed the other customer's mail from
// that address for the remaining call, before the merge and after the upgrade, and the answer to
// it: the upgrade files them for him. The reader's own mail copying him stays the reader's.
TEST(SiteUpgrade, ASiteAlreadyUpgradedFilesTheLaterMailFromTheAddressTheMergeRecordKeptForItsCustomer) {
  const std::vector<schema::Migration>& migrations = schema::SchemaMigrations();
  const std::string catalog =
      CatalogueBefore(*std::find_if(migrations.begin(), migrations.end(),
                                    [](const schema::Migration& m) { return m.version == kOriginsVersion + 1; }));
  const std::string remaining = MergedUnderAContactWhoseAddressChanged(catalog);
  // As the first version recording origins filed the merge, and the mail that came after it.
  QueryValue(catalog,
             "UPDATE qmHelpcallMerges SET CustomerAddress = 'vb2@example.org', SameCustomer = 0, "
             "MergedDate = LOCALTIMESTAMP - interval '1 day' RETURNING 1");
  QueryValue(catalog,
             "INSERT INTO qmHelpcallMergeAddresses (HelpcallId, Address) VALUES (900, 'vb2@example.org') "
             "RETURNING 1");
  StoreMessages(catalog, remaining,
                {"-1, 'SEC payroll: May', 'Victim <vb@example.org>', 'desk@example.net', 0",
                 "-2, 'Re: SEC payroll: May', 'desk@example.net', 'vb@example.org', 2",
                 "-1, 'VPN again', 'att@example.org', 'desk@example.net, vb@example.org', 0"});
  ServerProgram server(SiteSettings(catalog, "0"));
  ServiceClient client(server.Url());
  ASSERT_EQ(StatusOnceServing(client), TServerStatus::SERVER_STATUS_OK);
  EXPECT_EQ(PortalRead(client, remaining, "att@example.org"), (std::vector<std::string>{"VPN", "VPN again"}));
  EXPECT_EQ(QueryValue(catalog, "SELECT string_agg(Address, ',' ORDER BY Address) FROM qmHelpcallMergeAddresses"),
            "vb2@example.org,vb@example.org");
}

// A site the first version recording origins brought up, where a technician then put the other
// customer's next request, from the address his merge recorded, on the remaining call by hand,
// which that version filed for the remaining call: the upgrade files it as mail from him coming
// there is filed, for him.
TEST(SiteUpgrade, ASiteAlreadyUpgradedFilesForTheOtherCustomerHisRequestPutOnTheRemainingCallByHand) {
  const std::vector<schema::Migration>& migrations = schema::SchemaMigrations();
  const std::string catalog =
      CatalogueBefore(*std::find_if(migrations.begin(), migrations.end(),
                                    [](const schema::Migration& m) { return m.version == kOriginsVersion + 1; }));
  const std::string remaining = VpnCallOf(catalog, "att@example.org");
  StoreMessages(catalog, remaining, {"-1, 'VPN', 'att@example.org', 'desk@example.net', 0"});
  QueryValue(catalog,
             "INSERT INTO qmHelpcallMerges (HelpcallId, MergedIntoId, CustomerEmail, CustomerAddress, SameCustomer, "
             "MergedDate) VALUES (900, " +
                 remaining + ", 'vb@example.org', 'vb@example.org', 0, LOCALTIMESTAMP - interval '1 day') RETURNING 1");
  QueryValue(catalog,
             "INSERT INTO qmHelpcallMergeAddresses (HelpcallId, Address) VALUES (900, 'vb@example.org') "
             "RETURNING 1");
  StoreMessages(catalog, remaining, {"-1, 'SEC payroll: the bank', 'Victim <vb@example.org>', 'desk@example.net', 0"});
  ServerProgram server(SiteSettings(catalog, "0"));
  ServiceClient client(server.Url());
  ASSERT_EQ(StatusOnceServing(client), TServerStatus::SERVER_STATUS_OK);
  EXPECT_EQ(PortalRead(client, remaining, "att@example.org"), std::vector<std::string>{"VPN"});
}

// What the portal hid from the remaining call's customer before, a message any of whose headers
// named the other customer, stays hidden when its writer is someone else: a colleague copying
// him, a form writing for him. Those writers are not taken for him.
TEST(SiteUpgrade, AMergeMadeBeforeOriginsWereRecordedHidesWhatAnyHeaderNamingTheOtherCustomerHid) {
  const std::string catalog = CatalogueWithoutOrigins();
  const std::string remaining = VpnCallOf(catalog, "att@example.org");
  EXPECT_EQ(ReadAfterAnEarlierMerge(catalog, remaining,
                                    {{"VPN", "att@example.org", "desk@example.net", "", ""},
                                     {"SEC cc", "colleague@victim.example", "desk@example.net", "vb@example.org", ""},
                                     {"SEC to", "colleague@victim.example", "desk@example.net, vb@example.org", "", ""},
                                     {"SEC form", "noreply@form.example", "desk@example.net", "", "vb@example.org"}}),
            std::vector<std::string>{"VPN"});
  EXPECT_EQ(QueryValue(catalog, "SELECT string_agg(Address, ',' ORDER BY Address) FROM qmHelpcallMergeAddresses"),
            "vb@example.org");
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// A catalogue that a later version took beyond this server's schema: the status and a line of
// the log say so, naming both versions, however often asked and whatever the setting, and the
// operations that need the database answer the same sentence, never the database's error.
TEST(SiteUpgrade, AServerOlderThanItsCatalogueSaysSoAndServesNothingFromIt) {
  const std::string catalog = ReadyDatabase();
  const std::string later = std::to_string(kLastVersion + 1);
  QueryValue(catalog, "INSERT INTO qmSchemaVersion (Version, Description) VALUES (" + later + ", 'a later step')");
  ServerProgram server(SiteSettings(catalog, "0"));
  ServiceClient client(server.Url());
  EXPECT_EQ(StatusOnceServing(client), TServerStatus::SERVER_STATUS_PATCH_FAILED);
  const std::string told = "schema version " + later + ", newer than this server's " + std::to_string(kLastVersion);
  const std::string refusal = RefusalOf([&] {
    std::int32_t call = 0;
    auto request = std::make_unique<contract::TSupportRequestNew>();
    request->CustomerEmail = "carla@bakery.example";
    request->Subject = "Till";
    client->NewSupportRequest(request.get(), call);
  });
  EXPECT_NE(refusal.find(told), std::string::npos) << refusal;
  EXPECT_NE(RefusalOf([&] { LogonCode(*client.proxy, kAdminName, kAdminPassword); }).find(told), std::string::npos);
  server.Folder().WriteFile("settings.ini", SiteSettings(catalog, "1"));
  EXPECT_EQ(client->ServerStatus(), TServerStatus::SERVER_STATUS_PATCH_FAILED);

  const std::string log = server.Folder().ReadFile("EventLog.txt");
  EXPECT_EQ(Occurrences(log, told), 1u) << log;
  EXPECT_EQ(log.find("Database error"), std::string::npos) << log;
  EXPECT_EQ(
      QueryValue(catalog, "SELECT max(Version) || ' ' || (SELECT count(*) FROM qmHelpcalls) FROM qmSchemaVersion"),
      later + " 0");
}

// A later version sharing the catalogue takes it beyond a server that already serves it: the
// next status query says so, and from then the operations answer that sentence.
TEST(SiteUpgrade, AServerWhoseCatalogueALaterServerTookBeyondItSaysSoAtTheNextStatus) {
  const std::string catalog = ReadyDatabase();
  ServerProgram server(SiteSettings(catalog, "0"));
  ServiceClient client(server.Url());
  ASSERT_EQ(StatusOnceServing(client), TServerStatus::SERVER_STATUS_NO_ADMIN);
  ASSERT_EQ(LogonCode(*client.proxy, kAdminName, kAdminPassword), 1);

  const std::string later = std::to_string(kLastVersion + 1);
  QueryValue(catalog, "INSERT INTO qmSchemaVersion (Version, Description) VALUES (" + later + ", 'a later step')");
  EXPECT_EQ(client->ServerStatus(), TServerStatus::SERVER_STATUS_PATCH_FAILED);
  const std::string told = "schema version " + later + ", newer than this server's " + std::to_string(kLastVersion);
  EXPECT_NE(RefusalOf([&] { LogonCode(*client.proxy, kAdminName, kAdminPassword); }).find(told), std::string::npos);
  EXPECT_EQ(client->ServerStatus(), TServerStatus::SERVER_STATUS_PATCH_FAILED);
  EXPECT_EQ(Occurrences(server.Folder().ReadFile("EventLog.txt"), told), 1u);
}

// A portal message from the calls' customer on `call`.
std::unique_ptr<contract::TSupportRequestActivity> CustomersActivity(const std::string& call) {
  auto activity = std::make_unique<contract::TSupportRequestActivity>();
  activity->HelpcallId = std::stoi(call);
  activity->CustomerEmail = "carla@bakery.example";
  activity->Details = "Still jammed.";
  return activity;
}

// Another process writing the settings in `folder`, for as long as it lives: it holds the lock
// their writers take (the folder's).
class SettingsWriter {
 public:
  explicit SettingsWriter(const std::string& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    EXPECT_EQ(::flock(fd_, LOCK_EX), 0) << folder;
  }
  ~SettingsWriter() { ::close(fd_); }
  SettingsWriter(const SettingsWriter&) = delete;
  SettingsWriter& operator=(const SettingsWriter&) = delete;

 private:
  int fd_;
};

// A site that keeps its configuration read-only, as a read-only mount or an immutable file does:
// settings.ini is read but cannot be written.
struct ReadOnlySite {
  const char* name;
  bool current;                                // else the catalogue lacks the last migration
  std::optional<std::string> patch_databases;  // the line settings.ini holds, if any
};

class ReadOnlySettings : public ::testing::TestWithParam<ReadOnlySite> {};

// The catalogue is served, brought up first where it lacks a migration; "Patch Databases" is
// only a hint, and the file that does not take it is told once, and not tried again at every
// status query while it stays as it was.
TEST_P(ReadOnlySettings, ServeTheCatalogueAndTellTheUnwrittenHintOnce) {
  const std::string catalog = PreviousSchemaCatalogue();
  if (GetParam().current) {
    data::Connection db(schema::testing::On(catalog));
    ASSERT_EQ(schema::UpgradeDatabase(db).status, schema::UpgradeStatus::Upgraded);
  }
  const std::string call = QueryValue(catalog, "SELECT min(Id) FROM qmHelpcalls");
  const std::string settings = SiteSettings(catalog, GetParam().patch_databases);
  ServerProgram server(
      settings, [](const vex::testing::TempFolder& folder) { LinkSettingsToAFileNoWriteReplaces(folder.Path()); });
  ServiceClient client(server.Url());
  EXPECT_EQ(StatusOnceServing(client), TServerStatus::SERVER_STATUS_OK);
  std::unique_ptr<contract::TUser> admin;
  EXPECT_EQ(client->Logon(contract::TSessionType::stWindows, kAdminName, kAdminPassword, 0, admin),
            TResultCode::VEX_RESULT_OK);
  TResultCode code{};
  client->GetSupportHistory(std::stoi(call), "carla@bakery.example", code);
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(client->NewSupportActivity(CustomersActivity(call).get()), TResultCode::VEX_RESULT_OK);
  {
    // The file refused the hint as it still is: no query tries it again, so none waits for the
    // folder's other writers.
    const SettingsWriter writer(server.Folder().Path());
    EXPECT_EQ(client->ServerStatus(), TServerStatus::SERVER_STATUS_OK);
    EXPECT_EQ(client->ServerStatus(), TServerStatus::SERVER_STATUS_OK);
  }
  EXPECT_EQ(QueryValue(catalog, "SELECT max(Version) FROM qmSchemaVersion"), std::to_string(kLastVersion));
  EXPECT_EQ(server.Folder().ReadFile("settings.ini"), settings);

  // The administrator gives the file a name a copy fits beside: it takes the hint at the next query.
  const std::string folder = server.Folder().Path();
  std::filesystem::rename(folder + std::string(250, 's'), folder + "kept.ini");
  std::filesystem::remove(folder + "settings.ini");
  std::filesystem::create_symlink(folder + "kept.ini", folder + "settings.ini");
  EXPECT_EQ(client->ServerStatus(), TServerStatus::SERVER_STATUS_OK);
  EXPECT_EQ(SettingIn(folder + "kept.ini", "Patch Databases"), "0");

  const std::string log = server.Folder().ReadFile("EventLog.txt");
  EXPECT_EQ(Occurrences(log, "\"Patch Databases\" was not set to 0: Unable to write to settings.ini: "), 1u) << log;
  EXPECT_EQ(log.find("rror"), std::string::npos) << log;
  EXPECT_EQ(log.find("Last action"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Sites, ReadOnlySettings,
                         ::testing::Values(ReadOnlySite{"CurrentWithoutTheLine", true, std::nullopt},
                                           ReadOnlySite{"OneMigrationBehindAskingForALook", false, "1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The migration that gives each merged call's record its customer.
const schema::Migration& MergeCustomersMigration() {
  const std::vector<schema::Migration>& migrations = schema::SchemaMigrations();
  return *std::find_if(migrations.begin(), migrations.end(), [](const auto& m) { return m.version == 23; });
}

// A catalogue that one migration fails on, and the database's words for why.
struct FailingMigration {
  const char* name;
  // Readies the catalogue; answers the login the site serves it under.
  std::string (*prepare)(const std::string& catalog);
  const char* refusal;
};

class FailingMigrations : public ::testing::TestWithParam<FailingMigration> {};

// EventLog.txt, where every refusal sends the administrator, names the migration that failed and
// carries the database's own words on one line, once however often anyone asks the status; the
// callers keep the system's sentence, and the portal's refusals write no line without its text.
TEST_P(FailingMigrations, TheLogNamesTheMigrationAndTheDatabasesReasonOnce) {
  const schema::Migration& failing = MergeCustomersMigration();
  const std::string catalog = CatalogueBefore(failing);
  const std::string login = GetParam().prepare(catalog);
  {
    ServerProgram server(SiteSettings(catalog, "0", login));
    ServiceClient client(server.Url());
    EXPECT_EQ(StatusOnceServing(client), TServerStatus::SERVER_STATUS_PATCH_FAILED);
    // Each query tries the upgrade again, and any caller may ask one, no logon needed.
    for (int query = 0; query < 3; ++query)
      EXPECT_EQ(client->ServerStatus(), TServerStatus::SERVER_STATUS_PATCH_FAILED);
    const auto activity = CustomersActivity(QueryValue(catalog, "SELECT min(Id) FROM qmHelpcalls"));
    const std::string refusal = RefusalOf([&] { client->NewSupportActivity(activity.get()); });
    EXPECT_NE(refusal.find("its upgrade failed (EventLog.txt says why)"), std::string::npos) << refusal;
    EXPECT_EQ(refusal.find(GetParam().refusal), std::string::npos) << refusal;

    const std::string log = server.Folder().ReadFile("EventLog.txt");
    EXPECT_NE(log.find("Error upgrading database: migration " + std::to_string(failing.version) + " (" +
                       std::string(failing.description) + ") failed: " + GetParam().refusal + "\r\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(Occurrences(log, "Error upgrading database: "), 1u) << log;
    EXPECT_EQ(log.find("EventLog.txt tells why"), std::string::npos) << log;
    EXPECT_EQ(log.find("Last action: \r\n"), std::string::npos) << log;
  }
  EXPECT_EQ(QueryValue(catalog, "SELECT max(Version) FROM qmSchemaVersion"), std::to_string(failing.version - 1));
  if (login != ClusterUser()) {
    QueryValue(catalog, "DROP OWNED BY " + login);
    QueryValue("postgres", "DROP ROLE " + login);
  }
}

// A column the migration adds, added by hand already; served under the site's own login.
std::string ColumnAddedByHand(const std::string& catalog) {
  QueryValue(catalog, "ALTER TABLE qmHelpcallMerges ADD COLUMN CustomerId integer");
  return ClusterUser();
}

// The README's login for a site's own PostgreSQL server: it reads and writes the catalogue and
// takes the server's advisory locks, but may not create in its schema.
std::string LoginThatMayNotCreate(const std::string& catalog) {
  const std::string login = catalog + "_limited";
  QueryValue(catalog, "CREATE ROLE " + login + " LOGIN");
  QueryValue(catalog, "GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO " + login);
  QueryValue(catalog, "GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA public TO " + login);
  const std::string grant = "'GRANT EXECUTE ON FUNCTION %s TO " + login + "'";
  QueryValue(catalog,
             "DO $$ DECLARE f regprocedure; BEGIN FOR f IN SELECT oid::regprocedure FROM pg_proc"
             " WHERE proname ~ '^pg_(try_)?advisory_' LOOP EXECUTE format(" +
                 grant + ", f); END LOOP; END $$");
  return login;
}

// The database ends the migration's session as its first change starts, as an administrator's
// pg_terminate_backend does; libpq words that over several lines.
std::string SessionEndedAtTheFirstChange(const std::string& catalog) {
  QueryValue(catalog,
             "CREATE FUNCTION end_session() RETURNS event_trigger LANGUAGE plpgsql AS"
             " $$ BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); END $$");
  QueryValue(catalog, "CREATE EVENT TRIGGER end_session ON ddl_command_start EXECUTE FUNCTION end_session()");
  return ClusterUser();
}

INSTANTIATE_TEST_SUITE_P(
    Catalogues, FailingMigrations,
    ::testing::Values(FailingMigration{"AColumnItAddsIsThereAlready", ColumnAddedByHand,
                                       "column \"customerid\" of relation \"qmhelpcallmerges\" already exists"},
                      FailingMigration{"ALoginThatMayNotCreateInItsSchema", LoginThatMayNotCreate,
                                       "must be owner of table qmhelpcallmerges"},
                      FailingMigration{"ItsSessionEndedMidway", SessionEndedAtTheFirstChange,
                                       "server closed the connection unexpectedly  This probably means the server"
                                       " terminated abnormally  before or while processing the request."}),
    [](const auto& info) { return std::string(info.param.name); });

// The sentence callers read while the upgrade waits on another session.
constexpr char kUpgradeUnderWay[] = "The catalogue is being upgraded to this version of the server: try again shortly";

// Whether `done` came true before a bound that only a call queued behind a lock outlasts.
bool Within(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(45);
  while (!done() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return done();
}

// A new version starts while a backup holds a table the upgrade alters, as a dump does. While the
// migration waits, the status, logons and the portal (more callers than the pool holds
// connections) are told at once that the catalogue is being upgraded, never that the settings are
// wrong; the log names the migration and the session it waits on once, and says once that it
// went on; the catalogue is served as soon as the backup lets go.
TEST(SiteUpgrade, AnUpgradeWaitingOnABackupsLockIsToldToCallersAndInTheLogAndGoesOnOnceTheLockGoes) {
  const std::string catalog = CatalogueWithoutOrigins();
  const std::string call = QueryValue(catalog, "SELECT min(Id) FROM qmHelpcalls");
  data::Connection backup(schema::testing::On(catalog));
  std::optional<data::Transaction> backing_up(std::in_place, backup);
  backup.Execute("LOCK TABLE qmReferences IN ACCESS SHARE MODE");
  ServerProgram server(SiteSettings(catalog, "0"));
  ServiceClient upgrading_client(server.Url());
  TServerStatus upgraded{};
  std::thread upgrading([&] { upgraded = StatusOnceServing(upgrading_client); });
  EXPECT_TRUE(Within([&] {
    return QueryValue(catalog,
                      "SELECT count(*) FROM pg_locks WHERE NOT granted AND relation = 'qmreferences'::regclass") == "1";
  })) << "the upgrade never waited on the backup";

  constexpr int kEach = 12;
  const std::vector<std::function<std::string(ServiceClient&)>> callers = {
      [](ServiceClient& client) { return std::to_string(int(client->ServerStatus())); },
      [](ServiceClient& client) {
        std::unique_ptr<contract::TUser> user;
        return RefusalOf(
            [&] { client->Logon(contract::TSessionType::stWindows, kAdminName, kAdminPassword, 0, user); });
      },
      [&call](ServiceClient& client) {
        TResultCode code{};
        return RefusalOf([&] { client->GetSupportHistory(std::stoi(call), "carla@bakery.example", code); });
      },
  };
  std::vector<std::string> answers(callers.size() * kEach);
  std::atomic<std::size_t> answered{0};
  std::vector<std::thread> calling;
  for (std::size_t i = 0; i < answers.size(); ++i)
    calling.emplace_back([&, i] {
      ServiceClient client(server.Url());
      answers[i] = callers[i % callers.size()](client);
      ++answered;
    });
  EXPECT_TRUE(Within([&] { return answered == answers.size(); })) << "callers queued behind the upgrade";
  backing_up->Commit();
  for (std::thread& caller : calling) caller.join();
  for (std::size_t i = 0; i < answers.size(); ++i)
    EXPECT_EQ(answers[i], i % callers.size() == 0 ? std::to_string(int(TServerStatus::SERVER_STATUS_PATCH_FAILED))
                                                  : std::string(kUpgradeUnderWay))
        << "caller " << i;

  upgrading.join();
  // The server's agent asks the status as it starts: either query may be the one that upgrades,
  // which answers once the lock goes, or one told meanwhile.
  EXPECT_TRUE(upgraded == TServerStatus::SERVER_STATUS_OK || upgraded == TServerStatus::SERVER_STATUS_PATCH_FAILED);
  ServiceClient client(server.Url());
  EXPECT_EQ(client->ServerStatus(), TServerStatus::SERVER_STATUS_OK);
  std::unique_ptr<contract::TUser> admin;
  EXPECT_EQ(client->Logon(contract::TSessionType::stWindows, kAdminName, kAdminPassword, 0, admin),
            TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(PortalRead(client, call, "carla@bakery.example"), std::vector<std::string>{});
  const std::string log = server.Folder().ReadFile("EventLog.txt");
  const schema::Migration& origins = schema::SchemaMigrations().at(kOriginsVersion - 1);
  const std::string migration =
      "migration " + std::to_string(kOriginsVersion) + " (" + std::string(origins.description) + ")";
  EXPECT_EQ(Occurrences(log, "Upgrading the database: " + migration + " waits on a lock held by process " +
                                 std::to_string(backup.BackendPid()) +
                                 " (idle in transaction: LOCK TABLE qmReferences IN ACCESS SHARE MODE)\r\n"),
            1u)
      << log;
  EXPECT_EQ(Occurrences(log, "Upgrading the database: " + migration + " went on once the lock it waited on was let go"),
            1u)
      << log;
  EXPECT_EQ(Occurrences(log, "Upgrading the database"), 2u) << log;
  EXPECT_EQ(log.find("rror"), std::string::npos) << log;
}

// The migration waiting on a backup's lock is cancelled, as an administrator or the login's
// lock_timeout does, while the backup still holds it: the log tells the wait and the failure,
// never that the migration went on once the lock was let go.
TEST(SiteUpgrade, AnUpgradeWaitingOnALockThatFailsIsNeverToldAsGoneOn) {
  const std::string catalog = CatalogueWithoutOrigins();
  data::Connection backup(schema::testing::On(catalog));
  data::Transaction backing_up(backup);
  backup.Execute("LOCK TABLE qmReferences IN ACCESS SHARE MODE");
  ServerProgram server(SiteSettings(catalog, "0"));
  ServiceClient upgrading_client(server.Url());
  std::thread upgrading([&] { StatusOnceServing(upgrading_client); });
  const std::string waiting = "SELECT pid FROM pg_locks WHERE NOT granted AND relation = 'qmreferences'::regclass";
  EXPECT_TRUE(Within([&] { return !QueryValue(catalog, waiting).empty(); })) << "the upgrade never waited";
  ServiceClient client(server.Url());
  EXPECT_EQ(client->ServerStatus(), TServerStatus::SERVER_STATUS_PATCH_FAILED);
  QueryValue(catalog, "SELECT pg_cancel_backend(pid) FROM (" + waiting + ") upgrade");
  EXPECT_TRUE(Within([&] {
    return server.Folder().ReadFile("EventLog.txt").find("canceling statement due to user request") !=
           std::string::npos;
  })) << server.Folder().ReadFile("EventLog.txt");
  const std::string log = server.Folder().ReadFile("EventLog.txt");
  EXPECT_NE(log.find(" waits on a lock held by process " + std::to_string(backup.BackendPid())), std::string::npos)
      << log;
  EXPECT_EQ(log.find("went on once the lock it waited on was let go"), std::string::npos) << log;
  // A status query tries the upgrade again, which waits on the backup until it lets go.
  backing_up.Commit();
  upgrading.join();
  EXPECT_EQ(client->ServerStatus(), TServerStatus::SERVER_STATUS_OK);
}

}  // namespace
}  // namespace vex::service::testing
