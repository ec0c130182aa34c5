// A site moving to a new version: vexserverd started on the data folder the previous version
// served, whose settings.ini says "Patch Databases=0" as the previous upgrade left it, finds what
// the catalogue records of its own schema, brings up one of the previous schema and tells one
// that a later version made.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "cluster_session.h"
#include "server/schema/migrations.h"
#include "server/schema/tests/test_database.h"
#include "server/schema/upgrade.h"
#include "server/service/tests/support/linked_settings.h"
#include "server/service/tests/support/server_program.h"
#include "server/service/tests/support/service_conversation.h"
#include "server/service/tests/support/streams.h"
#include "server/service/tests/support/test_cluster.h"

namespace vex::service::testing {
namespace {

using contract::TResultCode;
using contract::TServerStatus;

const int kLastVersion = schema::SchemaMigrations().back().version;

// The settings.ini of a site served from `catalog`, with a line for "Patch Databases" if given.
std::string SiteSettings(const std::string& catalog, const std::optional<std::string>& patch_databases) {
  return "[Settings]\nDB Server=" + ClusterServer() + "\nDB Catalog=" + catalog + "\nDB UserId=" + ClusterUser() +
         "\n" + (patch_databases ? "Patch Databases=" + *patch_databases + "\n" : "");
}

// The catalogue as the previous version left it: every migration but the last, its administrator
// (his password still the earlier digest) and two calls of one customer.
std::string PreviousSchemaCatalogue() {
  const std::string catalog = NewCatalogName();
  data::testing::CreateDatabaseFrom(catalog, "template0");
  data::Connection db(schema::testing::On(catalog));
  const std::vector<schema::Migration>& migrations = schema::SchemaMigrations();
  const schema::UpgradeResult previous = schema::UpgradeDatabase(db, {migrations.data(), migrations.size() - 1});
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

// A site that keeps its configuration read-only, as a read-only mount or an immutable file does:
// settings.ini is read but cannot be written.
struct ReadOnlySite {
  const char* name;
  bool current;                                // else the catalogue lacks the last migration
  std::optional<std::string> patch_databases;  // the line settings.ini holds, if any
};

class ReadOnlySettings : public ::testing::TestWithParam<ReadOnlySite> {};

// The catalogue is served, brought up first where it lacks a migration; "Patch Databases" is
// only a hint, and the file that does not take it is told once a process, however often the
// server looks again.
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
  EXPECT_EQ(client->ServerStatus(), TServerStatus::SERVER_STATUS_OK);
  EXPECT_EQ(client->ServerStatus(), TServerStatus::SERVER_STATUS_OK);

  EXPECT_EQ(QueryValue(catalog, "SELECT max(Version) FROM qmSchemaVersion"), std::to_string(kLastVersion));
  EXPECT_EQ(server.Folder().ReadFile("settings.ini"), settings);
  const std::string log = server.Folder().ReadFile("EventLog.txt");
  EXPECT_EQ(Occurrences(log, "\"Patch Databases\" was not set to 0: Unable to write to settings.ini: "), 1u) << log;
  EXPECT_EQ(log.find("rror"), std::string::npos) << log;
  EXPECT_EQ(log.find("Last action"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Sites, ReadOnlySettings,
                         ::testing::Values(ReadOnlySite{"CurrentWithoutTheLine", true, std::nullopt},
                                           ReadOnlySite{"OneMigrationBehindAskingForALook", false, "1"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vex::service::testing
