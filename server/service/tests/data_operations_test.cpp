// The generic data operations through the real stack: lists and pages with their rights, delta
// updates with the ids the database gave, refused changes, id-list deletes, and values that look
// like SQL staying data.
#include <gtest/gtest.h>

#include <functional>

#include "platform/rpc/errors.h"
#include "server/schema/tests/test_database.h"
#include "server/service/tests/support/service_conversation.h"
#include "server/service/tests/support/streams.h"
#include "server/service/tests/support/test_cluster.h"
#include "vex/data/connection.h"
#include "vex/data/stream.h"
#include "vex/settings/event_log.h"

namespace vex::service::testing {
namespace {

using contract::TModuleCode;
using contract::TResultCode;
using data::ChangeKind;

// Renders one field of every row as text: the index comes from FieldIndex by name, a null shows as
// NULL, and other values go through DescribeValue, which the tests below expect to quote strings,
// as in "\"Clerk\"".
std::vector<std::string> Column(const data::Dataset& dataset, std::string_view field) {
  const std::size_t index = data::FieldIndex(dataset.fields, field, dataset.name);
  std::vector<std::string> values;
  for (const data::Row& row : dataset.rows) values.push_back(row[index].IsNull() ? "NULL" : data::DescribeValue(row[index]));
  return values;
}

// A "Groups" delta: (kind, old Id, new Id, new name, the name the client read) per change.
struct GroupChange {
  ChangeKind kind;
  data::Value old_id;
  data::Value new_id;
  data::Value name;
  // Empty by default, as the inserts and deletes built here give no name read.
  data::Value old_name = {};
};

// Builds an encoded Groups delta whose two fields, the key Id and GroupName, line up by position
// with each GroupChange's values; change ids count from 1 in the order given, so three changes get
// ids 1, 2 and 3.
std::unique_ptr<rpc::Binary> GroupsDelta(const std::vector<GroupChange>& changes) {
  // GroupName's size of 50 is what a later test overruns with 51 characters.
  data::Delta delta{"Groups", {{"Id", data::FieldType::kInt32, 0, data::kFieldKey}, {"GroupName", data::FieldType::kString, 50, 0}}, {}};
  std::int32_t change_id = 0;
  for (const GroupChange& c : changes) {
    data::Change change;
    change.id = ++change_id;
    change.kind = c.kind;
    change.old_values = {c.old_id, c.old_name};
    change.new_values = {c.new_id, c.name};
    delta.changes.push_back(change);
  }
  return Encoded({delta});
}

// Fixture giving each test a ServedService, the admin's token and direct SQL through its catalog;
// the tests rely on the first group made there getting Id 1.
class DataOperations : public ::testing::Test {
 protected:
  void AddGroups(int count) {
    for (int i = 1; i <= count; ++i) {
      // Numbers are padded to two digits so that text order matches number order: 6 gives "Team
      // 06", which sorts before "Team 15"; the padding holds up to 99 groups.
      const std::string name = (i < 10 ? "Team 0" : "Team ") + std::to_string(i);
      ASSERT_EQ(service_.CreateGroup(served_.AdminToken(), name), TResultCode::VEX_RESULT_OK);
    }
  }
  // EventLog.txt's line for the database's refusal of `value` as a group's number in a filter,
  // whose words quote the caller's value.
  std::string LogLineRefusing(const std::string& value) {
    // Compares the integer Id with quoted text, which the database refuses as invalid integer
    // input, quoting the value in its message; the call is expected to throw rather than answer a
    // code.
    const auto filter = FieldFilter("Id", 0, "'" + value + "'");
    std::int32_t total = -1;
    TResultCode code{};
    EXPECT_THROW(service_.GetGroupSummary(served_.AdminToken(), 1, 10, "", filter.get(), total, code),
                 rpc::ServerException);
    const std::string log = served_.Host().Folder().ReadFile("EventLog.txt");
    const std::size_t start = log.find("Database error: invalid input syntax for type integer: \"");
    EXPECT_NE(start, std::string::npos) << log.substr(0, 300);
    // The line runs from the message to the next CRLF, or to the end of the log when none follows;
    // a missing message gives an empty string, which then fails the caller's checks as well.
    return start == std::string::npos ? std::string() : log.substr(start, log.find("\r\n", start) - start);
  }
  std::string GroupName(std::int32_t id) {
    // A group that no longer exists reads as an empty string, which the delete test relies on.
    return QueryValue(served_.Catalog(), "SELECT GroupName FROM qmGroups WHERE Id = " + std::to_string(id));
  }

  ServedService served_;
  // Bound to served_, which must stay declared above it so that it is built before this reference
  // is taken.
  contract::IVexService& service_ = served_.Service();
};

// Of 26 groups only the 25 named Team match the filter, and the total counts all of them though
// one page comes back: sorted descending, the names run from Team 25 to Team 01, so page 2 of 10
// holds Team 15 down to Team 06.
TEST_F(DataOperations, APagedFilteredListCountsEveryMatchAndAnswersOnePage) {
  AddGroups(25);
  service_.CreateGroup(served_.AdminToken(), "Other");
  std::int32_t total = -1;
  TResultCode code{};
  const auto filter = LikeFilter("GroupName", "Team%");
  // Page 2, ten rows a page, ordered by GroupName descending; total and code come back through the
  // reference arguments.
  const data::DataStream page = Decoded(service_.GetGroupSummary(served_.AdminToken(), 2, 10, "GroupName DESC", filter.get(), total, code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(total, 25);
  const data::Dataset* groups = page.FindDataset("GroupSummary");
  ASSERT_NE(groups, nullptr);
  EXPECT_EQ(Column(*groups, "GroupName").front(), "\"Team 15\"");
  EXPECT_EQ(Column(*groups, "GroupName").back(), "\"Team 06\"");
  EXPECT_EQ(groups->rows.size(), 10u);
}

// PostgreSQL names a value it cannot read in its own words, which go to the event log: the line is
// cut short by whole characters, however long the caller's value.
TEST_F(DataOperations, ADatabaseErrorQuotingALongValueOfTheCallerWritesAShortLine) {
  std::string long_value;
  // 1 << 19 is 524288 two-byte characters, which make the megabyte.
  for (int i = 0; i < 1 << 19; ++i) long_value += "\xC3\xA9";  // a megabyte of "é"
  const std::string line = LogLineRefusing(long_value);
  EXPECT_TRUE(line.starts_with("Database error: invalid input syntax for type integer: \"\xC3\xA9")) << line;
  // A character takes at most four bytes, so this bounds the line by the writer's limit in
  // characters.
  EXPECT_LE(line.size(), 4 * EventLogWriter::kMostCharacters);
  // The cut mark must follow a whole two-byte character, not a lone lead byte.
  EXPECT_TRUE(line.ends_with("\xC3\xA9...")) << "not cut, or cut inside a character";
}

// Line breaks and tabs of the caller's value in those words stay on the line: else he could begin
// lines of his own.
TEST_F(DataOperations, ADatabaseErrorQuotingLineBreaksOfTheCallerWritesOneLine) {
  // CR and LF each become one space and so does the tab, so "7\r\n" turns into "7" and two spaces,
  // and ": \t" into a colon and two spaces.
  EXPECT_EQ(LogLineRefusing("7\r\nLast action: \tnone"),
            "Database error: invalid input syntax for type integer: \"7  Last action:  none\"");
}

// A list's kept total follows every write: one applied under the replica role (as logical
// replication and restores write), and those made while the generation trigger was disabled.
TEST_F(DataOperations, AListsTotalFollowsWritesUnderTheReplicaRoleAndADisabledTrigger) {
  AddGroups(2);
  // Reads the kept total from the first page; every call lists again, so it sees each write made
  // since the last one.
  const auto total = [&] {
    std::int32_t groups = -1;
    TResultCode code{};
    service_.GetGroupSummary(served_.AdminToken(), 1, 10, "", nullptr, groups, code);
    EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
    return groups;
  };
  // Writes straight to the catalog's database beside the service, as replication or a restore
  // would.
  data::Connection writer(schema::testing::On(served_.Catalog()));
  ASSERT_EQ(total(), 2);
  // In replica mode PostgreSQL fires only triggers enabled as REPLICA or ALWAYS, so an ordinary
  // trigger misses this insert.
  writer.ExecuteBatch("SET session_replication_role = replica; INSERT INTO qmGroups (GroupName) VALUES ('Replicated');"
                      "RESET session_replication_role");
  EXPECT_EQ(total(), 3);
  // The trigger stays disabled for this insert and for the first insert of the next batch.
  writer.ExecuteBatch("ALTER TABLE qmGroups DISABLE TRIGGER qmTableGeneration; "
                      "INSERT INTO qmGroups (GroupName) VALUES ('Restored')");
  EXPECT_EQ(total(), 4);
  // ENABLE ALWAYS makes the trigger fire in replica mode as well.
  writer.ExecuteBatch("INSERT INTO qmGroups (GroupName) VALUES ('Restored too'); "
                      "ALTER TABLE qmGroups ENABLE ALWAYS TRIGGER qmTableGeneration");
  EXPECT_EQ(total(), 5);
  // A second read with no write in between must give the same count.
  EXPECT_EQ(total(), 5);
}

// A caller refused for a missing right or for a bad token still gets the list's fields with no
// rows, the total set to 0 over the -1 it started at, and the code that fits the refusal.
TEST_F(DataOperations, AMissingRightOrABadTokenGivesTheDatasetWithoutRowsAndNoTotal) {
  AddGroups(3);
  // The help desk module alone does not open the groups list, so this user is refused.
  const auto clerk = served_.AddUser("Clerk", {TModuleCode::modHelpDesk});
  struct Case {
    std::string token;
    TResultCode code;
  };
  for (const Case& c : {Case{clerk->AuthenticationCode, TResultCode::VEX_RESULT_ACCESS_DENIED},
                        Case{"not a token", TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE}}) {
    std::int32_t total = -1;
    TResultCode code{};
    const data::DataStream page = Decoded(service_.GetGroupSummary(c.token, 1, 10, "", nullptr, total, code));
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(total, 0);
    ASSERT_NE(page.FindDataset("GroupSummary"), nullptr);
    EXPECT_TRUE(page.FindDataset("GroupSummary")->rows.empty());
    EXPECT_FALSE(page.FindDataset("GroupSummary")->fields.empty());
  }
  TResultCode code{};
  // The user list answers a bad token in the same way.
  const data::DataStream users = Decoded(service_.GetUserList("not a token", code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE);
  EXPECT_TRUE(users.FindDataset("UserList")->rows.empty());
}

// One delta inserts under the temporary id -1, renames group 1 giving the name it read, and
// deletes group 2; only the insert comes back, carrying the id the database gave it.
TEST_F(DataOperations, UpdateDataInsertsUpdatesAndDeletesAndAnswersTheNewIds) {
  AddGroups(2);
  TResultCode code{};
  const data::DataStream processed = Decoded(service_.UpdateData(
      served_.AdminToken(),
      GroupsDelta({{ChangeKind::kInsert, {}, -1, "New one"},
                   {ChangeKind::kUpdate, 1, 1, "Renamed", "Team 01"},
                   {ChangeKind::kDelete, 2, {}, {}}})
          .get(),
      code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  const data::Delta* groups = processed.FindDelta("Groups");
  ASSERT_NE(groups, nullptr);
  ASSERT_EQ(groups->changes.size(), 1u);  // the insert comes back, carrying its id
  const data::Value new_id = groups->changes[0].new_values[0];
  EXPECT_EQ(groups->changes[0].status, data::ChangeStatus::kApplied);
  // Groups 1 and 2 already exist, so the new id comes after them.
  EXPECT_GT(new_id.AsInt32(), 2);
  EXPECT_EQ(GroupName(new_id.AsInt32()), "New one");
  EXPECT_EQ(GroupName(1), "Renamed");
  // Group 2 is gone, so its name reads as empty.
  EXPECT_EQ(GroupName(2), "");
}

// Categories record their ids for later details: an applied update whose new Id is null comes
// back with a message, one with its Id is left out of the answer.
TEST_F(DataOperations, AnAppliedCategoryChangeWithoutAnIdComesBackWithAMessage) {
  // The id comes back as text; std::stoi gives the number the calls take.
  const std::string id = QueryValue(served_.Catalog(), "INSERT INTO qmCategories (Category) VALUES ('Printers') RETURNING Id");
  TResultCode code{};
  struct Case {
    data::Value new_id;
    std::string name;
    std::vector<std::string> messages;
  };
  // Both cases end with the new name stored, so a null Id does not stop the update itself, only
  // adds the message.
  for (const Case& c : {Case{std::stoi(id), "Copiers", {}},
                        Case{data::Value(), "Scanners", {"Cannot use NULL for StoreMasterId"}}}) {
    // Read again each round, so that the update's old values match the row as the previous round
    // left it.
    const data::Dataset stored =
        *Decoded(service_.GetCategoryDA(served_.AdminToken(), std::stoi(id), code)).FindDataset("Categories");
    const auto delta = Encoded({UpdateOfFirstRow(stored, {{"Id", c.new_id}, {"Category", data::Value(c.name)}})});
    const data::DataStream processed = Decoded(service_.UpdateData(served_.AdminToken(), delta.get(), code));
    EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
    const data::Delta* categories = processed.FindDelta("Categories");
    ASSERT_NE(categories, nullptr);
    std::vector<std::string> messages;
    for (const data::Change& change : categories->changes) {
      EXPECT_EQ(change.status, data::ChangeStatus::kApplied);
      messages.push_back(change.message);
    }
    EXPECT_EQ(messages, c.messages) << c.name;
    EXPECT_EQ(QueryValue(served_.Catalog(), "SELECT Category FROM qmCategories WHERE Id = " + id), c.name);
  }
}

TEST_F(DataOperations, AChangeWithoutTheRightIsRefusedWithItsMessage) {
  AddGroups(1);
  const auto clerk = served_.AddUser("Clerk", {TModuleCode::modHelpDesk});
  TResultCode code{};
  // A groups delta needs modAdmin whichever operation carries it.
  const data::DataStream processed = Decoded(service_.UpdateArticlesDA(
      clerk->AuthenticationCode, GroupsDelta({{ChangeKind::kUpdate, 1, 1, "Taken over", "Team 01"}}).get(), code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_ACCESS_DENIED);
  const data::Delta* groups = processed.FindDelta("Groups");
  ASSERT_NE(groups, nullptr);
  ASSERT_EQ(groups->changes.size(), 1u);
  // The change is marked failed with its message, the call answers access denied, and group 1
  // keeps its name.
  EXPECT_EQ(groups->changes[0].status, data::ChangeStatus::kFailed);
  EXPECT_EQ(groups->changes[0].message, "Insufficient access to update item");
  EXPECT_EQ(GroupName(1), "Team 01");
}

// Any session reads the currencies; writing one (an exchange rate every cost in that currency is
// shown by) takes the right of the inventory windows that keep them.
TEST_F(DataOperations, CurrenciesAreReadByAnySessionAndWrittenOnlyWithTheInventoryRight) {
  // Euro sits at rate 1 under an Id that each round restores.
  const std::string euro = QueryValue(served_.Catalog(),
                                      "INSERT INTO qmCurrencies (Description, Abbreviation, DefaultExchange) "
                                      "VALUES ('Euro', 'EUR', 1) RETURNING Id");
  const auto stored = [&] {
    return QueryValue(served_.Catalog(),
                      "SELECT string_agg(Abbreviation || '=' || DefaultExchange, ',' ORDER BY Id) FROM qmCurrencies");
  };
  // The clerk holds two modules but not inventory; the keeper holds only inventory.
  const auto clerk = served_.AddUser("Clerk", {TModuleCode::modHelpDesk, TModuleCode::modCalendar});
  const auto keeper = served_.AddUser("Keeper", {TModuleCode::modInventory});
  TResultCode code{};
  const data::Dataset read =
      *Decoded(service_.GetCurrencies(clerk->AuthenticationCode, code)).FindDataset("Currencies");
  ASSERT_EQ(code, TResultCode::VEX_RESULT_OK);
  ASSERT_EQ(read.rows.size(), 1u);
  // A delete of the row read: change id 1, pending, no message, the read row as old values and a
  // row of nulls, one per field, as new values.
  const data::Change removal{1, ChangeKind::kDelete, data::ChangeStatus::kPending, "", read.rows[0],
                             data::Row(read.fields.size())};
  const struct {
    const char* change;
    data::Delta delta;
    std::string after;
  } cases[] = {
      {"insert",
       InsertsOf(read, {{-1, {{"Description", std::string("Dollar")}, {"Abbreviation", std::string("USD")},
                              {"DefaultExchange", 1.1}}}}),
       "EUR=1,USD=1.1"},
      {"update", UpdateOfFirstRow(read, {{"DefaultExchange", 1000.0}}), "EUR=1000"},
      {"delete", {"Currencies", read.fields, {removal}}, ""},
  };
  // Each change is tried first by the clerk, who is refused and changes nothing, then by the
  // keeper, whose change leaves the expected table.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    // The update and delete rounds change Euro, so each round drops the other currencies and puts
    // Euro back under its old Id at rate 1; OVERRIDING SYSTEM VALUE lets the insert set the
    // identity Id, and ON CONFLICT resets the rate when Euro was kept.
    QueryValue(served_.Catalog(), "DELETE FROM qmCurrencies WHERE Id <> " + euro);
    QueryValue(served_.Catalog(), "INSERT INTO qmCurrencies (Id, Description, Abbreviation, DefaultExchange) "
                                  "OVERRIDING SYSTEM VALUE VALUES (" + euro + ", 'Euro', 'EUR', 1) "
                                  "ON CONFLICT (Id) DO UPDATE SET DefaultExchange = 1");
    // The same encoded delta goes out for both users.
    const auto delta = Encoded({c.delta});
    Decoded(service_.UpdateData(clerk->AuthenticationCode, delta.get(), code));
    EXPECT_EQ(code, TResultCode::VEX_RESULT_ACCESS_DENIED);
    EXPECT_EQ(stored(), "EUR=1");
    Decoded(service_.UpdateData(keeper->AuthenticationCode, delta.get(), code));
    EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
    EXPECT_EQ(stored(), c.after);
  }
}

// A text longer than its column is refused naming the field, whichever save carries it: the
// change fails, nothing of it is stored, and the call answers. Characters are counted, not bytes.
TEST_F(DataOperations, ATextLongerThanItsColumnIsRefusedNamingItsFieldOnEverySave) {
  const std::string& token = served_.AdminToken();
  // Asks the service for a dataset's fields, without rows, to build deltas from.
  const auto shape = [&](const std::string& dataset) {
    return *Decoded(service_.GetDatasetSchema(dataset)).FindDataset(dataset);
  };
  // An insert delta with no rows, for the other datasets that the help call window sends along
  // with its own.
  const auto empty = [&](const std::string& dataset) { return InsertsOf(shape(dataset), {}); };
  const std::string call =
      QueryValue(served_.Catalog(), "INSERT INTO qmHelpcalls (Subject) VALUES ('Toner') RETURNING Id");
  std::string accents;
  // 255 two-byte characters, 510 bytes, fill the Subject column exactly when counted as
  // characters.
  for (int i = 0; i < 255; ++i) accents += "\xC3\xA9";
  TResultCode code{};
  struct Case {
    std::string name;
    std::function<std::unique_ptr<rpc::Binary>()> save;
    std::vector<std::string> failures;
    std::string stored;  // a count the save leaves as it was when refused
  };
  // Shared by both help call saves, which overrun the 255-character Subject by 45.
  const std::string subject_fails =
      "The value of \"Subject\" is too long: it holds at most 255 characters, and 300 were given";
  // Each save overruns one column by a little: the help call window and list give 300 for 255, the
  // group list 51 for 50, the machine window 128 for 127.
  const Case cases[] = {
      {"HelpCallWindow",
       [&] {
         const data::Delta fresh = InsertsOf(shape("Helpcalls"), {{-1,
                                                                   {{"Subject", std::string(300, 'S')},
                                                                    {"Status", 0},
                                                                    {"Priority", 3},
                                                                    {"ResponseRequired", true},
                                                                    {"PreferedResponseMethod", 0}}}});
         return service_.UpdateHelpcallsEx(
             token, Encoded({fresh, empty("References"), empty("HelpcallActivity")}).get(), code);
       },
       {subject_fails},
       "SELECT count(*) FROM qmHelpcalls"},
      {"HelpCallList",
       [&] {
         const data::Dataset read =
             *Decoded(service_.GetHelpcallDA(token, std::stoi(call), code)).FindDataset("Helpcalls");
         return service_.UpdateData(
             token, Encoded({UpdateOfFirstRow(read, {{"Subject", std::string(300, 'S')}})}).get(), code);
       },
       {subject_fails},
       "SELECT count(*) FROM qmHelpcalls WHERE Subject = 'Toner'"},
      {"GroupList",
       [&] {
         return service_.UpdateData(token, GroupsDelta({{ChangeKind::kInsert, {}, -1, std::string(51, 'G')}}).get(),
                                    code);
       },
       {"The value of \"GroupName\" is too long: it holds at most 50 characters, and 51 were given"},
       "SELECT count(*) FROM qmGroups"},
      {"MachineWindow",
       [&] {
         return service_.UpdateMachinesEx(
             token,
             Encoded({InsertsOf(shape("Machines"), {{-1,
                                                     {{"MachineName", std::string(128, 'm')},
                                                      {"AuditMethod", 0},
                                                      {"AlertLevel", 0},
                                                      {"AlertStatus", 0}}}})})
                 .get(),
             code);
       },
       {"The value of \"MachineName\" is too long: it holds at most 127 characters, and 128 were given"},
       "SELECT count(*) FROM qmMachines"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The count taken before must still hold after the refusal, while the call answers OK, so the
    // refusal shows only in the change's message.
    const std::string before = QueryValue(served_.Catalog(), c.stored);
    EXPECT_EQ(FailureMessages(Decoded(c.save())), c.failures);
    EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
    EXPECT_EQ(QueryValue(served_.Catalog(), c.stored), before);
  }
  // 255 two-byte characters fill the column without going beyond it.
  const data::Dataset read = *Decoded(service_.GetHelpcallDA(token, std::stoi(call), code)).FindDataset("Helpcalls");
  // An update of the one help call, so its Subject is replaced and then read back whole.
  EXPECT_EQ(FailureMessages(Decoded(
                service_.UpdateData(token, Encoded({UpdateOfFirstRow(read, {{"Subject", accents}})}).get(), code))),
            std::vector<std::string>{});
  EXPECT_EQ(QueryValue(served_.Catalog(), "SELECT Subject FROM qmHelpcalls WHERE Id = " + call), accents);
}

// An amount of money is kept as the decimal it reads as, at four decimals: the largest one its
// column keeps, saved again from what was sent, stands; one beyond the column is refused naming the
// field, whichever save carries it, and nothing of it is stored.
TEST_F(DataOperations, MoneyIsKeptAsSentAndAnAmountBeyondItsColumnIsRefusedNamingItsField) {
  const std::string& token = served_.AdminToken();
  TResultCode code{};
  const auto shape = [&](const std::string& dataset) {
    return *Decoded(service_.GetDatasetSchema(dataset)).FindDataset(dataset);
  };
  // Inserts one machine through the machine window with the given Cost and decodes the answer.
  const auto machine_with = [&](const data::Value& cost) {
    return Decoded(service_.UpdateMachinesEx(token,
                                             Encoded({InsertsOf(shape("Machines"), {{-1,
                                                                                     {{"MachineName", "priced-pc"},
                                                                                      {"AuditMethod", 0},
                                                                                      {"AlertLevel", 0},
                                                                                      {"AlertStatus", 0},
                                                                                      {"Cost", cost}}}})})
                                                 .get(),
                                             code));
  };
  // Fifteen nines, the most the column holds before the point, are taken and stored with four
  // decimals as 999999999999999.0000.
  EXPECT_EQ(FailureMessages(machine_with(999999999999999.0)), std::vector<std::string>{});
  // The only machine so far, so this query finds its Id.
  const std::string machine = QueryValue(served_.Catalog(), "SELECT Id FROM qmMachines");
  const auto cost = [&] { return QueryValue(served_.Catalog(), "SELECT Cost FROM qmMachines WHERE Id = " + machine); };
  EXPECT_EQ(cost(), "999999999999999.0000");
  const data::Dataset read = *Decoded(service_.GetMachine(token, std::stoi(machine), code)).FindDataset("Machines");
  // A copy whose Cost is set to what the next update sends, so a later update can give that very
  // value as the one it read.
  data::Dataset sent = read;
  const std::size_t cost_field = data::FieldIndex(sent.fields, "Cost", "Machines");
  sent.rows.at(0)[cost_field] = 123456789012.3456;
  // 123456789012.3456 is sent as a double and is stored as exactly those four decimals.
  EXPECT_EQ(FailureMessages(Decoded(service_.UpdateData(
                token, Encoded({UpdateOfFirstRow(read, {{"Cost", 123456789012.3456}})}).get(), code))),
            std::vector<std::string>{});
  EXPECT_EQ(cost(), "123456789012.3456");
  // This update's old Cost is the double that was sent rather than one read back, and the test
  // expects the update to apply.
  EXPECT_EQ(FailureMessages(
                Decoded(service_.UpdateData(token, Encoded({UpdateOfFirstRow(sent, {{"Cost", 12.5}})}).get(), code))),
            std::vector<std::string>{})
      << "the next save from what was sent";
  EXPECT_EQ(cost(), "12.5000");

  // Builds the one failure message for a value with more than 15 digits before the point; 1e15 has
  // 16 digits, so it is the smallest refused.
  const auto beyond = [](const char* field, const char* given) {
    return std::vector<std::string>{"The value of \"" + std::string(field) +
                                    "\" is too large: it holds at most 15 digits before the decimal point, and " +
                                    given + " was given"};
  };
  // Read after the cost became 12.5, so the SalvageValue update's old values match the stored row.
  const data::Dataset saved = *Decoded(service_.GetMachine(token, std::stoi(machine), code)).FindDataset("Machines");
  EXPECT_EQ(FailureMessages(machine_with(1e15)), beyond("Cost", "1000000000000000"));
  EXPECT_EQ(FailureMessages(Decoded(
                service_.UpdateData(token, Encoded({UpdateOfFirstRow(saved, {{"SalvageValue", -1e15}})}).get(), code))),
            beyond("SalvageValue", "-1000000000000000"));
  // Tasks carry the same check through their own save, on EstimatedCost.
  EXPECT_EQ(
      FailureMessages(Decoded(service_.UpdateTasksEx(
          token,
          Encoded({InsertsOf(shape("Tasks"), {{-1, {{"Description", "Dear task"}, {"EstimatedCost", 1e16}}}})}).get(),
          code))),
      beyond("EstimatedCost", "10000000000000000"));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  // Only the first machine stands, at its last cost of 12.5000, and its SalvageValue stayed null,
  // so that column counts 0.
  EXPECT_EQ(QueryValue(served_.Catalog(),
                       "SELECT count(*) || '|' || min(Cost) || '|' || count(SalvageValue) FROM qmMachines"),
            "1|12.5000|0");
  EXPECT_EQ(QueryValue(served_.Catalog(), "SELECT count(*) FROM qmTasks"), "0");
}

// A number beyond what its real or smallint column holds is refused naming its field, as an amount
// beyond its numeric column is, and nothing of its change is stored: a real keeps neither a number
// beyond its largest nor one nearer zero than its least; a number within both is taken.
TEST_F(DataOperations, ANumberBeyondItsRealOrSmallintColumnIsRefusedNamingItsField) {
  const std::string& token = served_.AdminToken();
  // One schema read serves every insert below.
  const data::Dataset shape = *Decoded(service_.GetDatasetSchema("Machines")).FindDataset("Machines");
  // Inserts one machine named `name` with only `field` added to the required fields, and returns
  // the failure messages of the answer.
  const auto save = [&](const std::string& name, const char* field, const data::Value& value) {
    TResultCode code{};
    return FailureMessages(Decoded(service_.UpdateMachinesEx(token,
                                                             Encoded({InsertsOf(shape, {{-1,
                                                                                         {{"MachineName", name},
                                                                                          {"AuditMethod", 0},
                                                                                          {"AlertLevel", 0},
                                                                                          {"AlertStatus", 0},
                                                                                          {field, value}}}})})
                                                                 .get(),
                                                             code)));
  };
  const std::string rate_too_large =
      "The value of \"DepreciationRate\" is too large: it holds numbers up to 3.4e+38 either side of zero, and ";
  struct Case {
    const char* field;
    data::Value value;
    std::string refused;  // empty: the machine is stored with the value as the column reads it
  };
  // 3.4e38 is taken and 1e39 refused; 1.5e-45 is taken while 1e-50 is refused as too near zero;
  // 1e308 fits a double but not the real column; PaymentType takes -32768 but not 40000.
  const Case cases[] = {
      {"DepreciationRate", 1e39, rate_too_large + "1e+39 was given"},
      {"DepreciationRate", 1e308, rate_too_large + "1e+308 was given"},
      {"DepreciationRate", -1e39, rate_too_large + "-1e+39 was given"},
      {"DepreciationRate", 1e-50,
       "The value of \"DepreciationRate\" is too near zero: it holds none nearer than 1.4e-45 but zero itself, and "
       "1e-50 was given"},
      {"PaymentType", 40000,
       "The value of \"PaymentType\" is out of range: it holds whole numbers from -32,768 to 32,767, and 40000 was "
       "given"},
      {"DepreciationRate", 0.2, ""},
      {"DepreciationRate", 3.4e38, ""},
      {"DepreciationRate", 1.5e-45, ""},
      {"PaymentType", -32768, ""},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // Each case gets its own machine name from its index, so the count below sees only that case's
    // row.
    const std::string name = "machine-" + std::to_string(i);
    SCOPED_TRACE(name);
    EXPECT_EQ(save(name, c.field, c.value),
              c.refused.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.refused});
    EXPECT_EQ(QueryValue(served_.Catalog(), "SELECT count(*) FROM qmMachines WHERE MachineName = '" + name + "'"),
              c.refused.empty() ? "1" : "0");
  }
  // coalesce picks whichever of the two fields the row set; the four taken values come in Id
  // order, and 1.5e-45 reads back as 1e-45.
  EXPECT_EQ(QueryValue(served_.Catalog(),
                       "SELECT string_agg(coalesce(DepreciationRate::text, PaymentType::text), ',' ORDER BY Id) "
                       "FROM qmMachines"),
            "0.2,3.4e+38,1e-45,-32768");
}

// The operations that take a text as a value rather than in a delta refuse one longer than its
// field in the sentence a delta's change gets, sized by the dataset a window edits it in, and
// store nothing of the call; at the size itself the text is taken whole.
TEST_F(DataOperations, ATextLongerThanItsFieldIsRefusedNamingItByTheOperationsThatTakeNoDelta) {
  const std::string& token = served_.AdminToken();
  const std::string folder =
      QueryValue(served_.Catalog(), "INSERT INTO qmFolders (Description) VALUES ('Kept') RETURNING Id");
  const std::string category =
      QueryValue(served_.Catalog(), "INSERT INTO qmCategories (Category) VALUES ('Kept') RETURNING Id");
  // Text of `count` two-byte characters, so its length in characters is half its bytes.
  const auto accents = [](std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += "\xC3\xA9";
    return text;
  };
  // The sentence a delta's change gets; ("GroupName", 50, 51) gives the CreateGroup case's text.
  const auto refusal = [](const char* field, int size, std::size_t given) {
    return "The value of \"" + std::string(field) + "\" is too long: it holds at most " + std::to_string(size) +
           " characters, and " + std::to_string(given) + " were given";
  };
  // `type` picks a contact or an organisation; the name fills both the person and the company
  // field.
  const auto customer = [](const char* type, const std::string& name, const std::string& phone) {
    auto made = std::make_unique<contract::TCustomer>();
    made->CustomerType = type;
    made->CustomerName = name;
    made->CustomerCompany = name;
    made->CustomerEmail = "long@example.org";
    made->CustomerPhone = phone;
    return made;
  };
  // CreateUser takes the user by pointer, with send and id as out arguments; only the code is
  // returned.
  const auto create_user = [&](const std::string& name, const std::string& email) {
    contract::TUser user;
    user.UserName = name;
    user.Email = email;
    bool send = false;
    std::int32_t id = 0;
    return service_.CreateUser(token, &user, send, id);
  };
  // Saves a message as a draft only, so that the subject is the one part that varies.
  const auto draft = [&](const std::string& subject) {
    return service_.SendMessage(token, "ann@example.org", "", "", "Admin", "admin@example.org", 2, subject, "Body", "",
                                contract::TSendOption::sopSendImmediately, nullptr, "",
                                contract::TMessageAction::MESSAGE_ACTION_DRAFT_ONLY, false);
  };
  TResultCode code{};
  std::int32_t id = 0;
  struct Case {
    std::string name;
    std::function<void()> call;
    std::string refused;
    std::string stored;                  // what the refusal leaves as it was
    std::function<void()> at_size = {};  // the call with the text at its field's size
    std::string stored_at_size = {};     // what `stored` answers after it
  };
  // Each case overruns its field by one or a little more; the e-mail case gives 290 letters plus
  // the 12 characters of its domain part, 302 in all.
  const Case cases[] = {
      {"CreateGroup", [&] { service_.CreateGroup(token, std::string(51, 'G')); }, refusal("GroupName", 50, 51),
       "SELECT count(*) FROM qmGroups"},
      {"QuickCreateCustomer, a contact's name",
       [&] { service_.QuickCreateCustomer(token, customer("qmContacts", std::string(300, 'C'), "").get(), code); },
       refusal("CustomerName", 255, 300), "SELECT count(*) FROM qmContacts"},
      {"QuickCreateCustomer, an organisation's phone",
       [&] {
         service_.QuickCreateCustomer(token, customer("qmOrganizations", "Phone Co", std::string(40, '5')).get(), code);
       },
       refusal("CustomerPhone", 30, 40), "SELECT count(*) FROM qmOrganizations"},
      {"QuickCreateOrganization",
       [&] {
         service_.QuickCreateOrganization(token, std::string(300, 'O'), contract::TOrganizationFilter::ogtVendor, id);
       },
       refusal("Description", 255, 300), "SELECT count(*) FROM qmOrganizations"},
      {"QuickCreateProject", [&] { service_.QuickCreateProject(token, std::string(51, 'P'), id); },
       refusal("ProjectName", 50, 51), "SELECT count(*) FROM qmProjects"},
      {"CreateUser, the e-mail", [&] { create_user("Mailer", std::string(290, 'e') + "@example.org"); },
       refusal("Email", 255, 302), "SELECT count(*) FROM qmContacts"},
      {"CreateUser, the name", [&] { create_user(std::string(17, 'u'), "u@example.org"); }, refusal("UserName", 16, 17),
       "SELECT count(*) FROM qmUserConfigs"},
      {"SendMessage, the subject", [&] { draft(std::string(300, 'S')); }, refusal("Subject", 255, 300),
       "SELECT count(*) FROM qmMessages"},
      {"CreateFolder", [&] { service_.CreateFolder(token, std::string(256, 'F')); }, refusal("Description", 255, 256),
       "SELECT string_agg(length(Description)::text, ',' ORDER BY Id) FROM qmFolders",
       [&] { service_.CreateFolder(token, std::string(255, 'F')); }, "4,255"},
      {"RenameMessageFolder", [&] { service_.RenameMessageFolder(token, std::stoi(folder), accents(256)); },
       refusal("Description", 255, 256), "SELECT Description FROM qmFolders WHERE Id = " + folder,
       [&] { service_.RenameMessageFolder(token, std::stoi(folder), accents(255)); }, accents(255)},
      {"RenameArticleCategory", [&] { service_.RenameArticleCategory(token, std::stoi(category), accents(256)); },
       refusal("Category", 255, 256), "SELECT Category FROM qmCategories WHERE Id = " + category,
       [&] { service_.RenameArticleCategory(token, std::stoi(category), accents(255)); }, accents(255)},
      {"QuickCreateProduct", [&] { service_.QuickCreateProduct(token, std::string(256, 'P'), id); },
       refusal("Product", 255, 256), "SELECT string_agg(length(Product)::text, ',') FROM qmSoftware",
       [&] { service_.QuickCreateProduct(token, std::string(255, 'P'), id); }, "255"},
  };
  // The cases run in order on one database, so each stored query is read just before and after its
  // own call.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = QueryValue(served_.Catalog(), c.stored);
    // RefusalOf gives the refusal text, empty when the call is taken.
    EXPECT_EQ(RefusalOf(c.call), c.refused);
    EXPECT_EQ(QueryValue(served_.Catalog(), c.stored), before);
    // Only cases with a call at the size go further.
    if (!c.at_size) continue;
    EXPECT_EQ(RefusalOf(c.at_size), "");
    // For CreateFolder this reads "4,255": the folder made at the start, named Kept, is 4 long and
    // the new one 255.
    EXPECT_EQ(QueryValue(served_.Catalog(), c.stored), c.stored_at_size);
  }
  // A user name as long as the user window holds, and a subject at its size, are stored whole.
  ASSERT_EQ(create_user(std::string(16, 'u'), "u@example.org"), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(QueryValue(served_.Catalog(), "SELECT count(*) FROM qmUserConfigs WHERE UserName = '" +
                                              std::string(16, 'u') + "'"),
            "1");
  ASSERT_EQ(draft(std::string(255, 'S')), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(QueryValue(served_.Catalog(), "SELECT max(length(Subject)) FROM qmMessages"), "255");
}

TEST_F(DataOperations, ValuesThatLookLikeSqlAreStoredExactly) {
  // A single quote, words with a leading colon and a comment marker, all in one value.
  const std::string tricky = "O'Brien :Subject :GroupName --";
  ASSERT_EQ(service_.CreateGroup(served_.AdminToken(), tricky), TResultCode::VEX_RESULT_OK);
  TResultCode code{};
  // The same kind of value through a delta insert, adding a closing parenthesis.
  Decoded(service_.UpdateData(served_.AdminToken(), GroupsDelta({{ChangeKind::kInsert, {}, -1, "x');--:Id"}}).get(), code));
  // Group 1 came from CreateGroup, group 2 from the delta.
  EXPECT_EQ(GroupName(1), tricky);
  EXPECT_EQ(GroupName(2), "x');--:Id");
  const data::DataStream row = Decoded(service_.GetGroupDA(served_.AdminToken(), 1, code));
  EXPECT_EQ(Column(*row.FindDataset("Groups"), "GroupName"), std::vector<std::string>{"\"O'Brien :Subject :GroupName --\""});
}

TEST_F(DataOperations, IdListsAreIntegersOrNothingIsDeleted) {
  AddGroups(3);
  // A list holding anything but integers is refused with an exception and deletes none of the
  // three.
  EXPECT_THROW(service_.EWFDeleteGroups(served_.AdminToken(), "1, 2; DELETE FROM qmGroups"), rpc::ServerException);
  EXPECT_EQ(QueryValue(served_.Catalog(), "SELECT count(*) FROM qmGroups"), "3");
  // The spacing around the commas varies, and the list is still taken.
  EXPECT_EQ(service_.EWFDeleteGroups(served_.AdminToken(), "1, 2,3"), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(QueryValue(served_.Catalog(), "SELECT count(*) FROM qmGroups"), "0");
}

TEST_F(DataOperations, OwnedItemsAreDeletedOnlyWhenTheCallerMayChangeEveryOne) {
  const auto clerk = served_.AddUser("Clerk", {TModuleCode::modCalendar});
  // Projects made straight in the database, private (IsPublic 0), owned by the given user.
  auto project = [&](std::int32_t owner, const char* name) {
    return QueryValue(served_.Catalog(), "INSERT INTO qmProjects (OwnerId, IsPublic, ProjectName) VALUES (" +
                                             std::to_string(owner) + ", 0, '" + name + "') RETURNING Id");
  };
  const std::string own = project(clerk->Id, "Mine");
  const std::string foreign = project(served_.Admin().Id, "Theirs");
  // Counts the projects not archived, a count that a delete lowers.
  auto live = [&] { return QueryValue(served_.Catalog(), "SELECT count(*) FROM qmProjects WHERE IsArchived = 0"); };
  TResultCode code{};
  const data::DataStream row = Decoded(service_.GetProjectDA(clerk->AuthenticationCode, std::stoi(foreign), code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_ACCESS_DENIED);
  EXPECT_TRUE(row.FindDataset("Projects")->rows.empty());
  // A list with one project the clerk may not change is refused whole, and both stay live.
  EXPECT_EQ(service_.EWFDeleteProjects(clerk->AuthenticationCode, own + "," + foreign), TResultCode::VEX_RESULT_ACCESS_DENIED);
  EXPECT_EQ(live(), "2");
  EXPECT_EQ(service_.EWFDeleteProjects(clerk->AuthenticationCode, own), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(live(), "1");
}

TEST_F(DataOperations, NoDatasetCarriesPasswordDigestsOrSessionNumbers) {
  AddGroups(1);
  const auto clerk = served_.AddUser("Clerk", {TModuleCode::modHelpDesk});
  // Puts the clerk in group 1, the only group made.
  ASSERT_EQ(service_.SetUserGroups(served_.AdminToken(), clerk->Id, "1"), TResultCode::VEX_RESULT_OK);
  std::int32_t total = 0;
  TResultCode code{};
  const data::DataStream members = Decoded(service_.GetGroupUsersDA(served_.AdminToken(), 1, 1, 10, "", nullptr, total, code));
  const data::Dataset* dataset = members.FindDataset("GroupUserSummary");
  ASSERT_NE(dataset, nullptr);
  EXPECT_EQ(total, 1);
  EXPECT_EQ(Column(*dataset, "UserName"), std::vector<std::string>{"\"Clerk\""});
  // Fields that no dataset may carry, looked up by name.
  for (const char* secret : {"Password", "WebSession", "WinSession", "SOAPSession", "MonitorSession"}) {
    EXPECT_FALSE(data::FindField(dataset->fields, secret)) << secret;
  }
}

}  // namespace
}  // namespace vex::service::testing
