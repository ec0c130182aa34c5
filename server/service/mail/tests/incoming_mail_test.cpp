// Mail fetched from a real POP3 mailbox becomes inbox messages with their parts, on the calls
// their tracking tags name.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "server/service/mail/tests/mail_scene.h"
#include "server/service/tests/support/streams.h"

namespace vex::service::testing {
namespace {

struct StoredRow {
  const char* file;
  std::string subject;
  int part_files = 0;  // attachment rows, each a file in the message-file folder
  std::string content_type = "text/plain";
};

const StoredRow kFixtures[] = {
    {"missing-charset.eml", "Caf\xC3\xA9 machine"},
    {"wrong-charset.eml", "Gr\xC3\xBC\xC3\x9F" "e"},
    {"broken-from.eml", "Broken sender"},
    {"long-date.eml", "Odd date"},
    {"unquoted-boundary.eml", "Unquoted boundary", 1},
    {"rfc2231-name.eml", "Report", 1},
    {"attached-message.eml", "Fwd: outage", 1},
    {"empty-body.eml", "Nothing to say"},
    {"no-message-id.eml", "No id"},
    {"nested-multipart.eml", "Nested", 2, "text/html"},
    {"uuencode.eml", "Old style", 1},
    {"long-references.eml", "Re: Re: Re: thread"},
};

std::string MessageOf(MailScene& scene, const std::string& subject, const std::string& column) {
  return scene.Sql("SELECT " + column + " FROM qmMessages WHERE Subject = '" + subject + "'");
}

// Folders in the way of a part file under every id a fetch may give its mail.
void BlockPartFile(MailScene& scene, const std::string& suffix, bool blocked) {
  for (int id = 1; id <= 40; ++id) {
    const std::string path = scene.MessageFolder() + std::to_string(id) + suffix;
    if (blocked) {
      std::filesystem::create_directories(path);
    } else {
      std::filesystem::remove(path);
    }
  }
}

// The regular files in the message-file folder.
std::set<std::string> MessageFiles(MailScene& scene) {
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(scene.MessageFolder()))
    if (entry.is_regular_file()) files.insert(entry.path().filename().string());
  return files;
}

class IncomingMail : public ::testing::Test {
 protected:
  // A mail the clerk queues, to go out with the next mail check.
  contract::TResultCode QueueMail(const std::string& subject) {
    return scene_.Service().SendMessage(scene_.Token(), "ann@example.org", "", "", "Clerk", "clerk@example.org", 2,
                                        subject, "Body", "", contract::TSendOption::sopAwaitResponse, nullptr, "",
                                        contract::TMessageAction::MESSAGE_ACTION_QUEUE, false);
  }

  // A call opened through the portal from that address.
  std::int32_t OpenByPortal(const std::string& email, const std::string& subject) {
    contract::TSupportRequestNew request;
    request.CustomerEmail = email;
    request.Subject = subject;
    std::int32_t call = 0;
    EXPECT_EQ(scene_.Service().NewSupportRequest(&request, call), contract::TResultCode::VEX_RESULT_OK);
    return call;
  }

  void Merge(std::int32_t merged, std::int32_t remaining) {
    contract::TIds ids;
    ids.AddItem(merged);
    ASSERT_EQ(scene_.Service().MergeHelpcalls(scene_.Token(), &ids, remaining), contract::TResultCode::VEX_RESULT_OK);
  }

  // The summaries of the call's history as the portal answers that address, sorted.
  std::vector<std::string> PortalRead(std::int32_t call, const std::string& email) {
    contract::TResultCode code{};
    const data::DataStream history = Decoded(scene_.Service().GetSupportHistory(call, email, code));
    EXPECT_EQ(code, contract::TResultCode::VEX_RESULT_OK);
    const data::Dataset& activity = *history.FindDataset("HelpcallActivity");
    std::vector<std::string> read;
    for (const data::Row& row : activity.rows)
      read.push_back(row[data::FieldIndex(activity.fields, "Summary", activity.name)].AsString());
    std::sort(read.begin(), read.end());
    return read;
  }

  MailScene scene_;
};

// A folder in the way of one mail's part file makes it fail, and only it.
TEST_F(IncomingMail, EveryFixtureIsStoredWithItsPartsAndABadMailStopsNoOther) {
  for (const StoredRow& row : kFixtures) scene_.Mailbox().Deliver(MailFixture(row.file));
  std::string blocked = MailFixture("unquoted-boundary.eml");
  blocked.replace(blocked.find("<unquoted-boundary@"), 19, "<blocked@");
  for (std::size_t at = blocked.find("log.txt"); at != std::string::npos; at = blocked.find("log.txt", at))
    blocked.replace(at, 7, "blocked.txt");
  scene_.Mailbox().Deliver("X-Blocked: yes\r\n" + blocked);
  BlockPartFile(scene_, "_1_blocked.txt", true);
  scene_.CheckMail();
  EXPECT_EQ(scene_.Sql("SELECT count(*) FROM qmMessages"), std::to_string(std::size(kFixtures)));
  EXPECT_NE(scene_.EventLog().find("_1_blocked.txt: "), std::string::npos);
  EXPECT_NE(scene_.EventLog().find("Error adding message: "), std::string::npos);
  for (const StoredRow& row : kFixtures) {
    SCOPED_TRACE(row.file);
    const std::string id = MessageOf(scene_, row.subject, "min(Id)");
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(MessageOf(scene_, row.subject, "min(ContentType)"), row.content_type);
    EXPECT_EQ(MessageOf(scene_, row.subject, "min(FolderId)::text || min(Status)::text"), "-10");
    EXPECT_NE(MessageOf(scene_, row.subject, "min(HelpcallId)"), "");
    EXPECT_EQ(scene_.Sql("SELECT count(*) FROM qmAttachments WHERE ItemId = " + id), std::to_string(row.part_files));
    const std::string files =
        scene_.Sql("SELECT coalesce(string_agg(FilePath, '|'), '') FROM qmAttachments WHERE ItemId = " + id);
    for (std::size_t start = 0; !files.empty() && start <= files.size();) {
      const std::size_t end = std::min(files.find('|', start), files.size());
      EXPECT_TRUE(std::filesystem::is_regular_file(scene_.MessageFolder() + files.substr(start, end - start)));
      start = end + 1;
    }
  }
  const std::string report = MessageOf(scene_, "Report", "min(Id)");
  EXPECT_EQ(scene_.Sql("SELECT FilePath FROM qmAttachments WHERE ItemId = " + report),
            report + "_1_Bericht f\xC3\xBCr M\xC3\xA4rz.pdf");
  // Once the way is clear, the next fetch stores the mail that failed, and nothing twice.
  BlockPartFile(scene_, "_1_blocked.txt", false);
  scene_.CheckMail();
  EXPECT_EQ(scene_.Sql("SELECT count(*) FROM qmMessages"), std::to_string(std::size(kFixtures) + 1));
  EXPECT_EQ(scene_.Sql("SELECT count(*) FROM qmMessages WHERE ExtraHeaders LIKE '%X-Blocked: yes%'"), "1");
}

TEST_F(IncomingMail, HeaderTextsAreCutToTheirColumnsAndAMailWithoutDateTakesTheFetchTime) {
  scene_.Mailbox().Deliver(MailFixture("long-references.eml"));
  scene_.Mailbox().Deliver(MailFixture("long-date.eml"));
  scene_.CheckMail();
  EXPECT_EQ(MessageOf(scene_, "Re: Re: Re: thread", "length(MessageReferences)"), "255");
  EXPECT_EQ(MessageOf(scene_, "Odd date", "(abs(extract(epoch FROM DateSent - DateReceived)) < 60)::text"), "true");
}

// Encoded words may decode to line breaks; no stored header text or new call keeps them.
TEST_F(IncomingMail, LineBreaksInDecodedHeadersAreNotStored) {
  scene_.Mailbox().Deliver("From: =?utf-8?q?Eve=0D=0ABcc:_x?= <eve@example.org>\r\n"
                           "Subject: =?utf-8?q?Hello=0D=0AX-Injected:_1?=\r\n"
                           "Cc: =?utf-8?q?Carl=0A?= <carl@example.org>\r\n\r\nbody\r\n");
  scene_.CheckMail();
  const std::string stored = scene_.Sql("SELECT m.Sender || m.Subject || m.CCList || h.CustomerName || h.Subject "
                                        "FROM qmMessages m JOIN qmHelpcalls h ON h.Id = m.HelpcallId");
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(stored.find_first_of("\r\n"), std::string::npos) << stored;
}

// An attached message is kept in its wire form, every line ended by CR LF.
TEST_F(IncomingMail, AnAttachedMessageIsKeptWithItsCrLfLineEnds) {
  scene_.Mailbox().Deliver(MailFixture("attached-message.eml"));
  scene_.CheckMail();
  const std::string file = scene_.Sql("SELECT FilePath FROM qmAttachments");
  std::ifstream in(scene_.MessageFolder() + file, std::ios::binary);
  const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(kept.find("Subject: Outage tonight\r\n"), std::string::npos) << kept;
  for (std::size_t at = kept.find('\n'); at != std::string::npos; at = kept.find('\n', at + 1))
    EXPECT_TRUE(at > 0 && kept[at - 1] == '\r') << "a bare line feed at " << at;
}

TEST_F(IncomingMail, FetchingTwiceStoresNothingTwiceAlsoAfterTheClockMoved) {
  scene_.Mailbox().Deliver(MailFixture("no-message-id.eml"));
  scene_.Mailbox().Deliver(MailFixture("nested-multipart.eml"));
  scene_.CheckMail();
  ASSERT_EQ(scene_.Sql("SELECT count(*) FROM qmMessages"), "2");
  // As if the server's zone had changed since: the stored dates no longer match the headers'.
  scene_.Sql("UPDATE qmMessages SET DateSent = DateSent + interval '1 hour' RETURNING 1");
  scene_.CheckMail();
  scene_.Mailbox().Deliver(MailFixture("empty-body.eml"));
  scene_.CheckMail();
  EXPECT_EQ(scene_.Sql("SELECT count(*) FROM qmMessages"), "3");
  EXPECT_EQ(scene_.Sql("SELECT count(*) FROM qmMessages WHERE Status = 0 AND FolderId = -1"), "3");
}

// As stored by a fetch that kept no unique ids: the headers know the mails, which take their ids.
TEST_F(IncomingMail, AMailStoredUnderNoUniqueIdIsKnownByItsHeadersAndTakesItsId) {
  scene_.Mailbox().Deliver(MailFixture("no-message-id.eml"));
  scene_.Mailbox().Deliver(MailFixture("nested-multipart.eml"));
  scene_.CheckMail();
  scene_.Sql("UPDATE qmMessages SET UID = NULL RETURNING 1");
  scene_.CheckMail();
  EXPECT_EQ(scene_.Sql("SELECT count(*) || ' ' || count(UID) FROM qmMessages"), "2 2");
}

TEST_F(IncomingMail, TwoCopiesOfAMailInOneFetchAreStoredOnce) {
  scene_.Mailbox().Deliver(MailFixture("no-message-id.eml"));
  scene_.Mailbox().Deliver(MailFixture("no-message-id.eml"));
  scene_.CheckMail();
  EXPECT_EQ(scene_.Sql("SELECT count(*) FROM qmMessages"), "1");
}

// A mail from `from` to `to` with that subject and text.
std::string Written(const std::string& from, const std::string& to, const std::string& subject,
                    const std::string& text) {
  return "From: " + from + "\r\nTo: " + to + "\r\nSubject: " + subject +
         "\r\nDate: Mon, 14 Dec 2026 10:00:00 +0000\r\n\r\n" + text + "\r\n";
}

std::string Tagged(const std::string& number, const std::string& subject,
                   const std::string& from = "Cust <cust@example.org>") {
  return Written(from, "desk@example.org", subject, "Thanks.\r\n<VEX Tracking No.>" + number + "</VEX Tracking No.>");
}

TEST_F(IncomingMail, AReplyWithItsTrackingTagLandsOnItsCallAndReopensIt) {
  const std::string closed = scene_.Sql(
      "INSERT INTO qmHelpcalls (DateOpened, Subject, Status, Priority, CategoryId, DateClosed) "
      "VALUES (LOCALTIMESTAMP, 'Printer', 1, 3, -2, LOCALTIMESTAMP) RETURNING Id");
  scene_.Mailbox().Deliver(Tagged(closed, "Re: Printer"));
  scene_.Mailbox().Deliver(Tagged("99999", "Unknown call"));
  scene_.Mailbox().Deliver(Tagged("4294967297", "Not a 32-bit number"));
  scene_.Mailbox().Deliver(Tagged("0", "Zero"));
  scene_.CheckMail();
  EXPECT_EQ(MessageOf(scene_, "Re: Printer", "min(HelpcallId)"), closed);
  EXPECT_EQ(scene_.Sql("SELECT Status::text || (DateClosed IS NULL)::text FROM qmHelpcalls WHERE Id = " + closed), "3true");
  for (const char* subject : {"Unknown call", "Not a 32-bit number", "Zero"}) {
    SCOPED_TRACE(subject);
    const std::string call = MessageOf(scene_, subject, "min(HelpcallId)");
    EXPECT_NE(call, closed);
    EXPECT_EQ(scene_.Sql("SELECT CustomerEmail || '|' || Subject FROM qmHelpcalls WHERE Id = " + call),
              std::string("cust@example.org|") + subject);
  }
}

// A reply tagged with a call merged away lands on the call that remains, also after that one was
// merged on in turn, and reopens it. One tagged with a deleted call is a reply whose call is not
// there: it opens a new call, and nothing is hidden in the archived one.
TEST_F(IncomingMail, AReplyToACallMergedAwayFindsTheCallThatRemainsAndOneToADeletedCallOpensANewOne) {
  const auto call = [&](const std::string& subject) {
    return scene_.Sql(
        "INSERT INTO qmHelpcalls (DateOpened, Subject, Status, Priority, CategoryId) "
        "VALUES (LOCALTIMESTAMP, '" +
        subject + "', 4, 3, -2) RETURNING Id");
  };
  const auto merge = [&](const std::string& merged, const std::string& into) {
    contract::TIds ids;
    ids.AddItem(std::stoi(merged));
    ASSERT_EQ(scene_.Service().MergeHelpcalls(scene_.Token(), &ids, std::stoi(into)),
              contract::TResultCode::VEX_RESULT_OK);
  };
  const std::string first = call("Toner"), second = call("Toner again"), remaining = call("Toner empty");
  merge(first, second);
  merge(second, remaining);
  const std::string deleted = call("Scanner");
  ASSERT_EQ(scene_.Service().EWFDeleteHelpcalls(scene_.Token(), deleted), contract::TResultCode::VEX_RESULT_OK);
  scene_.Mailbox().Deliver(Tagged(first, "Re: Toner"));
  scene_.Mailbox().Deliver(Tagged(second, "Re: Toner again"));
  scene_.Mailbox().Deliver(Tagged(deleted, "Re: Scanner"));
  scene_.CheckMail();

  EXPECT_EQ(MessageOf(scene_, "Re: Toner", "min(HelpcallId)"), remaining);
  EXPECT_EQ(MessageOf(scene_, "Re: Toner again", "min(HelpcallId)"), remaining);
  EXPECT_EQ(scene_.Sql("SELECT Status FROM qmHelpcalls WHERE Id = " + remaining), "3");
  const std::string opened = MessageOf(scene_, "Re: Scanner", "min(HelpcallId)");
  EXPECT_NE(opened, deleted);
  EXPECT_EQ(
      scene_.Sql("SELECT CustomerEmail || '|' || Subject || '|' || IsArchived FROM qmHelpcalls WHERE Id = " + opened),
      "cust@example.org|Re: Scanner|0");
  EXPECT_EQ(scene_.Sql("SELECT count(*) FROM qmMessages WHERE HelpcallId = " + deleted), "0");
}

// The customer of a call merged into another customer's goes on by mail: the technician's answer
// to what he added under his number names that number, and his reply tagged with it is filed for
// him, as what he added is; the remaining call's customer reads none of it on the portal.
TEST_F(IncomingMail, TheMailOfTheCustomerOfACallMergedIntoAnothersIsFiledForHim) {
  contract::IVexService& service = scene_.Service();
  const std::int32_t victims = OpenByPortal("cust@example.org", "SEC payroll");
  const std::int32_t readers = OpenByPortal("att@example.org", "Till");
  Merge(victims, readers);
  contract::TSupportRequestActivity added;
  added.HelpcallId = victims;
  added.CustomerEmail = "cust@example.org";
  added.Details = "Any news?";
  ASSERT_EQ(service.NewSupportActivity(&added), contract::TResultCode::VEX_RESULT_OK);
  ASSERT_EQ(service.SendMessage(scene_.Token(), "cust@example.org", "", "", "Clerk", "clerk@example.org", 2,
                                "Re: SEC payroll", "Soon.", std::to_string(readers),
                                contract::TSendOption::sopSendImmediately, nullptr,
                                scene_.Sql("SELECT Id FROM qmMessages WHERE Body = 'Any news?'"),
                                contract::TMessageAction::MESSAGE_ACTION_REPLY, false),
            contract::TResultCode::VEX_RESULT_OK);
  const std::string tag = "<VEX Tracking No.>" + std::to_string(victims) + "</VEX Tracking No.>";
  ASSERT_EQ(scene_.Smtp().WaitForMessages(1).size(), 1u);
  EXPECT_NE(MessageOf(scene_, "Re: SEC payroll", "Body").find(tag), std::string::npos);
  scene_.Mailbox().Deliver(Tagged(std::to_string(victims), "Re: Re: SEC payroll"));
  scene_.CheckMail();
  EXPECT_EQ(MessageOf(scene_, "Re: Re: SEC payroll", "HelpcallId"), std::to_string(readers));
  EXPECT_EQ(PortalRead(readers, "att@example.org"), std::vector<std::string>{"Till"});
}

// The help desk writes the customer of a call merged into another's anew under the number that
// remains, and he answers that mail; he also writes under that number himself, since the portal
// tells him it. Each mail is filed for him, never for the remaining call's customer, whose own
// mail under the number stays his.
TEST_F(IncomingMail, TheOtherCustomersMailUnderTheNumberThatRemainsIsFiledForHim) {
  const std::int32_t victims = OpenByPortal("cust@example.org", "SEC payroll");
  const std::int32_t readers = OpenByPortal("att@example.org", "Till");
  Merge(victims, readers);
  ASSERT_EQ(scene_.Service().SendMessage(scene_.Token(), "Cust <CUST@example.org>", "", "", "Clerk",
                                         "clerk@example.org", 2, "Your payroll file", "Here it is.",
                                         std::to_string(readers), contract::TSendOption::sopSendImmediately, nullptr,
                                         "", contract::TMessageAction::MESSAGE_ACTION_SEND, false),
            contract::TResultCode::VEX_RESULT_OK);
  ASSERT_EQ(scene_.Smtp().WaitForMessages(1).size(), 1u);
  const std::string sent = MessageOf(scene_, "Your payroll file", "Body");
  scene_.Mailbox().Deliver(
      Written("Cust <cust@example.org>", "desk@example.org", "Re: Your payroll file", "Thanks.\r\n> " + sent));
  scene_.Mailbox().Deliver(Tagged(std::to_string(readers), "SEC payroll: salary of May", "cust@example.org"));
  // A display name is no party, whatever address it spells; those written to are none either.
  scene_.Mailbox().Deliver(
      Tagged(std::to_string(readers), "SEC payroll: signed", "\"att@example.org\" <CUST@example.org>"));
  scene_.Mailbox().Deliver(Written("Cust <cust@example.org>", "desk@example.org, att@example.org",
                                   "SEC payroll: to both",
                                   "<VEX Tracking No.>" + std::to_string(readers) + "</VEX Tracking No.>"));
  scene_.Mailbox().Deliver(Tagged(std::to_string(readers), "Till: paper", "Att <att@example.org>"));
  scene_.CheckMail();
  for (const char* subject : {"Your payroll file", "Re: Your payroll file", "SEC payroll: salary of May",
                              "SEC payroll: signed", "SEC payroll: to both", "Till: paper"})
    EXPECT_EQ(MessageOf(scene_, subject, "HelpcallId"), std::to_string(readers)) << subject;
  EXPECT_EQ(PortalRead(readers, "att@example.org"), (std::vector<std::string>{"Till", "Till: paper"}));
}

// Under the number that remains, the other customer writes from the address he wrote from before
// the merge, his organisation's support address, where the records name him by another: his mail
// is his. The remaining call's customer's own mail with a copy to him stays the reader's.
TEST_F(IncomingMail, TheOtherCustomersMailFromTheAddressHeWroteFromIsHis) {
  scene_.Sql(
      "INSERT INTO qmOrganizations (Description, SupportEmail, RegisteredEmail, IsCustomer) VALUES "
      "('Victim Corp', 'cust@example.org', 'accounts@victim.example', 1) RETURNING Id");
  const std::int32_t victims = OpenByPortal("cust@example.org", "SEC payroll");
  const std::int32_t readers = OpenByPortal("att@example.org", "Till");
  Merge(victims, readers);
  scene_.Mailbox().Deliver(Tagged(std::to_string(readers), "SEC payroll: salary of May", "cust@example.org"));
  scene_.Mailbox().Deliver(
      "From: att@example.org\r\nReply-To: Cust <cust@example.org>\r\nTo: desk@example.org\r\n"
      "Cc: cust@example.org\r\nSubject: Till: copied\r\nDate: Mon, 14 Dec 2026 10:00:00 +0000\r\n"
      "\r\nHi.\r\n<VEX Tracking No.>" +
      std::to_string(readers) + "</VEX Tracking No.>\r\n");
  scene_.CheckMail();
  EXPECT_EQ(PortalRead(readers, "att@example.org"), (std::vector<std::string>{"Till", "Till: copied"}));
}

// The customer of a call merged into another's gave, before the merge, a Reply-To naming the
// remaining call's customer's colleagues: those addresses are not his, so a colleague's later mail
// under the number that remains is the remaining call's customer's to read.
TEST_F(IncomingMail, TheAddressesTheOtherCustomersReplyToGaveAreNotHis) {
  const std::int32_t readers = OpenByPortal("vb@example.org", "SEC payroll");
  const std::int32_t others = OpenByPortal("att@example.org", "Till");
  scene_.Mailbox().Deliver(
      "From: att@example.org\r\nReply-To: att@example.org, colleague@example.org\r\nTo: desk@example.org\r\n"
      "Subject: Till: more\r\nDate: Mon, 14 Dec 2026 10:00:00 +0000\r\n\r\nHi.\r\n<VEX Tracking No.>" +
      std::to_string(others) + "</VEX Tracking No.>\r\n");
  scene_.CheckMail();
  Merge(others, readers);
  scene_.Mailbox().Deliver(Tagged(std::to_string(readers), "SEC payroll: May", "Colleague <colleague@example.org>"));
  scene_.CheckMail();
  EXPECT_EQ(PortalRead(readers, "vb@example.org"), (std::vector<std::string>{"SEC payroll", "SEC payroll: May"}));
}

// A colleague of the other customer writes under the number that remains, copying him or writing to
// him: the mail is his. A colleague's mail that names both customers stays the reader's.
TEST_F(IncomingMail, AColleaguesMailToTheOtherCustomerUnderTheNumberThatRemainsIsHis) {
  const std::int32_t victims = OpenByPortal("cust@example.org", "SEC payroll");
  const std::int32_t readers = OpenByPortal("att@example.org", "Till");
  Merge(victims, readers);
  const auto from_a_colleague = [&](const std::string& to, const std::string& cc, const std::string& subject) {
    return "From: Colleague <colleague@example.org>\r\nTo: " + to + "\r\nCc: " + cc + "\r\nSubject: " + subject +
           "\r\nDate: Mon, 14 Dec 2026 10:00:00 +0000\r\n\r\nHi.\r\n<VEX Tracking No.>" + std::to_string(readers) +
           "</VEX Tracking No.>\r\n";
  };
  scene_.Mailbox().Deliver(from_a_colleague("desk@example.org", "Cust <CUST@example.org>", "SEC payroll: accounts"));
  scene_.Mailbox().Deliver(from_a_colleague("desk@example.org, cust@example.org", "", "SEC payroll: to him"));
  scene_.Mailbox().Deliver(from_a_colleague("desk@example.org", "cust@example.org, att@example.org", "Till: both"));
  scene_.CheckMail();
  EXPECT_EQ(PortalRead(readers, "att@example.org"), (std::vector<std::string>{"Till", "Till: both"}));
}

// The customer of a call merged into another customer's writes from another address of his under
// his own number, so the mail is his; a technician moves it to another call by mistake and back:
// it is his again, as it was, and the remaining call's customer never reads it.
TEST_F(IncomingMail, HisMailFromAnotherAddressUnderHisNumberMovedAwayAndBackStaysHis) {
  const std::int32_t victims = OpenByPortal("cust@example.org", "SEC payroll");
  const std::int32_t readers = OpenByPortal("att@example.org", "Till");
  const std::int32_t thirds = OpenByPortal("third@example.com", "Printer");
  Merge(victims, readers);
  scene_.Mailbox().Deliver(
      "From: Cust <cust.home@example.net>\r\nTo: desk@example.org\r\nSubject: SEC payroll: home"
      "\r\nDate: Mon, 14 Dec 2026 10:00:00 +0000\r\n\r\nHi.\r\n<VEX Tracking No.>" +
      std::to_string(victims) + "</VEX Tracking No.>\r\n");
  scene_.CheckMail();
  ASSERT_EQ(PortalRead(readers, "att@example.org"), std::vector<std::string>{"Till"});
  const std::int32_t message = std::stoi(scene_.Sql("SELECT Id FROM qmMessages WHERE Subject = 'SEC payroll: home'"));
  for (const std::int32_t call : {thirds, readers})
    ASSERT_EQ(scene_.Service().ReassignCallNumber(scene_.Token(), message, call), contract::TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(PortalRead(readers, "att@example.org"), std::vector<std::string>{"Till"});
}

// Both customers write through forms, which name each by its Reply-To: what the other customer
// writes so under the number that remains is his, through the form he used before or another, and
// what the remaining call's customer writes so is the reader's own. What the other customer writes
// from his own address is his, though its Reply-To names the reader.
TEST_F(IncomingMail, AFormsMailUnderTheNumberThatRemainsIsHisWhomItsReplyToNames) {
  const std::int32_t readers = OpenByPortal("vb@example.org", "SEC payroll");
  const std::int32_t others = OpenByPortal("att@example.org", "Till");
  const auto by_form = [](const std::string& writer, std::int32_t call, const std::string& subject,
                          const std::string& form = "noreply@form.example") {
    return "From: " + form + "\r\nReply-To: " + writer + "\r\nTo: desk@example.org\r\nSubject: " + subject +
           "\r\nDate: Mon, 14 Dec 2026 10:00:00 +0000\r\n\r\nHi.\r\n<VEX Tracking No.>" + std::to_string(call) +
           "</VEX Tracking No.>\r\n";
  };
  scene_.Mailbox().Deliver(by_form("att@example.org", others, "Till: more"));
  scene_.CheckMail();
  Merge(others, readers);
  scene_.Mailbox().Deliver(by_form("att@example.org", readers, "Till: secret"));
  scene_.Mailbox().Deliver(by_form("att@example.org", readers, "Till: survey", "forms@survey.example"));
  scene_.Mailbox().Deliver(by_form("vb@example.org", readers, "Till: answer the team", "att@example.org"));
  scene_.Mailbox().Deliver(by_form("vb@example.org", readers, "SEC payroll: mine"));
  scene_.CheckMail();
  EXPECT_EQ(PortalRead(readers, "vb@example.org"), (std::vector<std::string>{"SEC payroll", "SEC payroll: mine"}));
}

// The help desk is written to at an address none of its settings names (an alias its mailbox
// receives), under which the remaining call's customer opened his call: a mail written to that
// address is not his for it.
TEST_F(IncomingMail, TheMailToAnAliasOfTheHelpDeskIsNotTheAliasCustomers) {
  scene_.Mailbox().Deliver(
      Written("Victim <vb@example.org>", "Support <support@example.org>", "SEC payroll", "The salaries."));
  scene_.CheckMail();
  const std::int32_t victims = std::stoi(MessageOf(scene_, "SEC payroll", "HelpcallId"));
  const std::int32_t readers = OpenByPortal("support@example.org", "Till");
  Merge(victims, readers);
  EXPECT_EQ(PortalRead(readers, "support@example.org"), std::vector<std::string>{"Till"});
}

// A mail from a@example.org dated `days_ago` days back, its headers followed by `rest`.
std::string Dated(const std::string& subject, int days_ago, const std::string& rest = "\r\nbody\r\n") {
  const std::time_t then = std::time(nullptr) - days_ago * 86400;
  std::tm utc{};
  gmtime_r(&then, &utc);
  char date[64];
  std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S +0000", &utc);
  return "From: a@example.org\r\nSubject: " + subject + "\r\nDate: " + date + "\r\n" + rest;
}

// After the server's zone changed and the mailbox renewed its unique ids, an unchanged mailbox is
// stored no second time: a mail is known by its date in UTC, one without a date by its size,
// and each copy so known takes its id: the next fetch retrieves nothing, "Delete Mail" removes it.
TEST_F(IncomingMail, AKnownMailTakesEveryIdTheMailboxGivesItWhateverTheServersZone) {
  const std::string dated = Dated("Dated", 1);
  scene_.Mailbox().Deliver(dated);
  scene_.Mailbox().Deliver(dated);  // a second copy
  scene_.Mailbox().Deliver("From: a@example.org\r\nSubject: Undated\r\n\r\nbody\r\n");
  scene_.CheckMail();
  const std::string stored = "SELECT string_agg(Subject, ',' ORDER BY Subject) FROM qmMessages";
  ASSERT_EQ(scene_.Sql(stored), "Dated,Undated");
  // As if the server's zone had changed since: the local times it stored are an hour off.
  scene_.Sql("UPDATE qmMessages SET DateSent = DateSent + interval '1 hour', "
             "DateReceived = DateReceived + interval '1 hour' RETURNING 1");
  scene_.Mailbox().RenewUniqueIds();
  scene_.CheckMail();
  EXPECT_EQ(scene_.Sql(stored), "Dated,Undated");
  EXPECT_EQ(scene_.Sql("SELECT count(*) FROM qmHelpcalls"), "2");
  scene_.Set(setting::kDeleteMail, true);
  scene_.Set(setting::kDeleteMailInterval, 0);
  scene_.CheckMail();
  EXPECT_EQ(scene_.Mailbox().Retrievals(3) - scene_.Mailbox().Retrievals(2), 0u);
  EXPECT_EQ(scene_.Mailbox().MailCount(), 0u);
  EXPECT_EQ(scene_.Sql(stored), "Dated,Undated");
}

TEST_F(IncomingMail, OnlyStoredMailOlderThanTheIntervalLeavesTheMailbox) {
  scene_.Set(setting::kDeleteMail, true);
  scene_.Set(setting::kDeleteMailInterval, 5);
  scene_.Mailbox().Deliver(Dated("Six days", 6));
  scene_.Mailbox().Deliver(Dated("Four days", 4));
  scene_.CheckMail();
  EXPECT_EQ(scene_.Sql("SELECT count(*) FROM qmMessages"), "2");
  EXPECT_EQ(scene_.Mailbox().MailCount(), 1u);
}

// Mails are stored several to a transaction: the second fetched fails on its second part file,
// after its first was written.
TEST_F(IncomingMail, ABadMailAmongOthersIsNeitherStoredNorDeletedNorLeavesAFile) {
  scene_.Set(setting::kDeleteMail, true);
  scene_.Set(setting::kDeleteMailInterval, 0);
  const auto parts = [](const std::string& prefix) {
    return "Content-Type: multipart/mixed; boundary=\"b\"\r\n\r\n--b\r\nContent-Type: text/plain\r\n\r\nbody\r\n"
           "--b\r\nContent-Type: application/octet-stream\r\nContent-Disposition: attachment; filename=\"" + prefix +
           "first.bin\"\r\n\r\none\r\n--b\r\nContent-Type: application/octet-stream\r\nContent-Disposition: attachment; "
           "filename=\"" + prefix + "second.bin\"\r\n\r\ntwo\r\n--b--\r\n";
  };
  scene_.Mailbox().Deliver(Dated("Third", 1, parts("")));
  scene_.Mailbox().Deliver(Dated("Bad", 1, parts("bad-")));
  scene_.Mailbox().Deliver(Dated("First", 1, parts("")));
  BlockPartFile(scene_, "_2_bad-second.bin", true);
  scene_.CheckMail();
  EXPECT_EQ(scene_.Sql("SELECT string_agg(Subject, ',' ORDER BY Id) FROM qmMessages"), "First,Third");
  const std::string stored = scene_.Sql("SELECT string_agg(FilePath, ',' ORDER BY FilePath) FROM qmAttachments");
  std::string found;
  for (const std::string& file : MessageFiles(scene_)) found += (found.empty() ? "" : ",") + file;
  EXPECT_EQ(found, stored);
  EXPECT_EQ(scene_.Sql("SELECT count(*) FROM qmAttachments WHERE FilePath LIKE '%\\_first.bin'"), "2");
  EXPECT_NE(scene_.EventLog().find("_2_bad-second.bin: "), std::string::npos);
  EXPECT_EQ(scene_.Mailbox().MailCount(), 1u);
  BlockPartFile(scene_, "_2_bad-second.bin", false);
  scene_.CheckMail();
  EXPECT_EQ(scene_.Sql("SELECT string_agg(Subject, ',' ORDER BY Id) FROM qmMessages"), "First,Third,Bad");
  EXPECT_EQ(scene_.Mailbox().MailCount(), 0u);
}

// 64 characters of four bytes each make a name longer than a file name may be.
TEST_F(IncomingMail, AnAttachmentNamedInFourByteCharactersIsKeptUnderANameTheDiskTakes) {
  std::string encoded, smiles;
  for (int i = 0; i < 64; ++i) {
    encoded += "%F0%9F%98%80";
    smiles += "\xF0\x9F\x98\x80";
  }
  scene_.Mailbox().Deliver(
      "From: a@example.org\r\nSubject: Smiles\r\nContent-Type: multipart/mixed; boundary=\"b\"\r\n\r\n"
      "--b\r\nContent-Type: text/plain\r\n\r\nbody\r\n--b\r\nContent-Type: application/octet-stream\r\n"
      "Content-Disposition: attachment; filename*=UTF-8''" + encoded + "\r\n\r\nsmile\r\n--b--\r\n");
  scene_.CheckMail();
  const std::string file = scene_.Sql("SELECT FilePath FROM qmAttachments");
  EXPECT_EQ(file, "1_1_" + smiles.substr(0, 200));
  EXPECT_TRUE(std::filesystem::is_regular_file(scene_.MessageFolder() + file));
}

// More mails than one transaction stores, read while the one before is stored: each is stored
// once, in mailbox order, on a call of the organisation or contact its sender is.
TEST_F(IncomingMail, AMailboxOfSeveralBatchesIsStoredWholeOnCallsOfItsCustomers) {
  const std::string shop = scene_.Sql(
      "INSERT INTO qmOrganizations (Description, SalesEmail, IsCustomer) VALUES ('Shop', 'orders@shop.example', 0) "
      "RETURNING Id");
  const std::string ann =
      scene_.Sql("INSERT INTO qmContacts (FileAs, Email, IsCustomer) VALUES ('Ann', 'ann@example.org', 0) RETURNING Id");
  constexpr int kMails = 120;
  std::string order;
  for (int n = 1; n <= kMails; ++n) {
    const std::string sender = n % 2 == 0 ? "Shop <orders@shop.example>" : "Ann <ann@example.org>";
    scene_.Mailbox().Deliver("From: " + sender + "\r\nSubject: Mail " + std::to_string(n) + "\r\n\r\nbody\r\n");
    order = "Mail " + std::to_string(n) + (order.empty() ? "" : ",") + order;
  }
  scene_.CheckMail();
  EXPECT_EQ(scene_.Sql("SELECT string_agg(Subject, ',' ORDER BY Id) FROM qmMessages"), order);
  EXPECT_EQ(scene_.Sql("SELECT count(*) FROM qmMessages m JOIN qmHelpcalls h ON h.Id = m.HelpcallId "
                       "WHERE (h.CustomerType, h.CustomerId) = ('qmOrganizations', " + shop + ") AND m.Sender LIKE 'Shop%' "
                       "OR (h.CustomerType, h.CustomerId) = ('qmContacts', " + ann + ") AND m.Sender LIKE 'Ann%'"),
            std::to_string(kMails));
  EXPECT_EQ(scene_.Sql("SELECT IsCustomer::text || RegisteredEmail FROM qmOrganizations WHERE Id = " + shop),
            "1orders@shop.example");
  EXPECT_EQ(scene_.Sql("SELECT IsCustomer FROM qmContacts WHERE Id = " + ann), "1");
}

// A mailbox whose server takes no connection: CheckMail sends the queue all the same and answers an
// error, so that the technician who asked is told; the fetch is one line.
TEST_F(IncomingMail, AnUnreachableMailboxIsOneLineNoChangeAndAnErrorAnswerOnceTheQueueWent) {
  scene_.Mailbox().Deliver(MailFixture("empty-body.eml"));
  scene_.Set(setting::kPopPort, 1);
  ASSERT_EQ(QueueMail("Queued while nothing listens"), contract::TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(scene_.Service().CheckMail(scene_.Token()), contract::TResultCode::VEX_RESULT_ERROR);
  EXPECT_NE(scene_.EventLog().find("Error connecting to POP server: "), std::string::npos);
  EXPECT_EQ(scene_.Sql("SELECT count(*) FROM qmMessages WHERE FolderId = -1"), "0");
  EXPECT_EQ(scene_.Smtp().WaitForMessages(1).size(), 1u) << "the queue went";
}

// A desk that only sends mail names no POP server, blank or not at all: Check Mail sends the queue
// and has nothing to fetch, which is no failure and nothing to log.
TEST_F(IncomingMail, WithoutAPopServerCheckMailSendsTheQueueAndAnswersOK) {
  scene_.Mailbox().Deliver(MailFixture("empty-body.eml"));
  const auto settings = [&] { return scene_.Served().Host().Folder().ReadFile("settings.ini"); };
  const std::string pop_server = std::string(setting::kPopServer.name) + "=";
  const struct {
    const char* name;
    std::function<void()> configure;
  } cases[] = {
      {"blank", [&] { scene_.Set(setting::kPopServer, " "); }},
      {"absent",
       [&] {
         std::string text = settings();
         const std::size_t line = text.find(pop_server);
         ASSERT_NE(line, std::string::npos);
         text.erase(line, text.find('\n', line) + 1 - line);
         scene_.Served().Host().Folder().WriteFile("settings.ini", text);
       }},
  };
  std::size_t sent = 0;
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    row.configure();
    const std::string logged = scene_.EventLog();
    ASSERT_EQ(QueueMail(std::string("Queued with a POP server ") + row.name), contract::TResultCode::VEX_RESULT_OK);
    EXPECT_EQ(scene_.Service().CheckMail(scene_.Token()), contract::TResultCode::VEX_RESULT_OK);
    EXPECT_EQ(scene_.Smtp().WaitForMessages(++sent).size(), sent) << "the queue went";
    EXPECT_EQ(scene_.EventLog(), logged);
    EXPECT_EQ(scene_.Sql("SELECT count(*) FROM qmMessages WHERE FolderId = -1"), "0");
  }
  EXPECT_EQ(settings().find(pop_server), std::string::npos);
}

}  // namespace
}  // namespace vex::service::testing
