// Mail technicians write: sent at once, queued, drafted, replies and forwards, as a real SMTP
// server receives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <future>
#include <iterator>

#include "platform/rpc/errors.h"
#include "received_mail.h"
#include "server/service/mail/tests/mail_scene.h"

namespace vex::service::testing {
namespace {

using contract::TMessageAction;
using contract::TSendOption;

// Each test starts from a plain immediate send to one customer, with no call, copies, answered
// messages or attachments, and changes only the fields it checks; Send passes every field to
// SendMessage.
struct Outgoing {
  std::string from = "Clerk";  // the technician's name, which goes out where "SMTP SenderName" is blank
  std::string to = "Cust <cust@example.org>";
  std::string cc;
  std::string bcc;
  std::int32_t priority = 2;
  std::string subject = "Your printer";
  std::string body = "It works again.";
  // Left empty, the mail names no call; ACopyWithoutACallOpensOneForTheRecipientNeverTheHelpDesk
  // shows the server then opens one from the To address.
  std::string call;
  TSendOption option = TSendOption::sopSendImmediately;
  TMessageAction action = TMessageAction::MESSAGE_ACTION_SEND;
  // A comma-separated list of message ids that the mail answers, forwards or replaces; the
  // MessageReferences test builds "12,1,1,…" in it.
  std::string old_ids;
  bool html = false;
  // Pairs of file name and content, sent exactly as given so the server's handling of names can be
  // tested.
  std::vector<std::pair<std::string, std::string>> attachments;
};

contract::TResultCode Send(MailScene& scene, const Outgoing& mail) {
  contract::TMessageAttachments attachments;
  for (const auto& [name, content] : mail.attachments) {
    contract::TMessageAttachment& attachment = attachments.Add();
    attachment.FileName = name;
    // The bytes are copied by begin/end, not as a C string, so content with an embedded NUL, like
    // the PNG header below, keeps its full length.
    attachment.Attachment->data.assign(content.begin(), content.end());
  }
  return scene.Service().SendMessage(scene.Token(), mail.to, mail.cc, mail.bcc, mail.from, "clerk@example.org",
                                     mail.priority, mail.subject, mail.body, mail.call, mail.option, &attachments,
                                     mail.old_ids, mail.action, mail.html);
}

// Writes the call row straight into the database and returns its Id as text, ready to put into SQL
// or Outgoing::call. The status starts at 2, which the Deliveries rows compare against after the
// send.
std::string NewCall(MailScene& scene, int status = 2) {
  return scene.Sql("INSERT INTO qmHelpcalls (DateOpened, Subject, Status, Priority, CategoryId) VALUES (LOCALTIMESTAMP, "
                   "'Printer', " + std::to_string(status) + ", 3, -2) RETURNING Id");
}

// Each test gets its own MailScene, so row counts such as "0" or "2" hold for that test alone.
class OutgoingMail : public ::testing::Test {
 protected:
  // The column is pasted into the SELECT, so an expression such as "FolderId::text || '|' ||
  // Status::text" works too. Rows are found by the default subject, so tests that change the
  // subject query for themselves.
  std::string Message(const std::string& column) {
    return scene_.Sql("SELECT " + column + " FROM qmMessages WHERE Subject = 'Your printer'");
  }
  MailScene scene_;
};

TEST_F(OutgoingMail, ImmediateMailArrivesWithItsHeadersAttachmentsAndNoBccHeader) {
  const std::string call = NewCall(scene_);
  Outgoing mail;
  mail.cc = "boss@example.org";
  mail.bcc = "audit@example.org";
  mail.call = call;
  // Both names carry a directory part, Unix-style and Windows-style; the checks below expect only
  // the last part, "report.txt" and "photo.png". The PNG bytes include a NUL, so they are built
  // with an explicit length of 5.
  mail.attachments = {{"../../etc/report.txt", "line\n"}, {"C:\\Users\\a\\photo.png", std::string("\x89PNG\0", 5)}};
  ASSERT_EQ(Send(scene_, mail), contract::TResultCode::VEX_RESULT_OK);
  const auto received = scene_.Smtp().WaitForMessages(1);
  ASSERT_EQ(received.size(), 1u);
  // The SMTP envelope carries To, Cc and Bcc alike, while the line below checks that the Bcc
  // address appears nowhere in the mail's text.
  EXPECT_EQ(received[0].recipients,
            (std::vector<std::string>{"cust@example.org", "boss@example.org", "audit@example.org"}));
  EXPECT_EQ(received[0].data.find("audit@example.org"), std::string::npos);
  const auto parsed = mail::testing::ParseMail(received[0].data);
  // The From header is the desk's, not the technician's address passed by Send.
  EXPECT_EQ(parsed.from, "Help Desk <desk@example.org>");
  EXPECT_EQ(parsed.subject, "Your printer");
  EXPECT_EQ(parsed.mailer, "Quillmark Vex Server");
  // The tracking tag carries the call's id in the body, which is how a later answer can be matched
  // to the call.
  EXPECT_NE(parsed.body.find("<VEX Tracking No.>" + call + "</VEX Tracking No.>"), std::string::npos) << parsed.body;
  EXPECT_NE(parsed.body.find("\r\n\r\nIt works again."), std::string::npos) << received[0].data;
  ASSERT_EQ(parsed.attachments.size(), 2u);
  EXPECT_EQ(parsed.attachments.count("report.txt"), 1u);
  EXPECT_EQ(parsed.attachments.at("photo.png").size(), 5u);
  // Folder -2 with status 2 is also what the Immediate row of Deliveries expects.
  EXPECT_EQ(Message("FolderId::text || '|' || Status::text || '|' || HelpcallId::text"), "-2|2|" + call);
  EXPECT_EQ(scene_.Sql("SELECT count(*) FROM qmAttachments a JOIN qmMessages m ON m.Id = a.ItemId "
                       "WHERE m.Subject = 'Your printer'"),
            "2");
}

// The attachments travel in the mail and its stored copy only: nothing stays in the sender's
// folder, whether the send succeeds or fails, and an overlong name is cut as an incoming one is.
TEST_F(OutgoingMail, AttachmentsLeaveNoStagedCopyAndLongNamesAreCut) {
  namespace fs = std::filesystem;
  // 300 'n' characters and then ".txt"; cut to 64 characters, this leaves 64 'n' characters and no
  // extension, which is the name checked below.
  const std::string long_name = std::string(300, 'n') + ".txt";
  Outgoing mail;
  mail.attachments = {{long_name, "long\n"}, {"plain.txt", "plain\n"}};
  ASSERT_EQ(Send(scene_, mail), contract::TResultCode::VEX_RESULT_OK);
  const auto received = scene_.Smtp().WaitForMessages(1);
  ASSERT_EQ(received.size(), 1u);
  const auto parsed = mail::testing::ParseMail(received[0].data);
  EXPECT_EQ(parsed.attachments.count(std::string(64, 'n')), 1u) << "cut to 64 characters";
  EXPECT_EQ(parsed.attachments.count("plain.txt"), 1u);
  // Counts the files inside each subdirectory of the message folder, one level deep; it is called
  // once after a success and once after a failure.
  const auto staged = [&] {
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(scene_.MessageFolder()))
      if (entry.is_directory()) files += std::distance(fs::directory_iterator(entry), fs::directory_iterator());
    return files;
  };
  EXPECT_EQ(staged(), 0u);
  // A failed send keeps nothing either.
  Outgoing refused;
  refused.attachments = {{"report.txt", "x"}};
  // An empty To makes the server throw, and the staged count must still be zero afterwards.
  refused.to = "";
  EXPECT_ANY_THROW(Send(scene_, refused));
  EXPECT_EQ(staged(), 0u);
}

// One send option and message action, and what the stored copy, the call and the SMTP server
// should show after it. The name becomes the test's suffix.
struct StatusRow {
  const char* name;
  TSendOption option;
  TMessageAction action;
  std::string folder_status;  // "<FolderId>|<Status>" of the stored copy
  int call_status;             // of the call named, after the delivery
  // Whether the stored body contains the closing tracking tag.
  bool tagged;
  // The number of mails the SMTP server receives before any mail check.
  std::size_t sent_at_once;
};

class Deliveries : public OutgoingMail, public ::testing::WithParamInterface<StatusRow> {};

TEST_P(Deliveries, StoreTheCopyAndMoveTheCallAsTheOptionSays) {
  const StatusRow& row = GetParam();
  const std::string call = NewCall(scene_);
  Outgoing mail;
  mail.call = call;
  mail.option = row.option;
  mail.action = row.action;
  ASSERT_EQ(Send(scene_, mail), contract::TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(Message("FolderId::text || '|' || Status::text"), row.folder_status);
  EXPECT_EQ(Message("HelpcallId"), call);
  EXPECT_EQ(Message("(position('</VEX Tracking No.>' in Body) > 0)::text"), row.tagged ? "true" : "false");
  EXPECT_EQ(scene_.Sql("SELECT Status FROM qmHelpcalls WHERE Id = " + call), std::to_string(row.call_status));
  // The wait is capped at 300 ms, so rows expecting no mail do not stall the test.
  EXPECT_EQ(scene_.Smtp().WaitForMessages(row.sent_at_once, std::chrono::milliseconds{300}).size(), row.sent_at_once);
  // The queue goes out with the next mail check; drafts never do.
  scene_.CheckMail();
  // Only a copy in folder -2 with status 3 is waiting in the queue; with these rows that means
  // AwaitResponse, CaseClosed and LeaveStatus.
  const bool queued = row.folder_status == "-2|3";
  EXPECT_EQ(scene_.Smtp().WaitForMessages(row.sent_at_once + (queued ? 1 : 0)).size(),
            row.sent_at_once + (queued ? 1 : 0));
  if (queued) {
    // Once the queue goes out, the copy's status becomes 2, the same as a mail sent at once.
    EXPECT_EQ(Message("Status"), "2");
  }
}

// Traced for AwaitResponse: the copy is stored as -2|3, the call moves from 2 to 4, the body is
// tagged and nothing goes at once; after CheckMail one mail arrives and the status becomes 2. The
// lambda names each case after its row.
INSTANTIATE_TEST_SUITE_P(
    Options, Deliveries,
    ::testing::Values(StatusRow{"Immediate", TSendOption::sopSendImmediately, TMessageAction::MESSAGE_ACTION_SEND, "-2|2", 2, true, 1},
                      StatusRow{"AwaitResponse", TSendOption::sopAwaitResponse, TMessageAction::MESSAGE_ACTION_SEND, "-2|3", 4, true, 0},
                      StatusRow{"CaseClosed", TSendOption::sopCaseClosed, TMessageAction::MESSAGE_ACTION_SEND, "-2|3", 1, true, 0},
                      StatusRow{"LeaveStatus", TSendOption::sopLeaveStatus, TMessageAction::MESSAGE_ACTION_QUEUE, "-2|3", 2, true, 0},
                      StatusRow{"Draft", TSendOption::sopSendImmediately, TMessageAction::MESSAGE_ACTION_DRAFT_ONLY, "-3|7", 2, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutgoingMail, AReplyMarksItsMailRepliedAndCarriesItsMessageIdNeverADatabaseId) {
  // An incoming mail in folder -1 with a MsgId. The reply must carry this header value, not the
  // row's Id.
  const std::string received = scene_.Sql(
      "INSERT INTO qmMessages (FolderId, Status, Subject, MsgId, DateReceived) "
      "VALUES (-1, 1, 'Help', '<q1@customer.example>', LOCALTIMESTAMP) RETURNING Id");
  // A queued mail, folder -2 and status 3, which the forward below answers with sopLeaveStatus.
  const std::string queued = scene_.Sql(
      "INSERT INTO qmMessages (FolderId, Status, Subject, DateReceived) VALUES (-2, 3, 'Later', LOCALTIMESTAMP) "
      "RETURNING Id");
  Outgoing reply;
  reply.action = TMessageAction::MESSAGE_ACTION_REPLY;
  reply.old_ids = received;
  ASSERT_EQ(Send(scene_, reply), contract::TResultCode::VEX_RESULT_OK);
  // Replying sets the answered mail's status to 5.
  EXPECT_EQ(scene_.Sql("SELECT Status FROM qmMessages WHERE Id = " + received), "5");
  const auto mails = scene_.Smtp().WaitForMessages(1);
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_NE(mails[0].data.find("In-Reply-To: <q1@customer.example>"), std::string::npos) << mails[0].data;
  EXPECT_NE(mails[0].data.find("References: <q1@customer.example>"), std::string::npos);
  Outgoing forward;
  forward.action = TMessageAction::MESSAGE_ACTION_FORWARD;
  forward.old_ids = queued;
  forward.option = TSendOption::sopLeaveStatus;
  ASSERT_EQ(Send(scene_, forward), contract::TResultCode::VEX_RESULT_OK);
  // A forward with sopLeaveStatus leaves the queued mail's status at 3.
  EXPECT_EQ(scene_.Sql("SELECT Status FROM qmMessages WHERE Id = " + queued), "3");
}

TEST_F(OutgoingMail, AnUnreachableServerNeverLosesAnImmediateMail) {
  // Points the server at a port nobody listens on, so connecting fails.
  scene_.Set(setting::kSmtpPort, mail::testing::ClosedPort());
  try {
    // The server throws instead of returning, and its message says the mail was queued. Reaching
    // the next line would mean the send counted as a success.
    Send(scene_, Outgoing{});
    FAIL() << "the mail counted as sent";
  } catch (const rpc::ServerException& e) {
    EXPECT_NE(std::string(e.what()).find("the message was queued"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Message("FolderId::text || '|' || Status::text"), "-2|3");
  EXPECT_NE(scene_.EventLog().find("Error connecting to SMTP server: "), std::string::npos);
  // With the port restored, the next mail check sends the queued copy and marks it 2.
  scene_.Set(setting::kSmtpPort, scene_.Smtp().Port());
  scene_.CheckMail();
  EXPECT_EQ(scene_.Smtp().WaitForMessages(1).size(), 1u);
  EXPECT_EQ(Message("Status"), "2");
}

TEST_F(OutgoingMail, ACopyWithoutACallOpensOneForTheRecipientNeverTheHelpDesk) {
  ASSERT_EQ(Send(scene_, Outgoing{}), contract::TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(scene_.Sql("SELECT h.CustomerName || '|' || h.CustomerEmail FROM qmHelpcalls h JOIN qmMessages m "
                       "ON m.HelpcallId = h.Id WHERE m.Subject = 'Your printer'"),
            "Cust|cust@example.org");
}

// A technician's message under a call deleted, merged away or never there, sent or drafted, is
// refused saying so before anything is sent or saved; under the call that remains it goes.
TEST_F(OutgoingMail, AMessageUnderACallDeletedOrMergedAwayIsRefusedSayingSo) {
  const std::string deleted = NewCall(scene_);
  ASSERT_EQ(scene_.Service().EWFDeleteHelpcalls(scene_.Token(), deleted), contract::TResultCode::VEX_RESULT_OK);
  const std::string merged = NewCall(scene_);
  const std::string remaining = NewCall(scene_);
  contract::TIds ids;
  // The merged call's id goes in the list and is merged into the remaining call.
  ids.AddItem(std::stoi(merged));
  ASSERT_EQ(scene_.Service().MergeHelpcalls(scene_.Token(), &ids, std::stoi(remaining)),
            contract::TResultCode::VEX_RESULT_OK);
  // The merge itself writes a message, so the count is taken after it and must not change across
  // the refused sends.
  const std::string messages = scene_.Sql("SELECT count(*) FROM qmMessages");  // the merge's note
  struct Case {
    std::string call;
    TMessageAction action;
    std::string refusal;
  };
  const std::string not_sent = ": the message was neither sent nor saved";
  // Each call is tried both as a draft and as a send, because a refusal must come before saving as
  // well as before sending.
  const Case cases[] = {
      {deleted, TMessageAction::MESSAGE_ACTION_DRAFT_ONLY, "Help call " + deleted + " was deleted" + not_sent},
      {deleted, TMessageAction::MESSAGE_ACTION_SEND, "Help call " + deleted + " was deleted" + not_sent},
      {merged, TMessageAction::MESSAGE_ACTION_DRAFT_ONLY,
       "Help call " + merged + " was merged into help call " + remaining + not_sent},
      {merged, TMessageAction::MESSAGE_ACTION_SEND,
       "Help call " + merged + " was merged into help call " + remaining + not_sent},
      {"999999", TMessageAction::MESSAGE_ACTION_DRAFT_ONLY, "There is no help call 999999" + not_sent},
      {"999999", TMessageAction::MESSAGE_ACTION_SEND, "There is no help call 999999" + not_sent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal);
    Outgoing mail;
    mail.call = c.call;
    mail.action = c.action;
    // The refusal text is compared whole, call ids included.
    EXPECT_EQ(RefusalOf([&] { Send(scene_, mail); }), c.refusal);
  }
  // No refused case saved a row, drafts included.
  EXPECT_EQ(scene_.Sql("SELECT count(*) FROM qmMessages"), messages);

  Outgoing mail;
  mail.call = remaining;
  mail.subject = "Under the call that remains";
  ASSERT_EQ(Send(scene_, mail), contract::TResultCode::VEX_RESULT_OK);
  const auto received = scene_.Smtp().WaitForMessages(1);
  // This is the first mail the SMTP server has received, so none of the refused cases reached it
  // before.
  ASSERT_EQ(received.size(), 1u);  // the refused mails went nowhere before it
  EXPECT_EQ(mail::testing::ParseMail(received[0].data).subject, "Under the call that remains");
  EXPECT_EQ(scene_.Sql("SELECT HelpcallId FROM qmMessages WHERE Subject = 'Under the call that remains'"), remaining);
  EXPECT_EQ(scene_.Sql("SELECT count(*) FROM qmHelpcalls"), "2");
}

// A mail sent at once while its call is deleted, or merged into another, as the SMTP server takes
// it (the server holds its answer until the call is gone): the mail went, so its copy is kept; a
// merge files it under the call that remains, a delete leaves it in Sent under no call, and the
// answer says so.
TEST_F(OutgoingMail, AMailSentAsItsCallGoesIsKeptUnderTheCallThatRemainsOrUnderNoneSayingSo) {
  // A separate SMTP sink that holds its answer until Release is called; the server is switched to
  // its port.
  const mail::testing::SmtpSink held(std::nullopt, mail::testing::SmtpSink::Answers::kWhenReleased);
  scene_.Set(setting::kSmtpPort, held.Port());
  const std::string remaining = NewCall(scene_);
  struct Case {
    std::string name;
    std::function<void(const std::string& call)> remove;
    // Expected refusal text; it is empty for the merge, whose send ends without one.
    std::function<std::string(const std::string& call)> refusal;
    // Expected HelpcallId of the stored copy, as text or "none".
    std::function<std::string(const std::string& call)> filed;  // the copy's call
  };
  const Case cases[] = {
      {"deleted",
       [&](const std::string& call) {
         ASSERT_EQ(scene_.Service().EWFDeleteHelpcalls(scene_.Token(), call), contract::TResultCode::VEX_RESULT_OK);
       },
       [](const std::string& call) {
         return "Help call " + call + " was deleted while the message was sent: it went, and its copy is in Sent "
                "under no call";
       },
       [](const std::string&) { return std::string("none"); }},
      {"merged",
       [&](const std::string& call) {
         contract::TIds ids;
         ids.AddItem(std::stoi(call));
         ASSERT_EQ(scene_.Service().MergeHelpcalls(scene_.Token(), &ids, std::stoi(remaining)),
                   contract::TResultCode::VEX_RESULT_OK);
       },
       [](const std::string&) { return std::string(); }, [&](const std::string&) { return remaining; }},
  };
  // The held sink is shared by both cases, so its mail count grows: 1 after the first case and 2
  // after the second.
  std::size_t sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string call = NewCall(scene_);
    Outgoing mail;
    mail.call = call;
    mail.subject = "Sent as the call was " + c.name;
    // The send runs on its own thread with its own client, since it blocks until the sink is
    // released while this thread removes the call.
    std::future<std::string> sending = std::async(std::launch::async, [&] {
      ServiceClient client(scene_.Served().Host().Url());
      return RefusalOf([&] {
        EXPECT_EQ(client->SendMessage(scene_.Token(), mail.to, "", "", "Clerk", "clerk@example.org", 2, mail.subject,
                                      mail.body, mail.call, mail.option, nullptr, "", mail.action, false),
                  contract::TResultCode::VEX_RESULT_OK);
      });
    });
    // Waiting here guarantees that the removal happens while the mail is in flight.
    ASSERT_TRUE(held.WaitUntilHeld(++sent));
    c.remove(call);
    // Lets the server finish the send, now with its call gone.
    held.Release();
    EXPECT_EQ(sending.get(), c.refusal(call));
    EXPECT_EQ(held.WaitForMessages(sent).size(), sent);
    // coalesce turns a null HelpcallId into "none". A deleted call gives -2|2|none, and a merged
    // one gives -2|2| followed by the remaining call's id.
    EXPECT_EQ(scene_.Sql("SELECT FolderId || '|' || Status || '|' || coalesce(HelpcallId::text, 'none') FROM qmMessages "
                         "WHERE Subject = '" + mail.subject + "'"),
              "-2|2|" + c.filed(call));
  }
}

// A line break would end a header and start another: the mail is refused, neither sent nor stored.
TEST_F(OutgoingMail, ALineBreakInAHeaderFieldRefusesTheMail) {
  // Builds a default Outgoing with one field changed.
  const auto with = [](auto change) {
    Outgoing mail;
    change(mail);
    return mail;
  };
  // A CRLF in Subject, Cc and To, and a lone CR in Bcc: each of them must be refused.
  for (const Outgoing& mail : {with([](Outgoing& m) { m.subject = "Your printer\r\nBcc: x@example.net"; }),
                               with([](Outgoing& m) { m.cc = "boss@example.org\r\nBcc: x@example.net"; }),
                               with([](Outgoing& m) { m.to = "Cust\nX-Injected: 1 <cust@example.org>"; }),
                               with([](Outgoing& m) { m.bcc = "audit@example.org\r"; })}) {
    SCOPED_TRACE(mail.subject + mail.cc + mail.to + mail.bcc);
    EXPECT_THROW(Send(scene_, mail), rpc::ServerException);
  }
  // Nothing is stored, no call is opened, and nothing reaches the SMTP server within 300 ms.
  EXPECT_EQ(scene_.Sql("SELECT count(*) FROM qmMessages"), "0");
  EXPECT_EQ(scene_.Sql("SELECT count(*) FROM qmHelpcalls"), "0");
  EXPECT_TRUE(scene_.Smtp().WaitForMessages(1, std::chrono::milliseconds{300}).empty());
}

// No server has to take 8-bit data it never agreed to: the text travels 7-bit clean.
TEST_F(OutgoingMail, AnEightBitBodyTravelsInSevenBitLines) {
  Outgoing mail;
  // The literal is split after "\x9F" because a following "e" would otherwise be read as part of
  // the hex escape. The 1200 'x' characters make one line longer than the 998-character limit if
  // the body went out unwrapped.
  mail.body = "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln, " + std::string(1200, 'x');
  ASSERT_EQ(Send(scene_, mail), contract::TResultCode::VEX_RESULT_OK);
  const auto mails = scene_.Smtp().WaitForMessages(1);
  ASSERT_EQ(mails.size(), 1u);
  const std::string& data = mails[0].data;
  // Every byte of the message on the wire is below 0x80.
  EXPECT_EQ(std::count_if(data.begin(), data.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }), 0);
  std::size_t longest = 0;
  // Splits the data at each CRLF. When none is left, end becomes data.size(), and start then
  // passes the size, which ends the loop. For "ab\r\ncd" this gives lengths 2 and 2.
  for (std::size_t start = 0, end; start < data.size(); start = end + 2) {
    end = std::min(data.find("\r\n", start), data.size());
    longest = std::max(longest, end - start);
  }
  // 998 characters before the CRLF is the line limit set by the mail standard.
  EXPECT_LE(longest, 998u);
  const std::string body = mail::testing::ParseMail(data).body;
  // rfind with position 0 matches only at the start, so the decoded body must begin with the same
  // UTF-8 bytes that were sent.
  EXPECT_EQ(body.rfind("Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln,", 0), 0u) << body;
  EXPECT_NE(body.find(std::string(1200, 'x')), std::string::npos) << body;
}

// A queued mail whose part file is gone goes back to the drafts, logged; the queue goes on, and
// the client hears of no server path.
TEST_F(OutgoingMail, AQueuedMailThatCannotBeBuiltGoesBackToTheDraftsAndTheQueueGoesOn) {
  // Queued with an attachment, so building it later needs the stored part file.
  Outgoing broken;
  broken.subject = "Broken";
  broken.option = TSendOption::sopLeaveStatus;
  broken.attachments = {{"report.txt", "data"}};
  ASSERT_EQ(Send(scene_, broken), contract::TResultCode::VEX_RESULT_OK);
  Outgoing fine;
  fine.option = TSendOption::sopLeaveStatus;
  ASSERT_EQ(Send(scene_, fine), contract::TResultCode::VEX_RESULT_OK);
  // FilePath is relative to the message folder and is joined onto it to delete the file.
  const std::string file = scene_.Sql("SELECT a.FilePath FROM qmAttachments a JOIN qmMessages m ON m.Id = a.ItemId "
                                      "WHERE m.Subject = 'Broken'");
  ASSERT_TRUE(std::filesystem::remove(scene_.MessageFolder() + file));
  // After two checks exactly one mail has arrived, so the broken mail never went and the good one
  // went only once.
  for (int check = 0; check < 2; ++check) EXPECT_EQ(scene_.Service().CheckMail(scene_.Token()), contract::TResultCode::VEX_RESULT_OK);
  const auto mails = scene_.Smtp().WaitForMessages(1);
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mail::testing::ParseMail(mails[0].data).subject, "Your printer");
  EXPECT_EQ(Message("Status"), "2");
  // The broken mail is back in the drafts (folder -3, status 7), as a draft saved by the Draft row
  // is.
  EXPECT_EQ(scene_.Sql("SELECT FolderId || '|' || Status FROM qmMessages WHERE Subject = 'Broken'"), "-3|7");
  EXPECT_NE(scene_.EventLog().find("Error building message "), std::string::npos);
}

// The stored copy keeps what went, or nothing goes: a sender ("name" <address>) longer than its
// field, or a number its column cannot hold, is refused naming the field before the mail is sent,
// queued or drafted, and a sender at the field's size goes out and is kept whole.
TEST_F(OutgoingMail, AValueItsFieldCannotHoldIsRefusedBeforeAnythingIsSentAndAtItsSizeIsKeptWhole) {
  // With the sender name blank, the technician's name from Outgoing::from goes out.
  scene_.Set(setting::kSmtpSenderName, std::string());
  const auto sender = [](std::size_t name) { return "\"" + std::string(name, 'N') + "\" <desk@example.org>"; };
  Outgoing mail;
  mail.from = std::string(300, 'N');
  for (const TMessageAction action : {TMessageAction::MESSAGE_ACTION_SEND, TMessageAction::MESSAGE_ACTION_DRAFT_ONLY}) {
    mail.action = action;
    EXPECT_EQ(RefusalOf([&] { Send(scene_, mail); }),
              "The value of \"Sender\" is too long: it holds at most 255 characters, and 321 were given");
  }
  // The messages it answers are kept as their list of numbers, as long as their field holds.
  mail.action = TMessageAction::MESSAGE_ACTION_SEND;
  // 234 + 21 = 255 characters, exactly what the field holds.
  mail.from = std::string(234, 'N');
  mail.old_ids = "12";
  while (mail.old_ids.size() < 256) mail.old_ids += ",1";
  EXPECT_EQ(RefusalOf([&] { Send(scene_, mail); }),
            "The value of \"MessageReferences\" is too long: it holds at most 255 characters, and 256 were given");
  mail.old_ids.clear();
  // 40000 is above the largest value of a 16-bit column.
  mail.priority = 40000;
  EXPECT_EQ(RefusalOf([&] { Send(scene_, mail); }),
            "The value of \"Priority\" is out of range: it holds whole numbers from -32,768 to 32,767, and 40000 was "
            "given");
  EXPECT_EQ(scene_.Sql("SELECT count(*) FROM qmMessages"), "0");

  mail.priority = 2;
  ASSERT_EQ(Send(scene_, mail), contract::TResultCode::VEX_RESULT_OK);
  const auto mails = scene_.Smtp().WaitForMessages(1);
  ASSERT_EQ(mails.size(), 1u) << "only the mail taken went";
  const std::string from = mail::testing::ParseMail(mails[0].data).from;
  EXPECT_NE(from.find(std::string(234, 'N')), std::string::npos) << from;
  // The name is exactly 234 characters, with nothing cut from it or added to it.
  EXPECT_EQ(from.find(std::string(235, 'N')), std::string::npos) << from;
  EXPECT_NE(from.find("<desk@example.org>"), std::string::npos) << from;
  mail.action = TMessageAction::MESSAGE_ACTION_DRAFT_ONLY;
  ASSERT_EQ(Send(scene_, mail), contract::TResultCode::VEX_RESULT_OK);
  // Ordered by Id, the sent copy (-2) comes first and the draft (-3) second; both keep the full
  // 255-character sender.
  EXPECT_EQ(scene_.Sql("SELECT string_agg(FolderId || '|' || Sender, ',' ORDER BY Id) FROM qmMessages"),
            "-2|" + sender(234) + ",-3|" + sender(234));
}

TEST_F(OutgoingMail, AnAttachmentNameWithoutAFileNameIsRefused) {
  // Names that leave no file name: a parent reference, a directory, nothing, and a control
  // character. The literal is split so that "b" is not read as part of the "\x01" escape.
  for (const char* name : {"..", "dir/", "", "a\x01" "b"}) {
    SCOPED_TRACE(name);
    Outgoing mail;
    mail.attachments = {{name, "x"}};
    EXPECT_THROW(Send(scene_, mail), rpc::ServerException);
  }
  EXPECT_EQ(scene_.Sql("SELECT count(*) FROM qmMessages"), "0");
  EXPECT_TRUE(scene_.Smtp().WaitForMessages(1, std::chrono::milliseconds{300}).empty());
}

TEST_F(OutgoingMail, ADraftSavedAgainOrSentLeavesDraftsForWhatReplacedIt) {
  Outgoing draft;
  draft.option = TSendOption::sopLeaveStatus;
  draft.action = TMessageAction::MESSAGE_ACTION_DRAFT_ONLY;
  ASSERT_EQ(Send(scene_, draft), contract::TResultCode::VEX_RESULT_OK);
  const std::string first = Message("Id");
  // Only drafts that are not archived count, so a replaced draft may still exist as an archived
  // row.
  const std::string drafts = "SELECT count(*) FROM qmMessages WHERE FolderId = -3 AND Status = 7 AND IsArchived = 0";
  EXPECT_EQ(scene_.Sql(drafts), "1");

  // Naming the first draft replaces it: a new row with a new Id is the only unarchived draft.
  draft.old_ids = first;
  ASSERT_EQ(Send(scene_, draft), contract::TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(scene_.Sql(drafts), "1") << "saved again: one draft";
  const std::string second = scene_.Sql("SELECT Id FROM qmMessages WHERE Status = 7 AND IsArchived = 0");
  EXPECT_NE(second, first);

  Outgoing sent;
  sent.option = TSendOption::sopAwaitResponse;
  // Sending from the draft removes it, and one unarchived copy is left in folder -2.
  sent.old_ids = second;
  ASSERT_EQ(Send(scene_, sent), contract::TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(scene_.Sql(drafts), "0") << "sent: no draft";
  EXPECT_EQ(scene_.Sql("SELECT count(*) FROM qmMessages WHERE FolderId = -2 AND IsArchived = 0"), "1");

  // A reply names the answered message, which is never a draft and stays.
  Outgoing reply;
  reply.action = TMessageAction::MESSAGE_ACTION_REPLY;
  reply.option = TSendOption::sopAwaitResponse;
  // The reply answers the sent copy, which stays unarchived next to the reply, two in all.
  reply.old_ids = scene_.Sql("SELECT Id FROM qmMessages WHERE FolderId = -2");
  ASSERT_EQ(Send(scene_, reply), contract::TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(scene_.Sql("SELECT count(*) FROM qmMessages WHERE FolderId = -2 AND IsArchived = 0"), "2");
}

}  // namespace
}  // namespace vex::service::testing
