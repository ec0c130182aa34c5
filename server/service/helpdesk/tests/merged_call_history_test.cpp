// What the customer of a help call reads on the portal once a technician merged another
// customer's call into it: whatever the help desk does to its records before or after the merge,
// whatever addresses every message names, he reads his own and what was copied to him, never the
// other customer's mail, the replies to it, what the help desk or that customer writes later under
// either number or the tasks of his call; the technician reads all of it, and the other customer
// the number and state alone.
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

  void Merge(std::int32_t merged, std::int32_t remaining) {
    contract::TIds ids;
    ids.AddItem(merged);
    ASSERT_EQ(service.MergeHelpcalls(scene.Token(), &ids, remaining), TResultCode::VEX_RESULT_OK);
  }

  // The id of the one message with that subject.
  std::int32_t MessageId(const std::string& subject) {
    return std::stoi(Sql("SELECT Id FROM qmMessages WHERE Subject = '" + subject + "'"));
  }

  // Whether the technician's mail with that subject names the call's number in its tracking tag.
  bool Tagged(const std::string& subject, std::int32_t call) {
    return Sql("SELECT count(*) FROM qmMessages WHERE Subject = '" + subject + "' AND Body LIKE '%>" +
               std::to_string(call) + "</%'") == "1";
  }

  // The technician puts the message with that subject on the call: in the help-call box, or in
  // the message window.
  enum class Mover { kCallBox, kMessageWindow };
  void Move(const std::string& subject, std::int32_t call, Mover mover) {
    const std::int32_t message = MessageId(subject);
    if (mover == Mover::kCallBox) {
      ASSERT_EQ(service.ReassignCallNumber(scene.Token(), message, call), TResultCode::VEX_RESULT_OK);
      return;
    }
    TResultCode code{};
    const data::Dataset shown = DatasetIn(service.GetMessageEx(scene.Token(), message, code), "Messages");
    const std::unique_ptr<rpc::Binary> saved =
        service.UpdateMessagesEx(scene.Token(), Encoded({UpdateOfFirstRow(shown, {{"HelpcallId", call}})}).get(), code);
    EXPECT_TRUE(FailureMessages(Decoded(saved)).empty());
  }

  // The other customer's request as a message window opened before the merge showed it.
  data::Dataset window;
  std::int32_t thirds = 0;  // a third customer's call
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

// A technician writes the other customer anew, at that address, under the number that remains.
Step MailedLaterAt(const std::string& address) {
  return [address](MergeStory& story) { story.Mail(story.readers, address, "", "SEC payroll: your salary slip"); };
}

// The admin user's contact takes that address: a member of the help desk who is a customer too.
Step AUserWritesFrom(const std::string& address) {
  return [address](MergeStory& story) {
    story.Sql("UPDATE qmContacts SET Email = '" + address + "' WHERE Id = " + std::to_string(story.scene.AdminId()) +
              " RETURNING Id");
  };
}

// The other customer is a customer contact, with the address he writes from.
void VictimIsAContact(MergeStory& story) {
  story.Sql("INSERT INTO qmContacts (FileAs, Email, IsCustomer) VALUES ('Victim D', 'vd@example.org', 1) RETURNING Id");
}

using Mover = MergeStory::Mover;

// A third customer opens a call of his own.
void AThirdCustomerWrites(MergeStory& story) { story.thirds = story.Open("third@example.com", "Printer"); }

// The other customer's next request, which opened a call of its own, put on the call that remains,
// where his matter lives now.
Step HisNextRequestPutOnTheCallThatRemains(Mover mover) {
  return [mover](MergeStory& story) {
    story.Open("vb@example.org", "SEC payroll: the bank");
    story.Move("SEC payroll: the bank", story.readers, mover);
  };
}

// The other customer's request moved to a third customer's call (before the merge), and from there
// onto the call that remains.
Step HisRequestMovedToAThirdCall(Mover mover) {
  return [mover](MergeStory& story) {
    AThirdCustomerWrites(story);
    story.Move("SEC payroll", story.thirds, mover);
  };
}
Step HisRequestMovedOntoTheCallThatRemains(Mover mover) {
  return [mover](MergeStory& story) { story.Move("SEC payroll", story.readers, mover); };
}

// The message moved to the third customer's call and from there onto the call that remains.
Step MovedThroughAThirdCall(const std::string& subject, Mover mover) {
  return [subject, mover](MergeStory& story) {
    AThirdCustomerWrites(story);
    story.Move(subject, story.thirds, mover);
    story.Move(subject, story.readers, mover);
  };
}

constexpr char kNewAddress[] = "UPDATE qmContacts SET Email = 'vd2@example.org' WHERE Email = 'vd@example.org'";

// A technician's mail to the other customer under the number that remains is filed; then the
// statements change his contact's address, and the next mail goes to the new one.
Step ChangedAfterMailWasFiled(const std::vector<std::string>& statements) {
  return [statements](MergeStory& story) {
    MailedLaterAt("vd@example.org")(story);
    for (const std::string& statement : statements) story.Sql(statement);
    MailedLaterAt("vd2@example.org")(story);
  };
}

const HistoryCase kCases[] = {
    {.name = "Plain"},
    {.name = "WrittenFromItsOrganisationsSupportAddress",
     .records =
         [](MergeStory& story) {
           story.Sql(
               "INSERT INTO qmOrganizations (Description, SupportEmail, RegisteredEmail, IsCustomer) VALUES "
               "('Victim Corp', 'vb@example.org', 'accounts@victim.example', 1) RETURNING Id");
         },
     .after_merge = MailedLaterAt("vb@example.org"),
     .victim_now = "accounts@victim.example"},
    {.name = "AContactWhoseAddressChangesAfterTheMerge",
     .victim = "vd@example.org",
     .records = VictimIsAContact,
     .after_merge =
         [](MergeStory& story) {
           story.Sql("UPDATE qmContacts SET Email = 'vd2@example.org' WHERE Email = 'vd@example.org' RETURNING Id");
           MailedLaterAt("vd2@example.org")(story);
         },
     .victim_now = "vd2@example.org"},
    // The same once mail under the number that remains was filed: the address is read anew
    // however it changed, by a statement of the database's own while the tables' write counters
    // were off too.
    {.name = "AContactWhoseAddressChangesAfterMailWasFiled",
     .victim = "vd@example.org",
     .records = VictimIsAContact,
     .after_merge = ChangedAfterMailWasFiled({kNewAddress}),
     .victim_now = "vd2@example.org"},
    {.name = "AContactWhoseAddressChangesWhileTheWriteCountersAreOff",
     .victim = "vd@example.org",
     .records = VictimIsAContact,
     .after_merge = ChangedAfterMailWasFiled({"ALTER TABLE qmContacts DISABLE TRIGGER qmTableGeneration", kNewAddress,
                                              "ALTER TABLE qmContacts ENABLE ALWAYS TRIGGER qmTableGeneration"}),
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
     .after_merge = MailedLaterAt("vb@example.org"),
     .victim_now = ""},
    {.name = "AnAddressWithAComment", .victim = "vb@example.org (Victim B)", .victim_now = "vb@example.org"},
    // An address is a mailbox, not a word: a quoted local part with a comma is one.
    {.name = "AQuotedLocalPartWithAComma",
     .victim = "\"doe, j\"@example.org",
     .after_merge = MailedLaterAt("Doe <\"doe, j\"@example.org>")},
    // He also reads nothing the help desk writes the other customer later with a copy to itself.
    {.name = "TheReaderWritesAsTheHelpDesk",
     .reader = kDesk,
     .after_merge =
         [](MergeStory& story) {
           story.Mail(story.readers, "vb@example.org", kDesk, "Your payroll file, copied to the desk");
         }},
    // The help desk copied on its mail to the other customer is not he: its later mail under the
    // number that remains, copied to itself, stays the call's own.
    {.name = "TheHelpDeskCopiedOnTheOtherCustomersMail",
     .before_merge = [](MergeStory& story) { story.Mail(story.victims, "vb@example.org", kDesk, "SEC payroll: copy"); },
     .after_merge = [](MergeStory& story) { story.Mail(story.readers, "parts@example.com", kDesk, "Till: parts"); },
     .also_read = {"Till: parts"}},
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
    // A mail the help desk writes him later under the number that remains names his number, under
    // which his reply comes back; so does an answer to the reader's request that is sent to him.
    {.name = "ANewMailToTheOtherCustomerUnderTheRemainingNumber",
     .after_merge =
         [](MergeStory& story) {
           story.Mail(story.readers, "Victim <VB@example.org>", "", "Your payroll file");
           story.Mail(story.readers, "someone@example.com", "vb@example.org", "About your payroll",
                      story.MessageId("Till"));
           EXPECT_TRUE(story.Tagged("Your payroll file", story.victims));
           EXPECT_TRUE(story.Tagged("About your payroll", story.victims));
         }},
    {.name = "TheHelpDesksAddressInAnotherCaseCopiedOnTheOthersMail",
     .reader = "desk@example.net",
     .records =
         [](MergeStory& story) {
           WriteServedSetting(story.scene.Served().Host(), setting::kSmtpSenderAddress,
                              std::string("Help Desk <DESK@Example.NET>"));
         },
     .before_merge =
         [](MergeStory& story) { story.Mail(story.victims, "vb@example.org", "Desk@example.net", "Filed copy"); }},
    // The help desk wrote from an address its settings no longer name, and kept copies there.
    {.name = "TheHelpDesksFormerSenderAddressCopiedOnTheOthersMail",
     .reader = kDesk,
     .before_merge =
         [](MergeStory& story) {
           story.Mail(story.victims, "vb@example.org", kDesk, "Filed copy");
           WriteServedSetting(story.scene.Served().Host(), setting::kSmtpSenderAddress,
                              std::string("helpdesk@example.com"));
         }},
    // A technician saves a message window opened before a colleague merged the other customer's
    // call, putting its message on the call it now sits on; the call box does the same.
    {.name = "AStaleMessageWindowSavedOntoTheCallThatRemains",
     .before_merge =
         [](MergeStory& story) {
           TResultCode code{};
           story.window = DatasetIn(
               story.service.GetMessageEx(story.scene.Token(), story.MessageId("SEC payroll"), code), "Messages");
         },
     .after_merge =
         [](MergeStory& story) {
           TResultCode code{};
           const std::unique_ptr<rpc::Binary> saved = story.service.UpdateMessagesEx(
               story.scene.Token(), Encoded({UpdateOfFirstRow(story.window, {{"HelpcallId", story.readers}})}).get(),
               code);
           EXPECT_TRUE(FailureMessages(Decoded(saved)).empty());
           EXPECT_EQ(
               story.service.ReassignCallNumber(story.scene.Token(), story.MessageId("Re: SEC payroll"), story.readers),
               TResultCode::VEX_RESULT_OK);
         }},
    // The other customer's contact takes the reader's address after the merge, and the reader's
    // next call is merged in: the merge judges that call alone, the other customer stays another.
    {.name = "AContactGivenTheReadersAddressBeforeALaterMerge",
     .victim = "vd@example.org",
     .records = VictimIsAContact,
     .after_merge =
         [](MergeStory& story) {
           story.Sql("UPDATE qmContacts SET Email = 'att@example.org' WHERE Email = 'vd@example.org' RETURNING Id");
           story.Merge(story.Open("att@example.org", "Till again"), story.readers);
         },
     .also_read = {"Till again"},
     .victim_now = ""},
    // A member of the help desk writes from the address of a customer whose call was merged: a
    // user's address is no help desk's, and mail to him later is his.
    {.name = "TheOtherCustomerIsAUser",
     .records = AUserWritesFrom("vb@example.org"),
     .after_merge = MailedLaterAt("vb@example.org")},
    // A message moved onto the call that remains is filed as if it had come there, whichever way
    // it is moved: the other customer's is his, a third customer's is the call's own, and a move
    // and its undo leave a message as it was.
    {.name = "HisNextRequestPutOnTheCallThatRemainsInTheCallBox",
     .after_merge = HisNextRequestPutOnTheCallThatRemains(Mover::kCallBox)},
    {.name = "HisNextRequestPutOnTheCallThatRemainsInTheMessageWindow",
     .after_merge = HisNextRequestPutOnTheCallThatRemains(Mover::kMessageWindow)},
    {.name = "HisRequestMovedToAThirdCallAndOnToTheCallThatRemainsInTheCallBox",
     .before_merge = HisRequestMovedToAThirdCall(Mover::kCallBox),
     .after_merge = HisRequestMovedOntoTheCallThatRemains(Mover::kCallBox)},
    {.name = "HisRequestMovedToAThirdCallAndOnToTheCallThatRemainsInTheMessageWindow",
     .before_merge = HisRequestMovedToAThirdCall(Mover::kMessageWindow),
     .after_merge = HisRequestMovedOntoTheCallThatRemains(Mover::kMessageWindow)},
    {.name = "HisRequestMovedAwayByMistakeAndBackInTheCallBox",
     .after_merge = MovedThroughAThirdCall("SEC payroll", Mover::kCallBox)},
    {.name = "HisRequestMovedAwayByMistakeAndBackInTheMessageWindow",
     .after_merge = MovedThroughAThirdCall("SEC payroll", Mover::kMessageWindow)},
    {.name = "TheAnswerToHimMovedAwayByMistakeAndBack",
     .after_merge = MovedThroughAThirdCall("Re: SEC payroll", Mover::kCallBox)},
    {.name = "TheReadersOwnRequestMovedAwayByMistakeAndBack",
     .after_merge = MovedThroughAThirdCall("Till", Mover::kMessageWindow)},
    {.name = "AThirdCustomersRequestMovedOntoTheCallThatRemains",
     .after_merge =
         [](MergeStory& story) {
           AThirdCustomerWrites(story);
           story.Move("Printer", story.readers, Mover::kCallBox);
         },
     .also_read = {"Printer"}},
    // A user merges two calls of his own: he reads both.
    {.name = "AUsersOwnCallsMerged",
     .victim = "emp@example.org",
     .reader = "emp@example.org",
     .records = AUserWritesFrom("emp@example.org"),
     .also_read = {"SEC payroll", "Re: SEC payroll"},
     .victim_now = ""},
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
  story.Merge(story.victims, story.readers);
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

// A chain: the reader's second call and the other customer's call go into the reader's, which goes
// into the other customer's second call. Each merge judges the calls it moves against the call
// they go into: each customer reads his own along the chain, and what the reader adds under his
// second call's number is never the other customer's to read.
TEST(MergedCallChain, EachCustomerReadsHisOwnAlongTheChain) {
  MergeStory story;
  contract::IVexService& service = story.service;
  const auto read = [&](std::int32_t call, const std::string& email) {
    TResultCode code{};
    return Summaries(service.GetSupportHistory(call, email, code));
  };
  const std::int32_t victims = story.Open("vb@example.org", "SEC payroll");
  const std::int32_t readers = story.Open("att@example.org", "Till");
  const std::int32_t readers2 = story.Open("ATT@example.org", "Till again");
  story.Mail(victims, "vb@example.org", "", "Re: SEC payroll");
  story.Merge(readers2, readers);
  story.Merge(victims, readers);
  EXPECT_EQ(read(readers, "att@example.org"), Sorted({"Till", "Till again"}));
  const std::int32_t victims2 = story.Open("vb@example.org", "SEC payroll again");
  story.Merge(readers, victims2);
  const std::vector<std::string> victims_own = Sorted({"SEC payroll", "Re: SEC payroll", "SEC payroll again"});
  EXPECT_EQ(read(victims2, "vb@example.org"), victims_own);
  EXPECT_TRUE(read(readers2, "att@example.org").empty());
  ASSERT_EQ(service.NewSupportActivity(PortalFollowUp(readers2, "att@example.org", "Any news on the till?").get()),
            TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(read(victims2, "vb@example.org"), victims_own);
}

// A customer's second request is moved to another call by mistake, his second call is merged into
// his first, and the request is moved back onto the call that remains: it is his to read there,
// as the rest of his merged call is.
TEST(MergedCallChain, HisOwnRequestMovedBackOntoTheCallHisOtherCallWentIntoIsHis) {
  MergeStory story;
  const std::int32_t first = story.Open("att@example.org", "Till");
  const std::int32_t second = story.Open("att@example.org", "Till again");
  AThirdCustomerWrites(story);
  story.Move("Till again", story.thirds, Mover::kCallBox);
  story.Merge(second, first);
  story.Move("Till again", first, Mover::kMessageWindow);
  TResultCode code{};
  EXPECT_EQ(Summaries(story.service.GetSupportHistory(first, "att@example.org", code)), Sorted({"Till", "Till again"}));
}

INSTANTIATE_TEST_SUITE_P(Doors, MergedCallHistory, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HistoryCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vex::service::testing
