// The start page's counters per held module, and customers made and looked up from the
// help-call window.
#include <gtest/gtest.h>

#include <algorithm>

#include "server/service/helpdesk/tests/helpdesk_scene.h"
#include "server/service/tests/support/streams.h"

namespace vex::service::testing {
namespace {

using contract::TModuleCode;
using contract::TResultCode;

// Four calls are filed by status: 0, 1 and 3, with an unread message on the third. The expected
// OpenHelpcalls of 2 shows that status 1 alone is left out. The start-page counters are also
// checked against a clerk holding fewer modules and against a bad token.
TEST(StartPage, CountsWhatEachHeldModuleShows) {
  HelpDeskScene scene;
  const std::string admin = std::to_string(scene.AdminId());
  scene.AddCall("Open", 0);
  scene.AddCall("Closed", 1);
  scene.AddMessage(scene.AddCall("Waiting", 3), "Unread");
  // Two loose messages in two different folders with two different statuses, besides the one on
  // the waiting call; the expectation below says only one of all these counts as new.
  scene.Value("INSERT INTO qmMessages (FolderId, Status) VALUES (-1, 1), (-2, 0)");
  // Three tasks with past, open and future dates; together with the completed one inserted next,
  // they must give one overdue task and two active ones. The completed task counts as neither,
  // even though its due date has passed.
  scene.Value("INSERT INTO qmTasks (OwnerId, Description, StartDate, DueDate) VALUES "
              "(" + admin + ", 'Late', LOCALTIMESTAMP - interval '3 days', LOCALTIMESTAMP - interval '2 days'), "
              "(" + admin + ", 'Running', NULL, LOCALTIMESTAMP + interval '2 days'), "
              "(" + admin + ", 'Later', LOCALTIMESTAMP + interval '5 days', LOCALTIMESTAMP + interval '9 days')");
  scene.Value("INSERT INTO qmTasks (OwnerId, Description, DueDate, Completed) VALUES "
              "(" + admin + ", 'Done', LOCALTIMESTAMP - interval '2 days', 1)");
  // Only the appointment at the current time counts; the one a week ahead falls outside the start
  // page's count of 1.
  scene.Value("INSERT INTO qmAppointments (OwnerId, Description, StartDate, EndDate) VALUES "
              "(" + admin + ", 'Today', LOCALTIMESTAMP, LOCALTIMESTAMP), "
              "(" + admin + ", 'Next week', LOCALTIMESTAMP + interval '7 days', LOCALTIMESTAMP + interval '7 days')");
  const std::int32_t machine = scene.Number("INSERT INTO qmMachines (MachineName) VALUES ('PC-1') RETURNING Id");
  // An archived machine is not counted, so Machines stays 1 with PC-1 alone.
  scene.Value("INSERT INTO qmMachines (MachineName, IsArchived) VALUES ('PC-2', 1)");
  scene.Value("INSERT INTO qmAlerts (MachineId, ItemType, ItemDescription, AlertTimeInfo) VALUES (" +
              std::to_string(machine) + ", 'qmMachines', 'Disk', LOCALTIMESTAMP)");

  std::unique_ptr<contract::TVEXToday> today;
  ASSERT_EQ(scene.Service().GetVEXToday(scene.Token(), today), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(today->OverdueTasks, 1);
  EXPECT_EQ(today->ActiveTasks, 2);
  EXPECT_EQ(today->Appointments, 1);
  EXPECT_EQ(today->NewMessages, 1);
  EXPECT_EQ(today->OpenHelpcalls, 2);
  EXPECT_EQ(today->Machines, 1);
  EXPECT_EQ(today->Alerts, 1);

  // A user holding only the help-desk module still sees messages and calls, but every counter of a
  // module he lacks comes back 0 rather than the admin's figures.
  const auto clerk = scene.Served().AddUser("Clerk", {TModuleCode::modHelpDesk});
  // The pointer is reset before each call, so a failing call cannot pass by leaving the previous
  // answer in place.
  today.reset();
  ASSERT_EQ(scene.Service().GetVEXToday(clerk->AuthenticationCode, today), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(today->NewMessages, 1);
  EXPECT_EQ(today->OpenHelpcalls, 2);
  EXPECT_EQ(today->OverdueTasks + today->ActiveTasks + today->Appointments + today->Machines + today->Alerts, 0);
  today.reset();
  // A bad token fails authentication and leaves the output unset, which is what the null check
  // proves.
  EXPECT_EQ(scene.Service().GetVEXToday("no token", today), TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE);
  EXPECT_EQ(today, nullptr);
}

// The counters are the lists' own totals: the alerts the Alerts list shows (not one of an
// archived device, nor of the kind the list leaves out), the calls the help-call list shows first
// and the machines listed.
TEST(StartPage, TheCountersAreTheListsTotals) {
  HelpDeskScene scene;
  scene.AddCall("Open", 0);
  scene.AddCall("Closed", 1);
  // Value returns the id as text so it can be spliced into the SQL below, while Number above
  // returns an int.
  const std::string machine = scene.Value("INSERT INTO qmMachines (MachineName) VALUES ('PC-1') RETURNING Id");
  scene.Value("INSERT INTO qmMachines (MachineName, IsArchived) VALUES ('PC-2', 1)");
  const std::string device = scene.Value("INSERT INTO qmPNPDevices (MachineId, DeviceType, Description) VALUES (" +
                                         machine + ", 'Disk', 'Disk 0') RETURNING Id");
  const std::string removed = scene.Value("INSERT INTO qmPNPDevices (MachineId, DeviceType, Description, IsArchived) "
                                          "VALUES (" + machine + ", 'Disk', 'Disk 1', 1) RETURNING Id");
  // Four alerts: one on the machine, one on a live device, one on an archived device, and one of
  // type 3. The list shows 2, because the archived device's alert and the type-3 alert are left
  // out.
  scene.Value("INSERT INTO qmAlerts (MachineId, ItemId, ItemType, ItemDescription, AlertType, AlertTimeInfo) VALUES (" +
              machine + ", " + machine + ", 'qmMachines', 'Memory', 0, LOCALTIMESTAMP), (" + machine + ", " + device +
              ", 'qmPNPDevices', 'Disk 0', 1, LOCALTIMESTAMP), (" + machine + ", " + removed +
              ", 'qmPNPDevices', 'Disk 1', 2, LOCALTIMESTAMP), (" + machine + ", " + machine +
              ", 'qmMachines', 'Audited', 3, LOCALTIMESTAMP)");

  // The outputs start at -1, so a call that never writes its total fails the comparisons below
  // instead of matching a zero.
  std::int32_t alerts = -1, machines = -1, calls = -1;
  TResultCode code{};
  scene.Service().GetAlertsSummary(scene.Token(), 1, 50, "", nullptr, alerts, code);
  scene.Service().GetMachineSummary(scene.Token(), 1, 50, "", nullptr, machines, code);
  scene.Service().GetHelpCallsSummary(scene.Token(), 1, 50, "", contract::TOwnerFilter::oftAll,
                                      contract::TActivityFilter::aftActive, nullptr, calls, code);
  // The same code variable is reused for all three calls, so this only checks the last call's
  // result.
  ASSERT_EQ(code, TResultCode::VEX_RESULT_OK);
  std::unique_ptr<contract::TVEXToday> today;
  ASSERT_EQ(scene.Service().GetVEXToday(scene.Token(), today), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(alerts, 2);
  EXPECT_EQ(today->Alerts, alerts);
  EXPECT_EQ(today->Machines, machines);
  EXPECT_EQ(today->OpenHelpcalls, calls);
}

// The pages and the counters give the totals the database keeps, without counting the table: a
// write whose move of the kept counts is taken back is not seen, and one that moved them is.
TEST(StartPage, ThePagesAndTheCountersGiveTheKeptTotals) {
  HelpDeskScene scene;
  scene.AddMessage(scene.AddCall("Open", 0), "Unread");
  scene.Value("INSERT INTO qmMachines (MachineName) VALUES ('PC-1')");
  // Each field starts at -1; the defaulted == compares all six, so one assertion covers every page
  // and every counter together.
  struct Totals {
    std::int32_t calls = -1, messages = -1, machines = -1;
    std::int32_t open = -1, unread = -1, listed = -1;
    bool operator==(const Totals&) const = default;
  };
  const auto totals = [&] {
    Totals t;
    TResultCode code{};
    scene.Service().GetHelpCallsSummary(scene.Token(), 1, 50, "", contract::TOwnerFilter::oftAll,
                                        contract::TActivityFilter::aftActive, nullptr, t.calls, code);
    scene.Service().GetFolderMessagesDA(scene.Token(), -1, 1, 50, "", nullptr, t.messages, code);
    scene.Service().GetMachineSummary(scene.Token(), 1, 50, "", nullptr, t.machines, code);
    EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
    std::unique_ptr<contract::TVEXToday> today;
    EXPECT_EQ(scene.Service().GetVEXToday(scene.Token(), today), TResultCode::VEX_RESULT_OK);
    t.open = today->OpenHelpcalls;
    t.unread = today->NewMessages;
    t.listed = today->Machines;
    return t;
  };
  const Totals before = totals();
  // One call, one unread message in folder -1 and one machine, each seen both on its list page and
  // on the start page.
  ASSERT_EQ(before, (Totals{1, 1, 1, 1, 1, 1}));
  // The insert and the decrement of one matching qmKeptCounts row run in a single statement, so
  // the kept total stays where it was while the table gains a row. Picking the row by ctid with
  // LIMIT 1 touches exactly one row even if several match. If a page counted the table itself, it
  // would now show one more.
  const auto write_unseen = [&](const std::string& insert, const std::string& kept_pair) {
    scene.Value("WITH unseen AS (" + insert + " RETURNING Id) UPDATE qmKeptCounts SET Rows = Rows - 1 WHERE ctid = "
                "(SELECT ctid FROM qmKeptCounts WHERE " + kept_pair + " LIMIT 1)");
  };
  // The kept row for open calls, chosen by the table name and the key pair the call rows are
  // counted under.
  write_unseen("INSERT INTO qmHelpcalls (Subject) VALUES ('Unseen')",
               "TableName = 'qmhelpcalls' AND Key1 IS NULL AND Key2 = 0");
  write_unseen("INSERT INTO qmMessages (FolderId, Status) VALUES (-1, 0)",
               "TableName = 'qmmessages' AND Key1 = -1 AND Key2 = 0");
  write_unseen("INSERT INTO qmMachines (MachineName) VALUES ('PC-2')", "TableName = 'qmmachines'");
  // Three rows really exist, yet every figure still matches before, so the answers come from the
  // kept counts.
  EXPECT_EQ(totals(), before);
  // Ordinary writes through the scene move the kept counts, so each of the six figures rises from
  // 1 to 2.
  scene.AddMessage(scene.AddCall("Seen", 0), "Seen");
  scene.Value("INSERT INTO qmMachines (MachineName) VALUES ('PC-3')");
  EXPECT_EQ(totals(), (Totals{2, 2, 2, 2, 2, 2}));
}

// The Alerts total, on its page and on the start page, is kept through a write of a machine's
// other columns (what every audit does) without counting the list: an alert whose filed move is
// taken back stays unseen. A write that may list alerts anew (a machine, device or installation
// archived, restored or deleted) has it counted again, exact.
TEST(StartPage, TheAlertsTotalIsKeptThroughAnAuditAndExactWhenItsItemsComeAndGo) {
  HelpDeskScene scene;
  const std::string machine = scene.Value("INSERT INTO qmMachines (MachineName) VALUES ('PC-1') RETURNING Id");
  const std::string other = scene.Value("INSERT INTO qmMachines (MachineName) VALUES ('PC-2') RETURNING Id");
  const std::string device = scene.Value("INSERT INTO qmPNPDevices (MachineId, DeviceType, Description) VALUES (" +
                                         machine + ", 'Net', 'eth0') RETURNING Id");
  const std::string product =
      scene.Value("INSERT INTO qmSoftware (Product, Version) VALUES ('Editor', '1') RETURNING Id");
  const std::string install =
      scene.Value("INSERT INTO qmMachinesSoftware (MachineId, SoftwareId, Description) VALUES (" + machine + ", " +
                  product + ", 'Editor') RETURNING Id");
  // Builds an INSERT with one values tuple; further tuples can be appended to it, as the next
  // statement does.
  const auto alert = [&](const std::string& on, const std::string& item, const std::string& type) {
    return "INSERT INTO qmAlerts (MachineId, ItemId, ItemType, ItemDescription, AlertTimeInfo) VALUES (" + on + ", " +
           item + ", '" + type + "', 'Changed', LOCALTIMESTAMP)";
  };
  // Four alerts: one on PC-1 itself, one on its device, one on its installation, and one on PC-2,
  // giving the starting total of 4.
  scene.Value(alert(machine, machine, "qmMachines") + ", (" + machine + ", " + device +
              ", 'qmPNPDevices', 'eth0', "
              "LOCALTIMESTAMP), (" +
              machine + ", " + install + ", 'qmMachinesSoftwareEx', 'Editor', LOCALTIMESTAMP), (" + other + ", " +
              other + ", 'qmMachines', 'PC-2', LOCALTIMESTAMP)");
  const auto total = [&] {
    std::int32_t listed = -1;
    TResultCode code{};
    scene.Service().GetAlertsSummary(scene.Token(), 1, 50, "", nullptr, listed, code);
    std::unique_ptr<contract::TVEXToday> today;
    EXPECT_EQ(scene.Service().GetVEXToday(scene.Token(), today), TResultCode::VEX_RESULT_OK);
    EXPECT_EQ(today->Alerts, listed) << "the start page";
    return listed;
  };
  // Counts the summary rows directly, leaving out type 3 as the list does; this is the exact
  // figure the kept total is compared with.
  const auto counted = [&] { return scene.Number("SELECT count(*) FROM qmAlertSummary WHERE AlertType <> 3"); };
  ASSERT_EQ(total(), 4);

  // In one block, a fifth alert is filed and the newest qmKeptMoves row for the alert list is
  // lowered by one, taking back the move that insert recorded. The kept total stays 4 while the
  // true count becomes 5.
  scene.Value(
      "DO $$ BEGIN " + alert(machine, machine, "qmMachines") +
      "; UPDATE qmKeptMoves SET Moved = Moved - 1 "
      "WHERE ctid = (SELECT ctid FROM qmKeptMoves WHERE ListName = 'qmalertsummary' ORDER BY Epoch DESC LIMIT 1); "
      "END $$");
  // Only columns an audit writes are touched here; the kept total must survive this write rather
  // than be recounted.
  scene.Value(
      "UPDATE qmMachines SET LastAudited = LOCALTIMESTAMP, UserName = 'audited', TotalPhysicalMemory = 1 "
      "WHERE Id = " +
      machine);
  EXPECT_EQ(total(), 4) << "after an audit's write";
  EXPECT_EQ(counted(), 5);

  // Each archive, restore or delete may change which alerts the list shows, so after each one the
  // total must be recounted to the exact figure. That includes the alert whose move was taken
  // back.
  for (const std::string& write :
       {"UPDATE qmMachines SET IsArchived = 1 WHERE Id = " + machine,
        "UPDATE qmMachines SET IsArchived = 0 WHERE Id = " + machine,
        "UPDATE qmPNPDevices SET IsArchived = 1 WHERE Id = " + device,
        "UPDATE qmPNPDevices SET IsArchived = 0 WHERE Id = " + device,
        "UPDATE qmMachinesSoftware SET IsArchived = 1 WHERE Id = " + install,
        "UPDATE qmMachinesSoftware SET IsArchived = 0 WHERE Id = " + install,
        "DELETE FROM qmMachinesSoftware WHERE Id = " + install, "DELETE FROM qmPNPDevices WHERE Id = " + device,
        "DELETE FROM qmMachines WHERE Id = " + other}) {
    scene.Value(write);
    EXPECT_EQ(total(), counted()) << write;
  }
  // What is left are the two alerts on PC-1 itself. The installation, device and PC-2 are deleted,
  // and their alerts no longer count.
  EXPECT_EQ(counted(), 2);
}

// A bulk load that disables a table's triggers and enables them again leaves the counting ones
// firing only for ordinary writes: the server counts the lists anew, sets the triggers back and
// says so in EventLog.txt, and keeps the totals again.
TEST(StartPage, TheKeptTotalsHoldAgainAfterABulkLoadDisabledAndEnabledTheTriggers) {
  HelpDeskScene scene;
  scene.AddCall("Open", 0);
  const auto totals = [&] {
    std::int32_t listed = -1;
    TResultCode code{};
    scene.Service().GetHelpCallsSummary(scene.Token(), 1, 50, "", contract::TOwnerFilter::oftAll,
                                        contract::TActivityFilter::aftActive, nullptr, listed, code);
    std::unique_ptr<contract::TVEXToday> today;
    EXPECT_EQ(scene.Service().GetVEXToday(scene.Token(), today), TResultCode::VEX_RESULT_OK);
    return std::make_pair(listed, today->OpenHelpcalls);
  };
  ASSERT_EQ(totals(), std::make_pair(1, 1));
  // Disabling all triggers lets the two inserts pass without moving the kept counts, as a bulk
  // load would.
  scene.Value("ALTER TABLE qmHelpcalls DISABLE TRIGGER ALL");
  scene.Value("INSERT INTO qmHelpcalls (Subject, Status) VALUES ('Loaded', 0), ('Loaded too', 2)");
  // ENABLE TRIGGER sets PostgreSQL triggers to fire only outside the replica role. The server is
  // expected to notice this, recount to 3 (status 2 counts as open here), and restore its
  // triggers.
  scene.Value("ALTER TABLE qmHelpcalls ENABLE TRIGGER ALL");
  EXPECT_EQ(totals(), std::make_pair(3, 3));

  // The same unseen write as before: if the kept counts are in use again, it stays invisible and
  // the totals stay 3.
  scene.Value(
      "WITH unseen AS (INSERT INTO qmHelpcalls (Subject) VALUES ('Unseen') RETURNING Id) "
      "UPDATE qmKeptCounts SET Rows = Rows - 1 WHERE ctid = (SELECT ctid FROM qmKeptCounts "
      "WHERE TableName = 'qmhelpcalls' AND Key1 IS NULL AND Key2 = 0 LIMIT 1)");
  EXPECT_EQ(totals(), std::make_pair(3, 3)) << "the kept totals, not counted";
  // PostgreSQL's tgenabled value 'A' means the trigger fires always. A single aggregated 'A'
  // proves every counting trigger and generation trigger on the table was set back to ALWAYS.
  EXPECT_EQ(scene.Value("SELECT string_agg(DISTINCT t.tgenabled::text, '') FROM pg_trigger t "
                        "JOIN pg_proc p ON p.oid = t.tgfoid WHERE t.tgrelid = 'qmhelpcalls'::regclass "
                        "AND (p.proname LIKE 'qmkeptcounts%' OR p.proname = 'qmtablegenerations_bump')"),
            "A");
  const std::string log = scene.Served().Host().Folder().ReadFile("EventLog.txt");
  EXPECT_NE(log.find("The trigger qmkeptcounts_insert of qmhelpcalls fired only for writes outside the replica role"),
            std::string::npos)
      << log;
}

// Dora writes two calls, one with a display name and one with a bare address; both are matched to
// her by mailbox, while Eve's call is not.
TEST(Customers, AQuickCustomerTakesOverItsCallsAndShowsItsActivity) {
  HelpDeskScene scene;
  const std::int32_t first = scene.AddCall("Modem", 0, 0, "Dora <dora@example.org>");
  const std::int32_t second = scene.AddCall("Router", 1, 0, "dora@example.org");
  scene.AddCall("Other", 0, 0, "eve@example.org");
  contract::TCustomer customer;
  customer.CustomerType = "qmOrganizations";
  customer.CustomerCompany = "Dora's Shop";
  customer.CustomerEmail = "dora@example.org";
  TResultCode code{};
  const std::int32_t id = scene.Service().QuickCreateCustomer(scene.Token(), &customer, code);
  ASSERT_EQ(code, TResultCode::VEX_RESULT_OK);
  // Both of Dora's calls now point at the new organisation, whatever their status or address form.
  EXPECT_EQ(scene.Value("SELECT count(*) FROM qmHelpcalls WHERE CustomerType = 'qmOrganizations' AND CustomerId = " +
                        std::to_string(id)),
            "2");
  // Asked again, the same customer is found rather than made twice.
  EXPECT_EQ(scene.Service().QuickCreateCustomer(scene.Token(), &customer, code), id);

  const data::DataStream details = Decoded(scene.Service().GetCustomerDetails(scene.Token(), id, "qmOrganizations", code));
  // The name comes back quoted in the dataset, so the expected value carries the quotes.
  EXPECT_EQ(Column(*details.FindDataset("CustomerDetails"), "CustomerName"), std::vector<std::string>{"\"Dora's Shop\""});
  const data::DataStream activity = Decoded(scene.Service().GetCustomerActivity(scene.Token(), id, "qmOrganizations", code));
  // The list has no order of its own: compare the calls as a set.
  std::vector<std::string> calls = Column(*activity.FindDataset("CustomerActivity"), "Id");
  std::sort(calls.begin(), calls.end());
  EXPECT_EQ(calls, (std::vector<std::string>{std::to_string(first), std::to_string(second)}));
  // Dora's new organisation has calls but no references, so that dataset is empty.
  EXPECT_TRUE(activity.FindDataset("CustomerReferences")->rows.empty());

  // An unknown customer type is rejected with an exception rather than a result code.
  customer.CustomerType = "qmSomething";
  customer.CustomerEmail = "new@example.org";
  EXPECT_ANY_THROW(scene.Service().QuickCreateCustomer(scene.Token(), &customer, code));
  // A new customer without its name (an individual's, or an organisation's) is none.
  for (const char* kind : {"qmContacts", "qmOrganizations"}) {
    contract::TCustomer nameless;
    nameless.CustomerType = kind;
    // A name of only a blank is treated as no name for both kinds of customer.
    nameless.CustomerName = " ";
    nameless.CustomerEmail = "nameless@example.org";
    EXPECT_ANY_THROW(scene.Service().QuickCreateCustomer(scene.Token(), &nameless, code)) << kind;
  }
  // Neither failed call may have left a contact or organisation behind under the nameless address.
  EXPECT_EQ(scene.Value("SELECT (SELECT count(*) FROM qmContacts WHERE Email = 'nameless@example.org') + "
                        "(SELECT count(*) FROM qmOrganizations WHERE GeneralEmail = 'nameless@example.org')"),
            "0");
  // A user without the help-desk module gets 0 and ACCESS_DENIED instead of a customer.
  const auto clerk = scene.Served().AddUser("Clerk", {TModuleCode::modCalendar});
  EXPECT_EQ(scene.Service().QuickCreateCustomer(clerk->AuthenticationCode, &customer, code), 0);
  EXPECT_EQ(code, TResultCode::VEX_RESULT_ACCESS_DENIED);
}

// A customer a user makes, by QuickCreateCustomer or as a row of the customers' list, is his: he
// opens it, as he opens the contacts he makes in their window; a contact carries the first and
// last names of the name he gave.
TEST(Customers, ANewCustomerIsItsMakersAndAContactCarriesItsNames) {
  HelpDeskScene scene;
  const auto clerk = scene.Served().AddUser("Clerk", {TModuleCode::modHelpDesk, TModuleCode::modCalendar});
  const std::string& token = clerk->AuthenticationCode;
  TResultCode code{};
  contract::TCustomer customer;
  customer.CustomerType = "qmContacts";
  customer.CustomerName = "Zoë O'Brien";
  customer.CustomerEmail = "zoe@example.org";
  const std::int32_t quick = scene.Service().QuickCreateCustomer(token, &customer, code);
  ASSERT_EQ(code, TResultCode::VEX_RESULT_OK);
  // The list row uses Id -1 for a new row, and its name is written as "last, first".
  data::Delta listed = scene.EmptyDelta("CustomerDetails");
  AddInsert(listed, {{"Id", -1}, {"CustomerType", "qmContacts"}, {"CustomerName", "O'Brien, Seán"},
                     {"CustomerEmail", "sean@example.org"}});
  scene.Service().UpdateData(token, Encoded({listed}).get(), code);
  ASSERT_EQ(code, TResultCode::VEX_RESULT_OK);
  const std::int32_t inserted = scene.Number("SELECT Id FROM qmContacts WHERE Email = 'sean@example.org'");
  const std::string maker = std::to_string(clerk->Id);
  // Each contact must carry the clerk as owner and the split names: "Zoë O'Brien" gives
  // Zoë|O'Brien, and "O'Brien, Seán" gives Seán|O'Brien.
  for (const auto& [id, names] : {std::pair{quick, "Zoë|O'Brien"}, std::pair{inserted, "Seán|O'Brien"}}) {
    EXPECT_EQ(scene.Value("SELECT OwnerId || '|' || FirstName || '|' || LastName FROM qmContacts WHERE Id = " +
                          std::to_string(id)),
              maker + "|" + names);
    // Opening each contact with the clerk's own token succeeds, showing that the customer he made
    // is his to open.
    scene.Service().GetContactDA(token, id, code);
    EXPECT_EQ(code, TResultCode::VEX_RESULT_OK) << names;
  }
}

// An empty address is nobody's: it finds no contact or organisation with an empty address field
// and takes over no call without one.
TEST(Customers, AnEmptyAddressFindsNoCustomerAndTakesOverNoCall) {
  HelpDeskScene scene;
  // An organisation whose sales address is empty and whose general address is a single blank, plus
  // a contact with an empty address: none of them may be matched by an empty address.
  const std::string shop = scene.Value(
      "INSERT INTO qmOrganizations (Description, SalesEmail, GeneralEmail) VALUES ('Shop', '', ' ') RETURNING Id");
  scene.Value("INSERT INTO qmContacts (FileAs, Email) VALUES ('Nobody', '') RETURNING Id");
  // Three calls with no address at all, which the new customer below must not take over.
  for (const char* subject : {"Walk-in", "Phone call", "Fax"}) scene.AddCall(subject, 0, 0, "");
  contract::TSupportRequestNew request;
  request.CustomerName = "Anonymous";
  request.Subject = "No address given";
  std::int32_t call = 0;
  ASSERT_EQ(scene.Service().NewSupportRequest(&request, call), TResultCode::VEX_RESULT_OK);
  // A portal request without an address is linked to no customer, not to the contact or
  // organisation with an empty field.
  EXPECT_EQ(scene.Value("SELECT coalesce(CustomerId::text, 'none') FROM qmHelpcalls WHERE Id = " + std::to_string(call)),
            "none");

  contract::TCustomer customer;
  customer.CustomerType = "qmContacts";
  customer.CustomerName = "Walk-in customer";
  TResultCode code{};
  // A contact made without an address is still created under its name.
  const std::int32_t id = scene.Service().QuickCreateCustomer(scene.Token(), &customer, code);
  ASSERT_EQ(code, TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(scene.Value("SELECT FileAs FROM qmContacts WHERE Id = " + std::to_string(id)), "Walk-in customer");
  // No call has a customer afterwards, so the empty address took over none of the three.
  EXPECT_EQ(scene.Value("SELECT count(*) FROM qmHelpcalls WHERE CustomerId IS NOT NULL"), "0");
  // The organisation with blank addresses was not found as the customer, so it was never marked as
  // one.
  EXPECT_EQ(scene.Value("SELECT IsCustomer FROM qmOrganizations WHERE Id = " + shop), "0");
}

}  // namespace
}  // namespace vex::service::testing
