// Reports through the real stack: templates stored in the catalog, generated to PDF and HTML
// with the caller's criteria, mailed to the caller over a real SMTP server on loopback, their
// script functions, folder rights, installation and folder deletion.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/mail/tests/received_mail.h"
#include "platform/report/query_builder.h"
#include "platform/report/template_model.h"
#include "platform/report/tests/render_support.h"
#include "platform/mail/tests/smtp_sink.h"
#include "server/schema/tests/test_database.h"
#include "server/service/reports/worker/report_data_source.h"
#include "server/service/tests/support/service_conversation.h"
#include "server/service/tests/support/stored_reports.h"
#include "server/service/tests/support/streams.h"
#include "server/service/tests/support/test_cluster.h"
#include "vex/data/result_reader.h"
#include "vex/data/stream.h"

namespace vex::service::testing {
namespace {

using contract::TModuleCode;
using contract::TOutputStyle;
using contract::TResultCode;

// Machines of the years 2023 and 2024 from three makers; the template keeps the 2024 machines
// from Dell and HP with at least 1024 MB.
constexpr char kMachines[] = R"j({
  "format": "vex-report", "version": 1, "name": "Machines",
  "dataViews": [{"name": "m", "table": "qmMachines",
    "fields": ["MachineName", "Make", "TotalPhysicalMemory", "DomainRole", "LastAudited"],
    "orderBy": [{"field": "MachineName"}],
    "criteria": [
      {"field": "Make", "dataType": 10, "operator": 10, "value": "Dell,HP"},
      {"field": "LastAudited", "dataType": 1, "operator": 8, "value": "2024-01-01,2024-06-30"},
      {"field": "TotalPhysicalMemory", "dataType": 17, "operator": 5, "value": "1024", "mandatory": true},
      {"field": "MachineName", "dataType": 10, "operator": 13, "autoSearch": false}]}],
  "section": {"dataView": "m",
    "detail": {"height": 6, "components": [
      {"type": "field", "source": "MachineName", "width": 50, "height": 5},
      {"type": "expression", "source": "DomainRoleString(row.DomainRole)", "x": 52, "width": 40, "height": 5},
      {"type": "expression", "source": "IntToBytes(row.TotalPhysicalMemory * 1000000)", "x": 94, "width": 30, "height": 5}]}}
})j";

// Fixture for tests that each run against a served instance holding the five machines of SetUp and
// one root folder 'Inventory', which Store installs into. Its helpers go through the service
// contract as a client would, while Sql reaches the catalog directly to prepare or check rows.
class Reports : public ::testing::Test {
 protected:
  void SetUp() override {
    // Five machines chosen against kMachines: only '<script>' and 'web1' meet all its criteria.
    // 'old' is out by its year, 'tiny' by its memory and 'ibm' by its make, and the name
    // '<script>' also checks that data is escaped in HTML.
    Sql("INSERT INTO qmMachines (MachineName, Make, TotalPhysicalMemory, DomainRole, LastAudited) VALUES "
        "('<script>', 'Dell', 2048, 5, '2024-03-01'), ('web1', 'HP', 4096, 1, '2024-05-01'), "
        "('old', 'Dell', 4096, 0, '2023-05-01'), ('tiny', 'HP', 512, 0, '2024-02-01'), "
        "('ibm', 'IBM', 8192, 0, '2024-02-01')");
    // parent_id 0 puts the folder at the root; its Id is kept for the tests that install, list or
    // delete in it.
    folder_ = Insert("INSERT INTO rb_folder (folder_name, parent_id) VALUES ('Inventory', 0)");
  }

  // Runs one statement on the catalog and answers its first value as text, which is why counts and
  // aggregates are compared as strings such as "5".
  std::string Sql(const std::string& sql) { return QueryValue(served_.Catalog(), sql); }
  // Appends RETURNING Id, so the statement given must be a single INSERT with no RETURNING of its
  // own; stoi throws if the answer is not a number.
  std::int32_t Insert(const std::string& sql) { return std::stoi(Sql(sql + " RETURNING Id")); }

  // Installs with the administrator's token into folder_ and answers the newest rb_item Id. That
  // Id is the stored report only while nothing else inserts into rb_item between the two calls.
  std::int32_t Store(const std::string& name, const std::string& json) {
    EXPECT_EQ(service_.InstallReport(served_.AdminToken(), Bytes(json).get(), name, folder_), TResultCode::VEX_RESULT_OK);
    return std::stoi(Sql("SELECT max(Id) FROM rb_item"));
  }

  // Copies the text byte for byte into a new binary, the form in which templates travel over the
  // contract.
  static std::unique_ptr<rpc::Binary> Bytes(const std::string& text) {
    auto binary = std::make_unique<rpc::Binary>();
    binary->data.assign(text.begin(), text.end());
    return binary;
  }

  // Answers the generated document as text, or an empty string when the service gives back no
  // binary, as for a mailed report or a failed call. The result code is checked with EXPECT, so a
  // mismatch is recorded and the text is still returned; exceptions from the service are not
  // caught here.
  std::string Generate(const std::string& token, std::int32_t id, TOutputStyle style,
                       const contract::TCriteriaValues* criteria = nullptr, TResultCode expected = TResultCode::VEX_RESULT_OK) {
    std::unique_ptr<rpc::Binary> out;
    EXPECT_EQ(service_.GenerateReport(token, id, criteria, style, out), expected);
    return out ? std::string(out->data.begin(), out->data.end()) : std::string();
  }

  // Declared before service_ because members are initialised in declaration order and service_
  // binds to the service that served_ holds.
  ServedService served_;
  contract::IVexService& service_ = served_.Service();
  std::int32_t folder_ = 0;
};

// The expected values follow the rows of SetUp. For example, web1's 4096 MB times 1000000 is
// 4096000000 bytes, which IntToBytes prints as "4.096 GB".
TEST_F(Reports, GeneratesHtmlAndPdfWithTheCallersCriteriaAndEscapedData) {
  const std::int32_t id = Store("Machines", kMachines);

  std::string html = Generate(served_.AdminToken(), id, TOutputStyle::rosHTML);
  // No raw tag may survive: the machine named '<script>' must appear only as entity-escaped text
  // between tags.
  EXPECT_EQ(html.find("<script>"), std::string::npos);
  EXPECT_NE(html.find(">&lt;script&gt;<"), std::string::npos);
  EXPECT_NE(html.find(">Domain Controller<"), std::string::npos);
  EXPECT_NE(html.find(">4.096 GB<"), std::string::npos);
  // Each of the three rows that fails a criterion must be missing from the output.
  for (const char* absent : {">old<", ">tiny<", ">ibm<"}) EXPECT_EQ(html.find(absent), std::string::npos) << absent;

  std::unique_ptr<contract::TCriteriaValues> criteria;
  // The fetched criteria keep template order with their stored values and operators, so index 1 is
  // the LastAudited criterion and index 2 the memory one.
  ASSERT_EQ(service_.GetReportCriteria(served_.AdminToken(), id, criteria), TResultCode::VEX_RESULT_OK);
  ASSERT_EQ(criteria->Count(), 3);  // the name criterion is not auto-search
  EXPECT_EQ(criteria->GetItem(1)->Value, "2024-01-01,2024-06-30");
  EXPECT_EQ(criteria->GetItem(1)->Operator, 8);
  EXPECT_EQ(criteria->GetItem(2)->FieldName, "TotalPhysicalMemory");
  EXPECT_TRUE(criteria->GetItem(2)->Mandatory);

  // Two values for three criteria: the third keeps the template's; both dates of the between hold.
  contract::TCriteriaValues two;
  // Takes the fetched make and date criteria into a list of two; the memory criterion is left out
  // and so keeps its template value of 1024.
  two.AddItem(criteria->SetItem(0, nullptr));
  two.AddItem(criteria->SetItem(1, nullptr));
  two.GetItem(0)->Value = "HP";
  two.GetItem(1)->Value = "2024-04-01,2024-12-31";
  // With HP and a date from April on, only web1 remains: '<script>' is a Dell, and 'tiny', though
  // an HP, was audited in February and has 512 MB.
  html = Generate(served_.AdminToken(), id, TOutputStyle::rosHTML, &two);
  EXPECT_NE(html.find(">web1<"), std::string::npos);
  for (const char* absent : {"&lt;script&gt;", ">tiny<", ">old<"}) EXPECT_EQ(html.find(absent), std::string::npos) << absent;

  two.GetItem(0)->ShowAll = true;
  two.GetItem(1)->Value = "2024-01-01";  // a between needs both ends
  // A malformed criterion makes generation throw rather than answer an error code.
  EXPECT_THROW(Generate(served_.AdminToken(), id, TOutputStyle::rosHTML, &two), std::exception);

  // The PDF is checked by its header and for an embedded font stream.
  std::string pdf = Generate(served_.AdminToken(), id, TOutputStyle::rosPDF);
  EXPECT_TRUE(pdf.starts_with("%PDF-"));
  EXPECT_NE(pdf.find("/FontFile"), std::string::npos);

  // An unknown report Id is answered with an error code, not an exception, and Generate then
  // returns an empty string.
  Generate(served_.AdminToken(), 99999, TOutputStyle::rosPDF, nullptr, TResultCode::VEX_RESULT_ERROR);

  TResultCode code{};
  // GetReport answers an encoded data stream whose ReportItem dataset holds the one stored row.
  // With a bad token the dataset is still present but empty, which the dereference below relies
  // on.
  data::DataStream stored = Decoded(service_.GetReport(served_.AdminToken(), id, code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(stored.FindDataset("ReportItem")->rows.size(), 1u);
  stored = Decoded(service_.GetReport("bad token", id, code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE);
  EXPECT_TRUE(stored.FindDataset("ReportItem")->rows.empty());
}

// Every script function is called inside one Lua expression whose results are joined with '|', so
// one search checks them in order. An empty result shows as nothing between two bars, as for
// SpeakGerman, MessageStatusString(7), ComponentAlertLevelString(1) and
// DeviceTypeString('qmdisks'), whose lower-case table name finds nothing while 'qmDisks' does.
TEST_F(Reports, ScriptFunctionsAnswerForTheCallerAndNeverTheToken) {
  Sql("INSERT INTO qmGroups (GroupName) VALUES ('Desk')");
  const std::string admin = std::to_string(served_.Admin().Id);
  // A private project owned by the administrator; its Id is what GetUserItems must answer for the
  // caller.
  const std::string project = std::to_string(Insert("INSERT INTO qmProjects (OwnerId, IsPublic, ProjectName) VALUES (" + admin + ", 0, 'p')"));
  // Worked values: DaysBetween of the 3rd and 1st of January answers 2, and HoursBetween from
  // midnight to 06:00 the next day answers 30. 45001 against 45000 plus 50/86400000 of a day (50
  // ms) is one day less 50 ms, so TimeBetween answers 0 days, 23 hours, 59 minutes and DaysBetween
  // 0. The strings are single-quoted because the whole expression sits inside a JSON string.
  const std::string calls =
      "table.concat({CurrentUserId(Report), GetUserItems(Report, 'qmProjects'), GetUserProperty(Report, 'UserName'), "
      "ModuleCodeToStr(3), SpeakFrench(Report, 'Weekly'), SpeakGerman(Report, 'Weekly'), "
      "DaysBetween('2024-01-03 00:00:00', '2024-01-01 00:00:00'), HoursBetween('2024-01-01 00:00:00', '2024-01-02 06:00:00'), "
      "MinutesBetween('2024-01-01 00:00:00', '2024-01-01 01:30:00'), "
      "table.concat({TimeBetween('2024-01-03 00:00:00', '2024-01-01 00:00:00')}, ','), "
      "table.concat({TimeBetween(45001, 45000 + 50 / 86400000)}, ','), DaysBetween(45001, 45000 + 50 / 86400000), "
      "AccessLevelString(1), TaskPriorityString(42), MessagePriorityString(0), MessageStatusString(7), "
      "ArchitectureString(6), ComponentAlertLevelString(1), DeviceTypeString('qmdisks'), DeviceTypeString('qmDisks'), "
      "MachineAlertLevelString(1), ProcessorTypeString(3), AlertStatusString(2), AlertTypeString(0, 'qmMachines'), "
      "NetworkTypeString(1), DomainRoleString(3), LicenseTypeString(3), AssetTypeString(2), PaymentTypeString(4), "
      "IntToClockSpeed(2400), IntToBytes(150000000000)}, '|')";
  // Splices the expression into a title band of a template that has no data view.
  const std::string json = std::string(R"j({"format":"vex-report","version":1,"name":"F","section":{"title":{"height":10,"components":[)j") +
                           R"j({"type":"expression","width":200,"height":8,"source":")j" + calls + R"j("}]}}})j";
  std::string html = Generate(served_.AdminToken(), Store("Functions", json), TOutputStyle::rosHTML);
  // AlertTypeString's answer is not checked. The first search ends at the bar after "Not Audited"
  // and the second begins at the bar before "Subnet", so whatever text lies between them is never
  // read.
  const std::string expected = admin + "|" + project + "|Admin|Report Loom|Hebdomadaire||2|30|90|2,0,0|0,23,59|0|Read Only|Normal|"
                               "Highest||ia64|||Hard Disk|Alert|Central Processor|Not Audited|";
  EXPECT_NE(html.find(expected), std::string::npos) << html;
  EXPECT_NE(html.find("|Subnet|Server|Freeware|License and Media|Six Monthly|2.4 GHz|150 GB<"), std::string::npos) << html;

  const std::string token_script = R"j({"format":"vex-report","version":1,"name":"T","section":{"title":{"height":5,"components":[)j"
                                   R"j({"type":"expression","width":50,"height":5,"source":"GetUserProperty(Report, 'AuthenticationCode')"}]}}})j";
  // A script may not read the caller's token, so asking for AuthenticationCode fails the
  // generation.
  EXPECT_THROW(Generate(served_.AdminToken(), Store("Token", token_script), TOutputStyle::rosHTML), std::exception);
  const std::string escape = R"j({"format":"vex-report","version":1,"name":"E","section":{"title":{"height":5,"components":[)j"
                             R"j({"type":"expression","width":50,"height":5,"source":"GetUserItems(Report, 'qmProjects; DROP TABLE qmMachines')"}]}}})j";
  // A table name carrying a second statement is refused, and the count of five machines afterwards
  // shows that nothing of it ran.
  EXPECT_THROW(Generate(served_.AdminToken(), Store("Escape", escape), TOutputStyle::rosHTML), std::exception);
  EXPECT_EQ(Sql("SELECT count(*) FROM qmMachines"), "5");
}

// A clerk with only the calendar module is first denied the report, its criteria and the listing,
// and sees no folder. Once folder_ is shared view-only with a group of his, he may generate and
// list it.
TEST_F(Reports, ACallerWithoutTheReportRightSeesOnlySharedFolders) {
  const std::int32_t id = Store("Machines", kMachines);
  auto clerk = served_.AddUser("Clerk", {TModuleCode::modCalendar});
  std::unique_ptr<contract::TCriteriaValues> criteria;
  EXPECT_EQ(service_.GetReportCriteria(clerk->AuthenticationCode, id, criteria), TResultCode::VEX_RESULT_ACCESS_DENIED);
  Generate(clerk->AuthenticationCode, id, TOutputStyle::rosHTML, nullptr, TResultCode::VEX_RESULT_ACCESS_DENIED);
  std::int32_t total = -1;
  TResultCode code{};
  // total is set to the number of folders the caller may see, here none; the code of this call is
  // not checked.
  data::DataStream folders = Decoded(service_.GetReportFoldersDA(clerk->AuthenticationCode, 0, 50, "", total, code));
  EXPECT_EQ(total, 0);
  // Listing a folder the caller may not see is answered with ACCESS_DENIED.
  Decoded(service_.GetReportListDA(clerk->AuthenticationCode, folder_, 0, 50, "", total, code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_ACCESS_DENIED);

  const std::string group = std::to_string(Insert("INSERT INTO qmGroups (GroupName) VALUES ('Clerks')"));
  Sql("INSERT INTO qmGroupUsers (GroupId, UserId) VALUES (" + group + ", " + std::to_string(clerk->Id) + ")");
  // ViewOnly 1 shares the folder for reading, which is enough to generate, as the next line
  // expects.
  Sql("INSERT INTO qmGroupItems (ItemType, ItemId, GroupId, ViewOnly) VALUES ('rb_folder', " + std::to_string(folder_) +
      ", " + group + ", 1)");
  EXPECT_NE(Generate(clerk->AuthenticationCode, id, TOutputStyle::rosHTML).find(">web1<"), std::string::npos);
  folders = Decoded(service_.GetReportFoldersDA(clerk->AuthenticationCode, 0, 50, "", total, code));
  EXPECT_EQ(total, 1);
  data::DataStream list = Decoded(service_.GetReportListDA(clerk->AuthenticationCode, folder_, 0, 50, "", total, code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(total, 1);
  // The share shows in the folder's shares dataset for the administrator.
  data::DataStream shares = Decoded(service_.GetReportFolderSharesDA(served_.AdminToken(), folder_, code));
  EXPECT_FALSE(shares.FindDataset("ReportFolderShares")->rows.empty());
}

// The answer is empty and the temporary PDF is gone whatever happens; a server that could not be
// reached is in the event log and the caller is told the mail did not leave.
TEST_F(Reports, MailsThePdfToTheCallerAndReportsAFailedMailing) {
  // The name carries a CR LF, and the mail below expects each of the two characters turned into a
  // space in subject, body and attachment name, so the name stays on its one header line.
  const std::int32_t id = Store("Machines\r\nBcc: victim@example.org", kMachines);
  const std::string admin = std::to_string(served_.Admin().Id);
  // The host's Temp folder, where a PDF being mailed is written.
  const std::string temp = WithTrailingSlash(served_.Host().Folder().Path()) + "Temp";
  // Counts the entries of Temp; with the error_code overload a missing folder gives an end
  // iterator, so it counts as 0 instead of throwing.
  auto temp_files = [&temp] {
    std::error_code missing;
    return std::distance(std::filesystem::directory_iterator(temp, missing), std::filesystem::directory_iterator());
  };
  // With no address on the caller's contact, the mailing answers OK with an empty text and leaves
  // no temporary file.
  Sql("UPDATE qmContacts SET Email = '' WHERE Id = " + admin);
  EXPECT_EQ(Generate(served_.AdminToken(), id, TOutputStyle::rosEmail), "");
  EXPECT_EQ(temp_files(), 0);

  Sql("UPDATE qmContacts SET Email = 'admin@example.org' WHERE Id = " + admin);
  // A loopback server on a port nothing listens on: the result is an error code, and the event log
  // carries the connection error.
  WriteServedSetting(served_.Host(), setting::kSmtpServer, std::string("127.0.0.1"));
  WriteServedSetting(served_.Host(), setting::kSmtpPort, mail::testing::ClosedPort());
  Generate(served_.AdminToken(), id, TOutputStyle::rosEmail, nullptr, TResultCode::VEX_RESULT_ERROR);
  EXPECT_NE(served_.Host().Folder().ReadFile("EventLog.txt").find("Error connecting to SMTP server: "),
            std::string::npos);
  EXPECT_EQ(temp_files(), 0);

  // The sink listens on loopback and keeps what it receives; the sender address is set before the
  // next mailing.
  mail::testing::SmtpSink sink;
  WriteServedSetting(served_.Host(), setting::kSmtpPort, sink.Port());
  WriteServedSetting(served_.Host(), setting::kSmtpSenderAddress, std::string("vex@example.org"));
  EXPECT_EQ(Generate(served_.AdminToken(), id, TOutputStyle::rosEmail), "");
  EXPECT_EQ(temp_files(), 0);
  // Waits for one message; its only recipient must be the caller's contact address.
  auto received = sink.WaitForMessages(1);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].recipients, std::vector<std::string>{"admin@example.org"});
  mail::testing::ParsedMail mail = mail::testing::ParseMail(received[0].data);
  // The CR and LF of the name each became one space, hence two spaces after "Machines". The
  // attachment is named that subject plus ".PDF".
  EXPECT_EQ(mail.subject, "Machines  Bcc: victim@example.org");
  EXPECT_NE(mail.body.find("Report attached: Machines  Bcc"), std::string::npos);
  ASSERT_EQ(mail.attachments.count("Machines  Bcc: victim@example.org.PDF"), 1u);
  // The attachment map's first entry is the one PDF, checked by its first five bytes.
  EXPECT_EQ(std::string(mail.attachments.begin()->second.begin(), mail.attachments.begin()->second.begin() + 5), "%PDF-");

  // TLS required of a server that offers none: no mail leaves, and the caller hears why.
  WriteServedSetting(served_.Host(), setting::kSmtpTls, std::string("starttls"));
  // Here the failure is thrown, unlike the closed port, which was answered with an error code.
  EXPECT_THROW(Generate(served_.AdminToken(), id, TOutputStyle::rosEmail), std::exception);
  // Waiting 300 ms for a second message still yields only the first.
  EXPECT_EQ(sink.WaitForMessages(2, std::chrono::milliseconds{300}).size(), 1u);
  EXPECT_EQ(temp_files(), 0);
}

// Repeated names are numbered in order: Sales, Sales1, then Sales2, although an item of another
// type already bears that name.
TEST_F(Reports, InstallsNumberedNamesAndTreesAndKeepsFoldersThatHoldReports) {
  Store("Sales", kMachines);
  Store("Sales", kMachines);
  // Inserted straight into rb_item; Store's max(Id) on the next call still picks the report
  // installed after it.
  Sql("INSERT INTO rb_item (folder_id, item_name, item_type, modified) VALUES (" + std::to_string(folder_) +
      ", 'Sales2', 2, LOCALTIMESTAMP)");  // a code module does not take the name
  Store("Sales", kMachines);
  EXPECT_EQ(Sql("SELECT string_agg(item_name, ',' ORDER BY Id) FROM rb_item WHERE item_type = 1 AND folder_id = " +
                std::to_string(folder_)),
            "Sales,Sales1,Sales2");

  // A body that is not a template throws and stores no item.
  EXPECT_THROW(service_.InstallReport(served_.AdminToken(), Bytes("not a template").get(), "Bad", folder_), std::exception);
  EXPECT_EQ(Sql("SELECT count(*) FROM rb_item WHERE item_name = 'Bad'"), "0");

  // Two elements name the same folder: the second finds the first's.
  contract::TqmReportItems tree;
  // Two folder elements of one name, each with a report named Installs. The tree owns each element
  // through unique_ptr, so every element is built new in the loop.
  tree.Resize(2);
  for (int i = 0; i < 2; ++i) {
    auto sub = std::make_unique<contract::TqmReportFolder>();
    sub->FolderName = "Licences";
    sub->ReportItems = std::make_unique<contract::TqmReportItems>();
    auto item = std::make_unique<contract::TqmReport>();
    item->ReportName = "Installs";
    item->ReportStream = Bytes(kMachines);
    sub->ReportItems->Resize(1);
    sub->ReportItems->SetItem(0, std::move(item));
    tree.SetItem(i, std::move(sub));
  }
  // The second element's report lands in the first's folder and is therefore numbered Installs1.
  EXPECT_EQ(service_.InstallReports(served_.AdminToken(), &tree, folder_), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(Sql("SELECT count(*) FROM rb_folder WHERE folder_name = 'Licences'"), "1");
  EXPECT_EQ(Sql("SELECT string_agg(item_name, ',' ORDER BY item_name) FROM rb_item i JOIN rb_folder f ON f.Id = i.folder_id "
                "WHERE f.folder_name = 'Licences'"),
            "Installs,Installs1");
  auto clerk = served_.AddUser("Clerk", {TModuleCode::modCalendar});
  // The same tree sent by a user without the report right is answered with ACCESS_DENIED, not
  // thrown.
  EXPECT_EQ(service_.InstallReports(clerk->AuthenticationCode, &tree, folder_), TResultCode::VEX_RESULT_ACCESS_DENIED);
}

// A name longer than its field is refused naming it and nothing of it is installed; one that fills
// its field is installed whole, and numbered in place of its last characters once it is taken.
TEST_F(Reports, ANameLongerThanItsFieldIsRefusedNamingItAndOneThatFillsItIsNumberedWithinIt) {
  // 60 is the width of item_name and folder_name that the refusals below name.
  const std::string full(60, 'R');
  // Counts of items and folders as one text, compared before and after to show that the refusals
  // stored nothing.
  const std::string stored = "SELECT (SELECT count(*) FROM rb_item) || '|' || (SELECT count(*) FROM rb_folder)";
  const std::string before = Sql(stored);
  EXPECT_EQ(
      RefusalOf([&] { service_.InstallReport(served_.AdminToken(), Bytes(kMachines).get(), full + "R", folder_); }),
      "The value of \"item_name\" is too long: it holds at most 60 characters, and 61 were given");
  contract::TqmReportItems tree;
  tree.Resize(1);
  auto sub = std::make_unique<contract::TqmReportFolder>();
  // A reference kept into the folder element. After the move the tree owns the object and the
  // reference stays valid, so setting FolderName later changes the tree's element.
  contract::TqmReportFolder& folder = *sub;
  folder.FolderName = std::string(61, 'F');
  tree.SetItem(0, std::move(sub));
  EXPECT_EQ(RefusalOf([&] { service_.InstallReports(served_.AdminToken(), &tree, folder_); }),
            "The value of \"folder_name\" is too long: it holds at most 60 characters, and 61 were given");
  EXPECT_EQ(Sql(stored), before);

  Store(full, kMachines);
  // The second 60-character name is numbered within the field: its last R gives way to "1", making
  // 59 Rs plus "1", still 60 characters.
  Store(full, kMachines);
  EXPECT_EQ(
      Sql("SELECT string_agg(item_name, ',' ORDER BY Id) FROM rb_item WHERE folder_id = " + std::to_string(folder_)),
      full + "," + std::string(59, 'R') + "1");
  // With 60 Fs the same tree installs, its folder holding no reports.
  folder.FolderName = std::string(60, 'F');
  EXPECT_EQ(service_.InstallReports(served_.AdminToken(), &tree, folder_), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(Sql("SELECT count(*) FROM rb_folder WHERE folder_name = '" + std::string(60, 'F') + "'"), "1");
}

// folder_ holds the Machines report, Parent holds Child and Empty holds nothing, so only Empty may
// go.
TEST_F(Reports, AFolderThatHoldsReportsOrFoldersIsNotDeleted) {
  Store("Machines", kMachines);
  const std::int32_t parent = Insert("INSERT INTO rb_folder (folder_name, parent_id) VALUES ('Parent', 0)");
  Insert("INSERT INTO rb_folder (folder_name, parent_id) VALUES ('Child', " + std::to_string(parent) + ")");
  const std::int32_t empty = Insert("INSERT INTO rb_folder (folder_name, parent_id) VALUES ('Empty', 0)");
  // The delta's fields mirror the ReportFolders dataset, with Id as its key and folder_name 60
  // wide.
  data::Delta delta{"ReportFolders",
                    {{"Id", data::FieldType::kInt32, 0, data::kFieldKey},
                     {"folder_name", data::FieldType::kString, 60, 0},
                     {"parent_id", data::FieldType::kInt32, 0, 0}},
                    {}};
  for (std::int32_t id : {folder_, parent, empty}) {
    data::Change change;
    // Change ids count 1, 2, 3. The old values carry each folder's real Id, while the name and
    // parent given match no row, so the deletion is expected to go by Id alone.
    change.id = static_cast<std::int32_t>(delta.changes.size()) + 1;
    change.kind = data::ChangeKind::kDelete;
    change.old_values = {id, data::Value("x"), 0};
    // A deletion's new values are all null.
    change.new_values = {data::Value(), data::Value(), data::Value()};
    delta.changes.push_back(change);
  }
  TResultCode code{};
  const data::DataStream processed = Decoded(service_.UpdateData(served_.AdminToken(), Encoded({delta}).get(), code));
  std::vector<std::string> messages;
  for (const data::Change& change : processed.FindDelta("ReportFolders")->changes) messages.push_back(change.message);
  // The answer carries back only the two refused changes, each with its message; the deleted empty
  // folder brings back none.
  EXPECT_EQ(messages, (std::vector<std::string>{"The report folder is not empty", "The report folder is not empty"}));
  // Inventory and Parent remain; Empty is gone.
  EXPECT_EQ(Sql("SELECT string_agg(folder_name, ',' ORDER BY Id) FROM rb_folder WHERE Id IN (" + std::to_string(folder_) +
                ", " + std::to_string(parent) + ", " + std::to_string(empty) + ")"),
            "Inventory,Parent");
}

// The texts of the report's master rows ("row-...") and machines ("pc-..."), in the order shown.
std::string RowsAndMachines(const std::string& html) {
  std::string shown;
  // Takes the text after every '>' up to the next '<' and keeps the pieces beginning "row-" or
  // "pc-", joined by single spaces. For example, "<td>row-a</td>" gives "row-a" and then "". If no
  // '<' follows, substr takes the rest of the document.
  for (std::size_t at = html.find('>'); at != std::string::npos; at = html.find('>', at + 1)) {
    const std::string text = html.substr(at + 1, html.find('<', at) - at - 1);
    if (text.starts_with("row-") || text.starts_with("pc-")) shown += (shown.empty() ? "" : " ") + text;
  }
  return shown;
}

// A sub-report's link compares in the detail column's type: a master value that type cannot hold
// (a text that is no number or no date, a fraction, an integer beyond the column's) leaves its
// row's sub-report empty, and a number without a fraction finds the integer it equals.
TEST_F(Reports, ASubReportLinkOfAnotherTypeFindsTheValueItEqualsAndFailsNothing) {
  // Giving the identity column the explicit Id 10000 needs OVERRIDING SYSTEM VALUE; the returned
  // Id is not used.
  Sql("INSERT INTO qmMachines (Id, MachineName, LastAudited) OVERRIDING SYSTEM VALUE VALUES "
      "(10000, 'pc-10000', '2024-03-01 10:00') RETURNING Id");
  // Each case gives the master rows as SQL VALUES, the detail column, and the labels and machines
  // expected in printed order, a machine following the master row whose sub-report found it.
  // 4294977296 is 2^32 + 10000, so only a value narrowed to 32 bits would find pc-10000, and the
  // expectation keeps its row empty. '2024-02-30' is no date at all.
  const struct {
    const char* values;  // of the master rows: (Label, Ref)
    const char* detail;  // the column of qmMachines that Ref links to
    const char* shown;
  } cases[] = {
      {"('row-a', 'n/a'), ('row-b', '10000')", "Id", "row-a row-b pc-10000"},
      {"('row-a', 10000.0), ('row-b', 10000.5), ('row-c', 1e30)", "Id", "row-a pc-10000 row-b row-c"},
      {"('row-a', 4294977296), ('row-b', 10000)", "Id", "row-a row-b pc-10000"},
      {"('row-a', 'n/a'), ('row-b', '2024-02-30'), ('row-c', '2024-03-01 10:00:00')", "LastAudited",
       "row-a row-b row-c pc-10000"},
  };
  int n = 0;
  for (const auto& c : cases) {
    std::string json = R"j({
      "format": "vex-report", "version": 1, "name": "Links",
      "dataViews": [{"name": "m", "sql": "SELECT * FROM (VALUES ROWS) AS v (Label, Ref)", "orderBy": [{"field": "Label"}]},
        {"name": "s", "table": "qmMachines", "fields": ["Id", "MachineName", "LastAudited"],
         "link": {"masterField": "Ref", "detailField": "DETAIL"}}],
      "section": {"dataView": "m", "detail": {"height": 6, "components": [
        {"type": "field", "source": "Label", "width": 40, "height": 5},
        {"type": "subReport", "x": 50, "section": {"dataView": "s", "detail": {"height": 6, "components": [
          {"type": "field", "source": "MachineName", "width": 40, "height": 5}]}}}]}}
    })j";
    // Each placeholder occurs once and in upper case, so find hits it and never "detail" or
    // "detailField".
    json.replace(json.find("ROWS"), 4, c.values);
    json.replace(json.find("DETAIL"), 6, c.detail);
    // Each case stores a new name, so no install is numbered.
    const std::int32_t id = Store("Links " + std::to_string(++n), json);
    std::string shown;
    // A generation that throws puts its message in place of the shown text, so the comparison
    // prints it and the loop goes on to the next case.
    try {
      shown = RowsAndMachines(Generate(served_.AdminToken(), id, TOutputStyle::rosHTML));
    } catch (const std::exception& failed) {
      shown = failed.what();
    }
    EXPECT_EQ(shown, c.shown) << c.values;
  }
}

// A sub-report reads its master row's rows through the index of the detail column, not the whole
// view once a master row: 2,000 machines with a program each, and the cursor of one machine's
// programs as the report program declares it.
TEST_F(Reports, ASubReportReadsOnlyTheRowsOfItsMasterRow) {
  // Programs are paired with machines by their rank in Id order.
  Sql("INSERT INTO qmMachines (MachineName) SELECT 'pc-' || n FROM generate_series(1, 2000) AS n");
  Sql("INSERT INTO qmSoftware (Product) SELECT 'Product ' || n FROM generate_series(1, 2000) AS n");
  Sql("INSERT INTO qmMachinesSoftware (MachineId, SoftwareId) SELECT m.Id, s.Id FROM "
      "(SELECT Id, row_number() OVER (ORDER BY Id) AS r FROM qmMachines) m JOIN "
      "(SELECT Id, row_number() OVER (ORDER BY Id) AS r FROM qmSoftware) s USING (r)");
  // Fresh statistics, so the planner knows the table sizes when choosing between the index and a
  // full scan.
  Sql("ANALYZE");
  // The shipped template, read from the catalog as it was installed with the system.
  const report::Template shipped = report::ParseTemplate(Sql(
      "SELECT convert_from(i.template, 'UTF8') FROM rb_item i JOIN rb_folder f ON f.Id = i.folder_id "
      "WHERE f.folder_name = 'Standard Reports' AND i.item_name = 'Machines with their software'"));
  // The software view's query for one master value of integer kind, the value the sub-report link
  // would pass.
  const report::BuiltQuery query =
      report::BuildQuery(*shipped.FindView("software"), {}, report::Cell(Sql("SELECT max(Id) FROM qmMachines")),
                         report::ValueKind::kInteger);
  std::vector<data::Value> params;
  for (const report::Cell& cell : query.params) params.emplace_back(*cell);
  data::Connection db(schema::testing::On(served_.Catalog()));
  const ReportDataSource source(db);
  // EXPLAIN of the DECLARE plans the statement as a cursor, the way the report program opens it; a
  // cursor's plan can differ from that of the plain query.
  const data::QueryResult plan = db.Execute("EXPLAIN DECLARE rows NO SCROLL CURSOR FOR " + query.sql, params);
  std::string text;
  for (int row = 0; row < plan.RowCount(); ++row) text += std::string(plan.Text(row, 0)) + "\n";
  // The plan must look the rows up by machineid through an index condition.
  EXPECT_NE(text.find("Index Cond: (machineid = "), std::string::npos) << text;
}

// A cursor read to its end is closed, whatever its length against the batches it is fetched in: a
// report's transaction holds one for every master row of a sub-report, and each kept open holds
// its executor's memory in the database server until the report ends.
TEST_F(Reports, ACursorReadToItsEndIsClosed) {
  // Each length is read through Next until it answers false, and then pg_cursors must hold no
  // named cursor. Unnamed portals have an empty name and are left out of the count. The lengths 0,
  // 3, 256, 257 and 600 put the end in several places against 256.
  data::Connection db(schema::testing::On(served_.Catalog()));
  ReportDataSource source(db);
  for (const int rows : {0, 3, 256, 257, 600}) {
    const std::unique_ptr<report::RowCursor> cursor =
        source.Open({"SELECT n FROM generate_series(1, $1::int) AS n", {report::Cell(std::to_string(rows))}});
    report::Row row;
    int read = 0;
    while (cursor->Next(row)) ++read;
    EXPECT_EQ(read, rows);
    EXPECT_EQ(std::string(db.Execute("SELECT count(*) FROM pg_cursors WHERE name <> ''").Text(0, 0)), "0")
        << rows << " rows";
  }
}

// A statement the database refuses: the caller reads the system's sentence, EventLog.txt the
// database's words, on one line though they quote line breaks.
TEST_F(Reports, AStatementTheDatabaseRefusesIsLoggedInItsWordsOnOneLine) {
  // Casting '7', CR, LF, tab and 'none' to int fails in the database while the report is
  // generated.
  const std::int32_t id = StoreTemplate(served_.Catalog(), folder_,
                                        QueryTemplate("SELECT ('7' || chr(13) || chr(10) || chr(9) || 'none')::int AS v"));
  // The caller gets the general sentence, not the database's message.
  EXPECT_NE(GeneratedText(service_, served_.AdminToken(), id).find("A value does not fit the database"),
            std::string::npos);
  const std::string log = served_.Host().Folder().ReadFile("EventLog.txt");
  // In the log, CR, LF and tab each became one space, putting "7" and "none" three spaces apart,
  // and the entry ends with its own CR LF.
  EXPECT_NE(log.find("Report database error: invalid input syntax for type integer: \"7   none\"\r\n"),
            std::string::npos)
      << log;
}

// The two outputs are made a moment apart: the time or date they were printed at may differ by
// its digits (a minute turning between them), so such a word is compared by its shape.
std::string MomentShape(std::string word) {
  // Only a word made of digits and ": / . -" that holds a ':' or '/' counts as a time or date. For
  // example, "10:59" becomes "00:00" and "01/05/2024" becomes "00/00/0000", while "4.096" and
  // "2024-05-01" stay as they are.
  if (word.find_first_not_of("0123456789:/.-") != std::string::npos || word.find_first_of(":/") == std::string::npos)
    return word;
  for (char& c : word)
    if (c >= '0' && c <= '9') c = '0';
  return word;
}

// Every word of the shipped reports reads whole from their PDF; each passes the installation's
// checks; the open calls are those whose status is not closed.
TEST_F(Reports, ShippedReportsAreInstalledWithTheSystemAndPrint) {
  const std::string admin = std::to_string(served_.Admin().Id);
  // The '&' in the product name checks escaping in HTML. The ssh version holds a colon but also
  // letters, so MomentShape keeps it as it is.
  const std::string software = std::to_string(Insert("INSERT INTO qmSoftware (Product, Version) VALUES ('Office & Co', '16')"));
  const std::string ssh = std::to_string(Insert("INSERT INTO qmSoftware (Product, Version) VALUES ('openssh-client', '1:9.2p1-2')"));
  // Office goes on all five machines, openssh only on the two HP ones.
  Sql("INSERT INTO qmMachinesSoftware (MachineId, SoftwareId) SELECT Id, " + software + " FROM qmMachines");
  Sql("INSERT INTO qmMachinesSoftware (MachineId, SoftwareId) SELECT Id, " + ssh + " FROM qmMachines WHERE Make = 'HP'");
  // Three licences for five installs.
  Sql("INSERT INTO qmSoftwareItems (SoftwareId, Type, LicenseType, LicenseCount) VALUES (" + software + ", 0, 0, 3)");
  // Two open calls, one of them unassigned, and then a closed one that no shipped report may show.
  Sql("INSERT INTO qmHelpcalls (OwnerId, AssignedToId, Subject, Priority) VALUES (" + admin + ", " + admin +
      ", 'Printer <jammed>', 0), (" + admin + ", NULL, 'No mail', 5)");
  Sql("INSERT INTO qmHelpcalls (OwnerId, AssignedToId, Subject, Priority, Status, DateClosed) VALUES (" + admin + ", " +
      admin + ", 'Solved long ago', 0, 1, LOCALTIMESTAMP)");
  const std::pair<const char*, std::vector<const char*>> shipped[] = {
      {"Machines with their software", {">&lt;script&gt;<", ">Office &amp; Co<", ">openssh-client<", ">1<", ">5<", "Page 1 of 1"}},
      {"Software licences against installs", {">Office &amp; Co<", ">3<", ">5<", ">-2<", ">short<"}},
      {"Open help calls per technician", {">Printer &lt;jammed&gt;<", ">Urgent<", ">Unassigned<", ">Very Low<", ">2<"}},
  };
  // For each shipped report, the expected HTML texts are checked. Then every HTML word, after
  // MomentShape, must be among the words read from the PDF pages, so no word is cut or split in
  // the PDF.
  for (const auto& [name, texts] : shipped) {
    const std::int32_t id = ShippedReportId(served_.Catalog(), name);
    const std::string html = Generate(served_.AdminToken(), id, TOutputStyle::rosHTML);
    for (const char* text : texts) EXPECT_NE(html.find(text), std::string::npos) << name << ": " << text;
    EXPECT_EQ(html.find("Solved long ago"), std::string::npos) << name;

    const std::string pdf = Generate(served_.AdminToken(), id, TOutputStyle::rosPDF);
    ASSERT_TRUE(pdf.starts_with("%PDF-")) << name;
    std::set<std::string> read;
    // read is a set, so the count below answers 1 for any word found at least once.
    for (const std::string& page : report::testing::PdfPageTexts(pdf))
      for (const std::string& word : report::testing::Words(page)) read.insert(MomentShape(word));
    for (const std::string& word : report::testing::HtmlWords(html))
      EXPECT_EQ(read.count(MomentShape(word)), 1u) << name << ": \"" << word << "\" does not read whole";

    // The stored template, read as a blob from its cell, is installed again into folder_ under its
    // own name and must pass the same checks as any install.
    data::Blob stored = data::ParseCell(Sql("SELECT template FROM rb_item WHERE Id = " + std::to_string(id)),
                                        data::FieldType::kBlob).AsBlob();
    EXPECT_EQ(service_.InstallReport(served_.AdminToken(), Bytes(std::string(stored.begin(), stored.end())).get(), name,
                                     folder_),
              TResultCode::VEX_RESULT_OK);
  }
}

// Before the fix the whole day after midnight, a name in capitals or a make in another case
// missed the machine, and a Boolean on a bit kept as a small integer failed the report.
TEST_F(Reports, ADateCoversItsWholeDayLikeIgnoresCaseAndABooleanReadsAsItsColumn) {
  // Times within a day: web1 at 16:45 and '<script>' at 09:00 on their SetUp dates; 'old' is made
  // the one decommissioned machine.
  Sql("UPDATE qmMachines SET LastAudited = '2024-05-01 16:45' WHERE MachineName = 'web1'");
  Sql("UPDATE qmMachines SET LastAudited = '2024-03-01 09:00' WHERE MachineName = '<script>'");
  Sql("UPDATE qmMachines SET IsDecommissioned = 1 WHERE MachineName = 'old'");
  // Builds a template over MachineName, ordered by name, with the one criterion given, stores it
  // as "C" (numbered after the first call) and answers the words of its HTML.
  auto names = [&](const std::string& criterion) {
    const std::string json = R"j({"format":"vex-report","version":1,"name":"C","dataViews":[{"name":"m","table":"qmMachines",
        "fields":["MachineName"],"orderBy":[{"field":"MachineName"}],"criteria":[)j" + criterion + R"j(]}],
        "section":{"dataView":"m","detail":{"height":6,"components":[{"type":"field","source":"MachineName","width":50,"height":5}]}}})j";
    std::vector<std::string> found;
    for (const std::string& word : report::testing::HtmlWords(Generate(served_.AdminToken(), Store("C", json), TOutputStyle::rosHTML)))
      found.push_back(word);
    return found;
  };
  using Names = std::vector<std::string>;
  // A range from and to one day keeps web1, audited at 16:45 that day.
  EXPECT_EQ(names(R"j({"field":"LastAudited","dataType":1,"operator":8,"value":"2024-05-01,2024-05-01"})j"), Names{"web1"});
  // Only web1, audited after 1 March, is left out; '<script>', audited at 09:00 that day, is kept.
  EXPECT_EQ(names(R"j({"field":"LastAudited","dataType":1,"operator":3,"value":"2024-03-01"})j"), (Names{"<script>", "ibm", "old", "tiny"}));
  // A single date matches any time of that day.
  EXPECT_EQ(names(R"j({"field":"LastAudited","dataType":1,"operator":0,"value":"2024-05-01"})j"), Names{"web1"});
  // 'WEB%' finds 'web1' although the case differs.
  EXPECT_EQ(names(R"j({"field":"MachineName","dataType":10,"operator":6,"value":"WEB%"})j"), Names{"web1"});
  // 'hp' with no wildcard finds both HP machines.
  EXPECT_EQ(names(R"j({"field":"Make","dataType":10,"operator":6,"value":"hp"})j"), (Names{"tiny", "web1"}));  // varchar
  // With this operator, 'h%' leaves out both HP machines.
  EXPECT_EQ(names(R"j({"field":"Make","dataType":10,"operator":7,"value":"h%"})j"), (Names{"<script>", "ibm", "old"}));
  // 'True' matches the 1 stored for 'old'; with the other operator, 'T' leaves 'old' out.
  EXPECT_EQ(names(R"j({"field":"IsDecommissioned","dataType":0,"operator":0,"value":"True"})j"), Names{"old"});
  EXPECT_EQ(names(R"j({"field":"IsDecommissioned","dataType":0,"operator":1,"value":"T"})j"),
            (Names{"<script>", "ibm", "tiny", "web1"}));
}

TEST_F(Reports, InstallRefusesWhatCouldNotPrintAndNamesThePlace) {
  // Answers "installed" or the message thrown. The name is always "Bad", so the count below shows
  // that no refused template was stored.
  auto refusal = [&](const std::string& json, std::int32_t folder) -> std::string {
    try {
      service_.InstallReport(served_.AdminToken(), Bytes(json).get(), "Bad", folder);
      return "installed";
    } catch (const std::exception& e) {
      return e.what();
    }
  };
  auto with = [](const std::string& view, const std::string& section) {
    return R"j({"format":"vex-report","version":1,"name":"B","dataViews":[)j" + view + R"j(],"section":)j" + section + "}";
  };
  const std::string machines = R"j({"name":"m","table":"qmMachines","fields":["MachineName","Make"]})j";
  std::string nested;
  // 5000 levels of sub-report sections, closed by as many "}]}}"; the install must refuse them
  // with the depth message.
  for (int i = 0; i < 5000; ++i) nested += R"j({"detail":{"components":[{"type":"subReport","section":)j";
  nested += "{}";
  for (int i = 0; i < 5000; ++i) nested += "}]}}";
  // Each refusal names its place: band and component, group, or data view. For example, a label at
  // x 190 that is 20 wide ends 210.00 mm from the left margin. Messages are matched as substrings.
  const std::pair<std::string, std::string> cases[] = {
      {with(machines, R"j({"dataView":"m","detail":{"components":[{"type":"field","source":"Model","width":50}]}})j"),
       "section band detail component field: no column \"Model\" in data view m"},
      {with(machines, R"j({"dataView":"m","groups":[{"name":"site","field":"Site"}]})j"),
       "section group site: no column \"Site\" in data view m"},
      {with(R"j({"name":"v","table":"rb_item"})j", R"j({"dataView":"v"})j"), "data view v: \"rb_item\" is not a table of the dictionary"},
      {with(R"j({"name":"v","sql":"SELECT 1 AS a; SELECT 2 AS b"})j", R"j({"dataView":"v"})j"), "data view v: the statement must be one SELECT"},
      {with(R"j({"name":"v","sql":"SELECT Nope FROM qmMachines"})j", R"j({"dataView":"v"})j"), "data view v: column \"nope\" does not exist"},
      {with(machines, R"j({"dataView":"m","title":{"components":[{"type":"image","name":"logo","width":9,"height":9,"png":"R0lGODlh"}]}})j"),
       "section band title component logo: the image is not a PNG"},
      {with(machines, R"j({"dataView":"m","detail":{"components":[{"type":"label","name":"Wide","text":"x","x":190,"width":20}]}})j"),
       "section band detail component Wide: it ends 210.00 mm from the left margin"},
      {with("", nested), "nested deeper than any template can be"},
  };
  for (const auto& [json, message] : cases) {
    const std::string answer = refusal(json, folder_);
    EXPECT_NE(answer.find(message), std::string::npos) << message << ": " << answer;
  }
  // None of the refused templates left an item.
  EXPECT_EQ(Sql("SELECT count(*) FROM rb_item WHERE item_name = 'Bad'"), "0");
  // An unknown folder is refused by a message naming it, and nothing is stored under its Id.
  EXPECT_NE(refusal(kMachines, 99999).find("The report folder 99999 does not exist"), std::string::npos);
  EXPECT_EQ(Sql("SELECT count(*) FROM rb_item WHERE folder_id = 99999"), "0");
  // Installing and generating still work after the refusals.
  EXPECT_NE(Generate(served_.AdminToken(), Store("Fine", kMachines), TOutputStyle::rosHTML).find(">web1<"), std::string::npos);
}

// The page footer reads the run's variables, an expression and its band script.
TEST_F(Reports, APageFooterReadingVariablesPrints) {
  // The count variable 'seen' over the five machines must print as 5 in three places: the variable
  // component, the expression, and the label text that beforePrint sets.
  const std::int32_t id = Store("Footer", R"j({"format":"vex-report","version":1,"name":"F",
    "dataViews":[{"name":"m","table":"qmMachines","fields":["MachineName"]}],
    "section":{"dataView":"m","variables":[{"name":"seen","aggregate":"count"}],
      "detail":{"height":6,"components":[{"type":"field","source":"MachineName","width":50,"height":5}]},
      "pageFooter":{"height":6,"beforePrint":"text.Note = 'script ' .. vars.seen","components":[
        {"type":"variable","source":"seen","width":20,"height":5},
        {"type":"expression","source":"'total ' .. vars.seen","x":20,"width":30,"height":5},
        {"type":"label","name":"Note","x":50,"width":30,"height":5}]}}})j");
  const std::string html = Generate(served_.AdminToken(), id, TOutputStyle::rosHTML);
  for (const char* text : {">5<", ">total 5<", ">script 5<"}) EXPECT_NE(html.find(text), std::string::npos) << text;
  // The PDF prints as well with the footer's script.
  EXPECT_TRUE(Generate(served_.AdminToken(), id, TOutputStyle::rosPDF).starts_with("%PDF-"));
}

}  // namespace
}  // namespace vex::service::testing
