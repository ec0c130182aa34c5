// What the customer of a help call reads on the portal once a technician merged another
// customer's call into it: whatever the help desk does to its records before or after the merge,
// whatever addresses every message names, he reads his own and what was copied to him, never the
// other customer's mail, the replies to it, what that customer adds later or the tasks of his
// call; the technician reads all of it, and the other customer the number and state alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "server/service/helpdesk/tests/helpdesk_scene.h"
#include "server/service/tests/support/streams.h"
#include "vex/settings/setting_keys.h"

namespace vex::service::testing {
namespace {

using contract::TResultCode;

constexpr char kDesk[] = "desk@example.net";  // the help desk's SMTP sender address

// The calls of a case, and what a technician and the customers do to them.
struct MergeStory {
  HelpDeskScene scene;
  contract::IVexService& service = scene.Service();
  std::int32_t victims = 0, readers = 0;  // the call merged away, and the call it went into

  std::string Sql(const std::string& statement) { return scene.Value(statement); }

  std::int32_t Open(const std::string& email, const std::string& subject) {
    std::int32_t call = 0;
    EXPECT_EQ(service.NewSupportRequest(PortalRequest(email, subject).get(), call), TResultCode::VEX_RESULT_OK);
    return call;
  }

  // A technician's mail under the call, queued with its copy kept, answering that message (0: none).
  void Mail(std::int32_t call, const std::string& to, const std::string& cc, const std::string& subject,
            std::int32_t answered = 0) {
    ASSERT_EQ(service.SendMessage(scene.Token(), to, cc, "", "Tech", "tech@example.net", 2, subject, "Body",
                                  std::to_string(call), contract::TSendOption::sopLeaveStatus, nullptr,
                                  answered == 0 ? "" : std::to_string(answered),
                                  contract::TMessageAction::MESSAGE_ACTION_REPLY, false),
              TResultCode::VEX_RESULT_OK);
  }

  // A task linked to the call, as the help-call window links one.
  void Task(std::int32_t call, const std::string& description) {
    const std::string task =
        Sql("INSERT INTO qmTasks (OwnerId, Description, StartDate) VALUES (" + std::to_string(scene.AdminId()) + ", '" +
            description + "', LOCALTIMESTAMP) RETURNING Id");
    Sql("INSERT INTO qmReferences (ItemId, ItemType, RefId, RefType) VALUES (" + std::to_string(call) +
        ", 'qmHelpcalls', " + task + ", 'qmTasks') RETURNING Id");
  }

  void MergeOrganization(std::int32_t merged, std::int32_t remaining) {
    contract::TIds ids;
    ids.AddItem(merged);
    ASSERT_EQ(service.MergeOrganizations(scene.Token(), &ids, remaining), TResultCode::VEX_RESULT_OK);
  }
};

using Step = std::function<void(MergeStory&)>;

struct HistoryCase {
  const char* name;
  std::string victim = "vb@example.org";   // the address the other customer writes from
  std::string reader = "att@example.org";  // the remaining call's customer
  // What the help desk does before the other customer's call is opened, before the merge, after it.
  Step records = [](MergeStory&) {};
  Step before_merge = [](MergeStory&) {};
  Step after_merge = [](MergeStory&) {};
  std::vector<std::string> also_read = {};  // what the reader reads besides his request and its answer
  // The address the records name the other customer by in the end, under which the portal tells
  // him the number and state of the remaining call (none: the one he writes from; empty: none).
  std::optional<std::string> victim_now = {};
};

const HistoryCase kCases[] = {
    {.name = "Plain"},
    {.name = "WrittenFromItsOrganisationsSupportAddress",
     .records =
         [](MergeStory& story) {
           story.Sql(
               "INSERT INTO qmOrganizations (Description, SupportEmail, RegisteredEmail, IsCustomer) VALUES "
               "('Victim Corp', 'vb@example.org', 'accounts@victim.example', 1) RETURNING Id");
         },
     .victim_now = "accounts@victim.example"},
    {.name = "AContactWhoseAddressChangesAfterTheMerge",
     .victim = "vd@example.org",
     .records =
         [](MergeStory& story) {
           story.Sql(
               "INSERT INTO qmContacts (FileAs, Email, IsCustomer) VALUES ('Victim D', 'vd@example.org', 1) "
               "RETURNING Id");
         },
     .after_merge =
         [](MergeStory& story) {
           story.Sql("UPDATE qmContacts SET Email = 'vd2@example.org' WHERE Email = 'vd@example.org' RETURNING Id");
         },
     .victim_now = "vd2@example.org"},
    {.name = "AnOrganisationMergedAfterTheMerge",
     .records =
         [](MergeStory& story) {
           story.Sql(
               "INSERT INTO qmOrganizations (Description, RegisteredEmail, IsCustomer) VALUES "
               "('Victim Corp', 'vb@example.org', 1), ('Holding', 'holding@example.org', 1) RETURNING Id");
         },
     .after_merge =
         [](MergeStory& story) {
           story.MergeOrganization(
               std::stoi(story.Sql("SELECT Id FROM qmOrganizations WHERE Description = 'Victim Corp'")),
               std::stoi(story.Sql("SELECT Id FROM qmOrganizations WHERE Description = 'Holding'")));
         },
     .victim_now = "holding@example.org"},
    {.name = "LinkedToAContactWithoutAddress",
     .before_merge =
         [](MergeStory& story) {
           const std::string contact =
               story.Sql("INSERT INTO qmContacts (FileAs, IsCustomer) VALUES ('No Mail', 1) RETURNING Id");
           story.Sql("UPDATE qmHelpcalls SET CustomerType = 'qmContacts', CustomerId = " + contact +
                     " WHERE Id = " + std::to_string(story.victims) + " RETURNING Id");
         },
     .victim_now = ""},
    {.name = "AnAddressWithAComment", .victim = "vb@example.org (Victim B)", .victim_now = "vb@example.org"},
    {.name = "TheReaderWritesAsTheHelpDesk", .reader = kDesk},
    {.name = "ATaskOfTheMergedCall",
     .before_merge =
         [](MergeStory& story) {
           story.Task(story.victims, "SEC payroll: call the bank");
           story.Task(story.readers, "Till: bring a roll");
         },
     .also_read = {"Till: bring a roll"}},
    {.name = "AnAdditionUnderTheOldNumberAndItsAnswer",
     .after_merge =
         [](MergeStory& story) {
           ASSERT_EQ(
               story.service.NewSupportActivity(PortalFollowUp(story.victims, "vb@example.org", "Any news?").get()),
               TResultCode::VEX_RESULT_OK);
           const std::string added = story.Sql("SELECT Id FROM qmMessages WHERE Body = 'Any news?'");
           EXPECT_EQ(story.Sql("SELECT Subject FROM qmMessages WHERE Id = " + added), "SEC payroll");
           story.Mail(story.readers, "vb@example.org", "", "Re: SEC payroll (2)", std::stoi(added));
           // The answer names the number its customer knows, under which his reply comes back.
           EXPECT_EQ(story.Sql("SELECT count(*) FROM qmMessages WHERE Subject = 'Re: SEC payroll (2)' AND Body LIKE "
                               "'%>" +
                               std::to_string(story.victims) + "</%'"),
                     "1");
         }},
    {.name = "AMailCopiedToTheReader",
     .before_merge =
         [](MergeStory& story) { story.Mail(story.victims, "vb@example.org", "att@example.org", "Copy for you"); },
     .also_read = {"Copy for you"}},
};

void PrintTo(const HistoryCase& c, std::ostream* out) { *out << c.name; }

class MergedCallHistory : public ::testing::TestWithParam<HistoryCase> {};

std::vector<std::string> Sorted(std::vector<std::string> texts) {
  std::sort(texts.begin(), texts.end());
  return texts;
}

// The summaries of the activity the portal answers, sorted.
std::vector<std::string> Summaries(const std::unique_ptr<rpc::Binary>& answer) {
  std::vector<std::string> summaries = Column(DatasetIn(answer, "HelpcallActivity"), "Summary");
  for (std::string& summary : summaries) summary = summary.substr(1, summary.size() - 2);  // unquoted
  return Sorted(summaries);
}

TEST_P(MergedCallHistory, TheRemainingCallsCustomerReadsOnlyWhatWasHis) {
  const HistoryCase& c = GetParam();
  MergeStory story;
  WriteServedSetting(story.scene.Served().Host(), setting::kSmtpSenderAddress, std::string(kDesk));
  c.records(story);
  story.victims = story.Open(c.victim, "SEC payroll");
  story.Mail(story.victims, c.victim, "", "Re: SEC payroll");
  story.readers = story.Open(c.reader, "Till");
  story.Mail(story.readers, c.reader, "", "Re: Till");
  c.before_merge(story);
  contract::TIds ids;
  ids.AddItem(story.victims);
  ASSERT_EQ(story.service.MergeHelpcalls(story.scene.Token(), &ids, story.readers), TResultCode::VEX_RESULT_OK);
  c.after_merge(story);

  TResultCode code{};
  std::vector<std::string> his = {"Till", "Re: Till"};
  his.insert(his.end(), c.also_read.begin(), c.also_read.end());
  EXPECT_EQ(Summaries(story.service.GetSupportHistory(story.readers, c.reader, code)), Sorted(his));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);

  const std::vector<std::string> desk =
      Summaries(story.service.GetHelpcallActivityDA(story.scene.Token(), story.readers, code));
  for (const char* all : {"SEC payroll", "Re: SEC payroll", "Till", "Re: Till"})
    EXPECT_NE(std::find(desk.begin(), desk.end(), all), desk.end()) << all;

  const std::string victim = c.victim_now.value_or(c.victim);
  if (!victim.empty()) {
    const data::DataStream victims = Decoded(story.service.GetSupportHistory(story.victims, victim, code));
    EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
    EXPECT_EQ(FilledFields(victims), (std::vector<std::string>{"Id=" + std::to_string(story.readers), "Status=0"}));
    EXPECT_TRUE(victims.FindDataset("HelpcallActivity")->rows.empty());
  }
  const std::vector<std::uint8_t> none = story.service.GetSupportHistory(99, "eve@example.org", code)->data;
  for (const std::int32_t call : {story.victims, story.readers})
    EXPECT_EQ(story.service.GetSupportHistory(call, "eve@example.org", code)->data, none) << call;
}

INSTANTIATE_TEST_SUITE_P(Doors, MergedCallHistory, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HistoryCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vex::service::testing
