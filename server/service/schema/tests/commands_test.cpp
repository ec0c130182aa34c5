// Every command's statement prepares against the catalog, and the commands that do more than
// their pattern do what they must on the fixture.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include "server/service/service_areas.h"
#include "server/service/schema/tests/service_database.h"

namespace vex::service {
namespace {

using data::NamedValues;

// Gathers the name of every command, table by table and row by row; one row may yield several
// commands through CommandDefs, and each is listed, so the prepare suite below gets one instance
// per command.
std::vector<std::string> CommandNames() {
  std::vector<std::string> names;
  for (auto table : CommandTables()) {
    for (const CommandRow& row : table) {
      for (const data::CommandDef& command : CommandDefs(row)) names.push_back(command.name);
    }
  }
  return names;
}

// Names each instance after its command; gtest accepts only letters, digits and underscores in
// such names and rejects repeats, so every command name must keep to those.
std::string ParamName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

class CommandPrepareTest : public testing::ServiceDatabaseTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(CommandPrepareTest, PreparesAgainstTheCatalog) {
  const data::ParsedSql& sql = Schema().ParsedCommand(GetParam());
  // With no parameter types given, the server infers each parameter's type from the statement;
  // preparing parses and plans it against the catalog without running it, so a missing table or
  // column or a type clash shows as a failed status.
  PGresult* prepared = PQprepare(Pg(), "command", sql.text.c_str(), 0, nullptr);
  // The error message and the statement text are printed only on failure, to show what the catalog
  // rejected.
  EXPECT_EQ(PQresultStatus(prepared), PGRES_COMMAND_OK) << PQresultErrorMessage(prepared) << sql.text;
  // Every PGresult must be freed, whether or not the prepare failed.
  PQclear(prepared);
}

INSTANTIATE_TEST_SUITE_P(Every, CommandPrepareTest, ::testing::ValuesIn(CommandNames()), ParamName);

// One command run on the fixture, then what a query shows.
struct CommandCase {
  // Instance name, used by PrintTo and by the name generator of the suite.
  std::string name;
  std::string command;
  NamedValues params;
  // Read after the command runs; only its effect is checked, never the command's own result.
  std::string query;
  // The query's values joined by '|', a boolean as t and a null as NULL: "1|t" means IsArchived is
  // 1 and a date is set.
  std::string expected;
};

// Lets gtest print a case by its name instead of as a dump of the struct's bytes.
void PrintTo(const CommandCase& command, std::ostream* out) { *out << command.name; }

class CommandRunTest : public testing::ServiceDatabaseTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandRunTest, ChangesWhatItMust) {
  // Loaded in every run, so each case starts from the fixture's rows.
  LoadFixture();
  Schema().RunCommand(Db(), GetParam().command, GetParam().params);
  EXPECT_EQ(Query(GetParam().query), GetParam().expected);
}

// Several deletes archive or keep rather than remove: Delete_Contacts on Id 2 expects "1|t", the
// row marked with a date, and Delete_Folders on the system folder -1 leaves no folder archived.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandRunTest,
    ::testing::Values(
        CommandCase{"ArchivingAContactKeepsTheRow", "Delete_Contacts", {{"OLD_Id", 2}},
                    "SELECT IsArchived, ArchivedDate IS NOT NULL FROM qmContacts WHERE Id = 2", "1|t"},
        CommandCase{"DeletingADiskArchivesItsDevice", "Delete_Disks", {{"OLD_PNPDeviceId", 1}},
                    "SELECT (SELECT IsArchived FROM qmPNPDevices WHERE Id = 1), (SELECT count(*) FROM qmDisks)",
                    "1|1"},
        CommandCase{"SystemFoldersAreNeverArchived", "Delete_Folders", {{"OLD_Id", -1}},
                    "SELECT count(*) FROM qmFolders WHERE IsArchived = 1", "0"},
        CommandCase{"AUserFolderIsArchived", "Delete_Folders", {{"OLD_Id", 1}},
                    "SELECT IsArchived FROM qmFolders WHERE Id = 1", "1"},
        CommandCase{"DeletingAUserKeepsTheContact", "Delete_Users", {{"OLD_Id", 1}},
                    "SELECT (SELECT count(*) FROM qmUserConfigs WHERE ProfileId = 1), "
                    "(SELECT count(*) FROM qmContacts WHERE Id = 1)",
                    "0|1"},
        CommandCase{"DeletingAReportItemDatesIt", "Delete_ReportItem", {{"OLD_Id", 1}},
                    "SELECT count(*) FROM rb_item WHERE deleted IS NOT NULL", "1"},
        CommandCase{"AContractIsAnItemOfTypeThree", "Insert_SoftwareContracts",
                    {{"SoftwareId", 1}, {"LocationId", data::Value()}, {"Reference", "CT-2"},
                     {"ContractorId", 1}, {"OrderNumber", "PO-9"}, {"StartDate", data::Value()},
                     {"Cost", 10.0}, {"Currency", "EUR"}, {"ExchangeRate", 1.0}, {"PaymentType", 0},
                     {"TerminationDate", data::Value()}, {"Notes", data::Value()}},
                    "SELECT Type, VendorId FROM qmSoftwareItems WHERE SerialNumber = 'CT-2'", "3|1"},
        CommandCase{"AQuickHelpCallTakesTheCustomersAssigneeAndPriority", "QuickAddHelpcall",
                    {{"CustomerId", 2}, {"CustomerType", "qmContacts"}, {"CustomerName", "Bea"},
                     {"CustomerCompany", data::Value()}, {"CustomerEmail", "bea@example.com"},
                     {"CustomerPhone", data::Value()}, {"CategoryId", data::Value()}, {"Subject", "Help"},
                     {"CustomerTimezoneOffset", data::Value()}, {"ResponseRequired", data::Value()},
                     {"PreferedResponseMethod", data::Value()}, {"Details", "text"}},
                    "SELECT AssignedToId, Priority, CustomerId, ResponseRequired FROM qmHelpcalls "
                    "WHERE Subject = 'Help'",
                    "1|3|2|1"},
        CommandCase{"AQuickHelpCallForAnUnknownCustomerHasNone", "QuickAddHelpcall",
                    {{"CustomerId", 99}, {"CustomerType", "qmContacts"}, {"CustomerName", "Nobody"},
                     {"CustomerCompany", data::Value()}, {"CustomerEmail", data::Value()},
                     {"CustomerPhone", data::Value()}, {"CategoryId", data::Value()}, {"Subject", "Help"},
                     {"CustomerTimezoneOffset", data::Value()}, {"ResponseRequired", data::Value()},
                     {"PreferedResponseMethod", data::Value()}, {"Details", data::Value()}},
                    "SELECT AssignedToId, Priority, CustomerId FROM qmHelpcalls WHERE Subject = 'Help'",
                    "NULL|3|NULL"},
        CommandCase{"AssociatingMatchesTheAddressPart", "Associate_Customer_Helpcalls",
                    {{"aCustomerId", 1}, {"aCustomerType", "qmOrganizations"},
                     {"aCustomerEmail", "Acme <bea@example.com>"}},
                    "SELECT CustomerId, CustomerType FROM qmHelpcalls", "2|qmContacts"},
        CommandCase{"ANewContactCustomer", "Insert_CustomerDetails",
                    {{"CustomerType", "qmContacts"}, {"CustomerName", "Cy"}, {"CustomerCompany", "CyCo"},
                     {"CustomerEmail", "cy@example.com"}, {"CustomerPhone", "1"}},
                    "SELECT IsCustomer, Organization, WorkPhone FROM qmContacts WHERE FileAs = 'cy'", "1|CyCo|1"},
        CommandCase{"ANewOrganisationCustomer", "Insert_CustomerDetails",
                    {{"CustomerType", "qmOrganizations"}, {"CustomerName", "Cy"}, {"CustomerCompany", "CyCo"},
                     {"CustomerEmail", "cy@example.com"}, {"CustomerPhone", "1"}},
                    "SELECT IsCustomer, GeneralEmail, RegisteredEmail FROM qmOrganizations "
                    "WHERE Description = 'CyCo'",
                    "1|cy@example.com|cy@example.com"},
        CommandCase{"AnObsoleteReminderIsDeleted", "DeleteObsoleteAlerts", {},
                    "SELECT ItemId FROM qmAlerts WHERE AlertType = 3", "2"}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return info.param.name; });

// Runs Lookup_CustomerDetails, which answers the found customer's id as identity and marks that
// customer with IsCustomer = 1.
class LookupCustomerTest : public testing::ServiceDatabaseTest {};

TEST_F(LookupCustomerTest, FindsAnOrganisationByAnyAddressAndMarksItACustomerWithThatAddress) {
  LoadFixture();
  // Clears every organisation's customer mark and registered address and gives it only a sales
  // address, so a match can rest on nothing else.
  Db().ExecuteBatch("UPDATE qmOrganizations SET IsCustomer = 0, SalesEmail = 'sales@acme.example', RegisteredEmail = ''");
  // The company "Other" matches nothing, and the address comes wrapped in a display name, so
  // finding Id 1 shows the lookup compares the address part with the sales address.
  const data::CommandResult found = Schema().RunCommand(
      Db(), "Lookup_CustomerDetails",
      {{"CustomerType", "qmOrganizations"}, {"CustomerName", data::Value()}, {"CustomerCompany", "Other"},
       {"CustomerEmail", "Sales <sales@acme.example>"}, {"CustomerPhone", data::Value()}});
  EXPECT_EQ(found.identity, data::Value(std::int64_t{1}));
  // The registered address takes the caller's text whole, display name included.
  EXPECT_EQ(Query("SELECT IsCustomer, RegisteredEmail FROM qmOrganizations WHERE Id = 1"),
            "1|Sales <sales@acme.example>");
}

TEST_F(LookupCustomerTest, PrefersTheContactWhoseNameMatches) {
  LoadFixture();
  // A second contact shares the address under another name, and no contact starts marked, so the
  // name decides which one is found.
  Db().ExecuteBatch(
      "INSERT INTO qmContacts (FileAs, Email) VALUES ('Other', 'bea@example.com');"
      "UPDATE qmContacts SET IsCustomer = 0");
  const data::CommandResult found = Schema().RunCommand(
      Db(), "Lookup_CustomerDetails",
      {{"CustomerType", "qmContacts"}, {"CustomerName", "Buyer, Bea"}, {"CustomerCompany", data::Value()},
       {"CustomerEmail", "bea@example.com"}, {"CustomerPhone", data::Value()}});
  // Id 2 is the fixture's contact, not the inserted "Other", and it is the only one marked.
  EXPECT_EQ(found.identity, data::Value(std::int64_t{2}));
  EXPECT_EQ(Query("SELECT Id FROM qmContacts WHERE IsCustomer = 1"), "2");
}

// Without a type the lookup looks among both kinds, organisations first, and marks only what it
// found.
TEST_F(LookupCustomerTest, WithoutATypeFindsTheOrganisationBeforeTheContact) {
  LoadFixture();
  // The new contact holds the address the first case looks up, so both it and the organisation
  // match there; every mark is cleared first.
  Db().ExecuteBatch(
      "INSERT INTO qmContacts (FileAs, Email) VALUES ('Desk, Dee', 'desk@acme.example');"
      "UPDATE qmContacts SET IsCustomer = 0; UPDATE qmOrganizations SET IsCustomer = 0");
  struct Case {
    const char* email;
    const char* found;  // Id|CustomerType
    // The customers marked afterwards, as "kind id" joined by ',', such as "org 1"; empty when
    // none.
    const char* customers;
  };
  for (const Case& c : {Case{"Dee <desk@acme.example>", "1|qmOrganizations", "org 1"},
                        Case{"bea@example.com", "2|qmContacts", "contact 2"},
                        Case{"nobody@example.com", "", ""}}) {
    SCOPED_TRACE(c.email);
    // Each case runs in its own transaction, rolled back at the end, so a mark it sets never
    // reaches the next case.
    Db().ExecuteBatch("BEGIN");
    const data::CommandResult found = Schema().RunCommand(
        Db(), "Lookup_CustomerDetails",
        {{"CustomerType", data::Value()}, {"CustomerName", "Dee"}, {"CustomerCompany", data::Value()},
         {"CustomerEmail", c.email}, {"CustomerPhone", data::Value()}});
    // Builds "Id|CustomerType" from the identity and the CustomerType output, such as
    // "1|qmOrganizations"; a null identity, as in the third case, gives "".
    const std::string text = found.identity.IsNull()
                                 ? ""
                                 : std::to_string(found.identity.AsInt64()) + "|" + found.out.Find("CustomerType")->AsString();
    EXPECT_EQ(text, c.found);
    // coalesce turns the null string_agg of no rows into '', matching a case that marks nobody.
    EXPECT_EQ(Query("SELECT coalesce(string_agg(Kind || ' ' || Id, ','), '') FROM ("
                    "SELECT 'contact' AS Kind, Id FROM qmContacts WHERE IsCustomer = 1 UNION ALL "
                    "SELECT 'org', Id FROM qmOrganizations WHERE IsCustomer = 1) x"),
              c.customers);
    Db().ExecuteBatch("ROLLBACK");
  }
}

TEST_F(LookupCustomerTest, AnswersNullWhenNoneMatches) {
  LoadFixture();
  const data::CommandResult found = Schema().RunCommand(
      Db(), "Lookup_CustomerDetails",
      {{"CustomerType", "qmContacts"}, {"CustomerName", "X"}, {"CustomerCompany", data::Value()},
       {"CustomerEmail", "nobody@example.com"}, {"CustomerPhone", data::Value()}});
  // No match is answered with a null identity, not with an error.
  EXPECT_TRUE(found.identity.IsNull());
}

}  // namespace
}  // namespace vex::service
