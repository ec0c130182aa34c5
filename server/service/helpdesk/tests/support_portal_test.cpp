// The web portal's operations without a session: a request opens a call with an unread inbox
// message in one unit, activity adds to it and the history answers only for the call's own
// customer, and each source address may make only so many calls a minute.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/host/tests/own_network.h"
#include "platform/rpc/errors.h"
#include "server/service/core/sessionless_requests.h"
#include "server/service/helpdesk/portal_rate_limit.h"
#include "server/service/helpdesk/tests/helpdesk_scene.h"
#include "server/service/tests/support/service_conversation.h"
#include "server/service/tests/support/source_channel.h"
#include "server/service/tests/support/streams.h"
#include "server/service/tests/support/test_cluster.h"

namespace vex::service::testing {
namespace {

using contract::TResultCode;

// An address on a number, and who he is.
struct Stranger {
  const char* said;
  std::int32_t number;
  const char* email;
};

class SupportPortal : public ::testing::Test {
 protected:
  std::int32_t Open(const std::unique_ptr<contract::TSupportRequestNew>& request) {
    std::int32_t call = 0;
    EXPECT_EQ(service_.NewSupportRequest(request.get(), call), TResultCode::VEX_RESULT_OK);
    return call;
  }

  // The administrator merges the call into the one that remains, through that client.
  void Merge(contract::IVexService& client, std::int32_t merged, std::int32_t remaining) {
    contract::TIds ids;
    ids.AddItem(merged);
    EXPECT_EQ(client.MergeHelpcalls(scene_.Token(), &ids, remaining), TResultCode::VEX_RESULT_OK);
  }

  // Each stranger is answered as on a number with no call: what he adds is refused and stored
  // nowhere, and his history is the very answer for number 99.
  void ExpectAnsweredAsNoCall(std::initializer_list<Stranger> strangers) {
    const std::string messages = scene_.Value("SELECT count(*) FROM qmMessages");
    TResultCode missing_code{};
    const std::vector<std::uint8_t> missing = service_.GetSupportHistory(99, "someone@example.org", missing_code)->data;
    ASSERT_EQ(missing_code, TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE);
    for (const Stranger& stranger : strangers) {
      SCOPED_TRACE(stranger.said);
      EXPECT_EQ(service_.NewSupportActivity(PortalFollowUp(stranger.number, stranger.email, "Let me in.").get()),
                TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE);
      TResultCode code{};
      EXPECT_EQ(service_.GetSupportHistory(stranger.number, stranger.email, code)->data, missing);
      EXPECT_EQ(code, missing_code);
    }
    EXPECT_EQ(scene_.Value("SELECT count(*) FROM qmMessages"), messages);
  }

  // The id of the request that opened the call, its one message.
  std::string RequestOf(std::int32_t call) {
    return scene_.Value("SELECT Id FROM qmMessages WHERE HelpcallId = " + std::to_string(call));
  }

  // The ids of the messages and tasks of the call's history as the portal answers that address, sorted.
  std::vector<std::string> ReadIds(std::int32_t call, const std::string& email) {
    TResultCode code{};
    const data::DataStream history = Decoded(service_.GetSupportHistory(call, email, code));
    EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
    return Sorted(Column(*history.FindDataset("HelpcallActivity"), "RefId"));
  }

  static std::vector<std::string> Sorted(std::vector<std::string> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  HelpDeskScene scene_;
  contract::IVexService& service_ = scene_.Service();
};

TEST_F(SupportPortal, ARequestOpensALinkedCallWithAnUnreadInboxMessageAndChangesNoContact) {
  const std::int32_t contact = scene_.Number(
      "INSERT INTO qmContacts (OwnerId, FileAs, Email) VALUES (" + std::to_string(scene_.AdminId()) +
      ", 'Carla Diaz', 'carla@bakery.example') RETURNING Id");
  const std::int32_t call = Open(PortalRequest("Carla Diaz <carla@bakery.example>", "Till"));
  const std::string id = std::to_string(call);
  EXPECT_EQ(scene_.Value("SELECT CustomerId || ' ' || CustomerType || ' ' || Status FROM qmHelpcalls WHERE Id = " + id),
            std::to_string(contact) + " qmContacts 0");
  EXPECT_EQ(scene_.Value("SELECT IsCustomer FROM qmContacts WHERE Id = " + std::to_string(contact)), "0");
  EXPECT_EQ(scene_.Value("SELECT FolderId || ' ' || Status || ' ' || ContentType || ' ' || Sender || ' ' || Body "
                         "FROM qmMessages WHERE HelpcallId = " + id),
            "-1 0 text/plain Carla Diaz <carla@bakery.example> The till does not print.");

  // The customer adds to the call; the call's status stays.
  contract::TSupportRequestActivity activity;
  activity.HelpcallId = call;
  activity.CustomerEmail = "CARLA@bakery.example";
  activity.Details = "It prints again.";
  activity.CaseClosed = true;
  EXPECT_EQ(service_.NewSupportActivity(&activity), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(scene_.Value("SELECT count(*) FROM qmMessages WHERE HelpcallId = " + id + " AND Subject = 'Till'"), "2");
  EXPECT_EQ(scene_.Value("SELECT Status FROM qmHelpcalls WHERE Id = " + id), "0");
}

// Adding to a call takes the call's own address, as reading its history does; a call that is not
// there and one of another customer, deleted or not, answer alike.
TEST_F(SupportPortal, ActivityIsAddedOnlyByTheCallsOwnAddressAndUnknownCallsAnswerAsForeignOnes) {
  const std::int32_t call = Open(PortalRequest("carla@bakery.example", "Till"));
  const std::int32_t archived = Open(PortalRequest("carla@bakery.example", "Old"));
  scene_.Value("UPDATE qmHelpcalls SET IsArchived = 1 WHERE Id = " + std::to_string(archived) + " RETURNING Id");
  const std::int32_t merged = Open(PortalRequest("carla@bakery.example", "Till (again)"));
  Merge(service_, merged, call);
  const std::int32_t anonymous = scene_.AddCall("No address");
  const std::string messages = "SELECT count(*) FROM qmMessages";
  const std::string before = scene_.Value(messages);
  struct Case {
    const char* said;
    std::int32_t call;
    std::string email;
  };
  for (const Case& c : {Case{"another address", call, "mallory@example.org"}, Case{"no address", call, ""},
                        Case{"a call without an address", anonymous, ""},
                        Case{"another customer's deleted call", archived, "mallory@example.org"},
                        Case{"another customer's merged call", merged, "mallory@example.org"},
                        Case{"a call that is not there", 99, "carla@bakery.example"}}) {
    SCOPED_TRACE(c.said);
    contract::TSupportRequestActivity activity;
    activity.HelpcallId = c.call;
    activity.CustomerEmail = c.email;
    activity.Details = "Let me in.";
    EXPECT_EQ(service_.NewSupportActivity(&activity), TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE);
    TResultCode code{};
    const data::DataStream history = Decoded(service_.GetSupportHistory(c.call, c.email, code));
    EXPECT_EQ(code, TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE);
    EXPECT_TRUE(history.FindDataset("Helpcalls")->rows.empty());
    EXPECT_TRUE(history.FindDataset("HelpcallActivity")->rows.empty());
  }
  EXPECT_EQ(scene_.Value(messages), before);
}

// A call merged into another leads its customer to the call that remains, as his mail tagged with
// it does: what he adds lands there, and his history is that call's.
TEST_F(SupportPortal, TheCustomerOfACallMergedAwayAddsToAndReadsTheCallThatRemains) {
  const std::int32_t remaining = Open(PortalRequest("carla@bakery.example", "Till"));
  const std::int32_t merged = Open(PortalRequest("carla@bakery.example", "Till (again)"));
  Merge(service_, merged, remaining);
  EXPECT_EQ(service_.NewSupportActivity(PortalFollowUp(merged, "carla@bakery.example", "Still broken.").get()),
            TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(scene_.Value("SELECT HelpcallId || '|' || Subject FROM qmMessages WHERE Body = 'Still broken.'"),
            std::to_string(remaining) + "|Till");
  TResultCode code{};
  const data::DataStream history = Decoded(service_.GetSupportHistory(merged, "carla@bakery.example", code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(Column(*history.FindDataset("Helpcalls"), "Id"), std::vector<std::string>{std::to_string(remaining)});
  EXPECT_EQ(history.FindDataset("HelpcallActivity")->rows.size(), 3u);  // the two requests and the follow-up
}

// The customer of a call merged into another's keeps writing under its number as himself, and
// learning which call his goes on under, also once that call is merged on; an address that is
// neither the number's customer nor the remaining call's learns as much as for a number that is
// not there.
TEST_F(SupportPortal, TheCustomerOfACallMergedIntoAnothersReachesTheCallThatRemains) {
  const std::int32_t other = Open(PortalRequest("xavier@example.org", "Till"));
  const std::int32_t merged = Open(PortalRequest("yves@example.org", "Till (again)"));
  Merge(service_, merged, other);
  const std::int32_t last = Open(PortalRequest("wanda@example.org", "Tills"));
  const auto follow_up = [&](std::int32_t number, const std::string& email, const std::string& details) {
    EXPECT_EQ(service_.NewSupportActivity(PortalFollowUp(number, email, details).get()), TResultCode::VEX_RESULT_OK);
    return scene_.Value("SELECT HelpcallId || '|' || Sender FROM qmMessages WHERE Body = '" + details + "'");
  };
  const auto history_of = [&](std::int32_t number, const std::string& email) {
    TResultCode code{};
    const data::DataStream history = Decoded(service_.GetSupportHistory(number, email, code));
    EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
    return Column(*history.FindDataset("Helpcalls"), "Id");
  };
  EXPECT_EQ(follow_up(merged, "Yves@Example.org", "Still broken."), std::to_string(other) + "|yves@example.org");
  EXPECT_EQ(history_of(merged, "yves@example.org"), std::vector<std::string>{std::to_string(other)});

  Merge(service_, other, last);
  EXPECT_EQ(follow_up(merged, "yves@example.org", "Any news?"), std::to_string(last) + "|yves@example.org");
  EXPECT_EQ(follow_up(other, "xavier@example.org", "Me too."), std::to_string(last) + "|xavier@example.org");
  EXPECT_EQ(history_of(merged, "yves@example.org"), std::vector<std::string>{std::to_string(last)});

  ExpectAnsweredAsNoCall({{"another address", merged, "mallory@example.org"},
                          {"the customer of another call merged away", merged, "xavier@example.org"},
                          {"the customer of a call merged into it", other, "yves@example.org"}});
}

// A merge of two customers' calls is the help desk's bookkeeping: the customer of the call merged
// away adds to the call that remains and learns its number and state, never its customer, its
// text or its activity, also once it is merged on; its own customer still reads all of it.
TEST_F(SupportPortal, TheCustomerOfACallMergedIntoAnothersReadsNothingOfTheOtherCustomer) {
  auto victim = PortalRequest("Xavier Victim <xavier@example.org>", "VPN");
  victim->CustomerName = "Xavier Victim";
  victim->CustomerCompany = "Victim Corp";
  victim->CustomerPhone = "+1 555 0100";
  victim->Details = "Our VPN password is on the sticker.";
  victim->TimeZoneOffset = 300;
  const auto set_status = [&](std::int32_t call, int status) {
    scene_.Value("UPDATE qmHelpcalls SET Status = " + std::to_string(status) + " WHERE Id = " + std::to_string(call) +
                 " RETURNING Id");
  };
  const std::int32_t remaining = Open(victim);
  scene_.AddMessage(remaining, "Your new VPN password", 2);
  set_status(remaining, 3);
  const std::int32_t merged = Open(PortalRequest("mallory@example.org", "Till"));
  Merge(service_, merged, remaining);

  EXPECT_EQ(service_.NewSupportActivity(PortalFollowUp(merged, "mallory@example.org", "Any news?").get()),
            TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(scene_.Value("SELECT HelpcallId || '|' || Sender FROM qmMessages WHERE Body = 'Any news?'"),
            std::to_string(remaining) + "|mallory@example.org");
  const auto seen_by_mallory = [&](std::int32_t call, const std::string& status) {
    TResultCode code{};
    const data::DataStream history = Decoded(service_.GetSupportHistory(merged, "Mallory@Example.org", code));
    EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
    EXPECT_EQ(FilledFields(history), (std::vector<std::string>{"Id=" + std::to_string(call), "Status=" + status}));
    EXPECT_TRUE(history.FindDataset("HelpcallActivity")->rows.empty());
  };
  seen_by_mallory(remaining, "3");

  ExpectAnsweredAsNoCall({{"a stranger on the number merged away", merged, "eve@example.org"},
                          {"no address on the number merged away", merged, ""},
                          {"the merged call's customer on the call that remains", remaining, "mallory@example.org"}});

  TResultCode code{};
  const data::DataStream own = Decoded(service_.GetSupportHistory(remaining, "xavier@example.org", code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  const std::vector<std::string> filled = FilledFields(own);
  for (const char* field :
       {"CustomerName=\"Xavier Victim\"", "CustomerCompany=\"Victim Corp\"", "CustomerPhone=\"+1 555 0100\"",
        "CustomerTimezoneOffset=300", "Details=\"Our VPN password is on the sticker.\""}) {
    EXPECT_NE(std::find(filled.begin(), filled.end(), field), filled.end()) << field;
  }
  const std::vector<std::string> activity = Column(*own.FindDataset("HelpcallActivity"), "Summary");
  EXPECT_NE(std::find(activity.begin(), activity.end(), "\"Your new VPN password\""), activity.end());

  const std::int32_t last = Open(PortalRequest("wanda@example.org", "Tills"));
  set_status(last, 4);
  Merge(service_, remaining, last);
  seen_by_mallory(last, "4");
}

// A merge of two customers' calls moves each one's mail onto the call that remains, where the help
// desk reads all of it; the remaining call's customer reads his own mail, the replies to him and
// what he was copied on, never the other customer's mail nor the replies to it (whatever case or
// name its address is written with), nor what that customer adds later under his number; his own
// call merged into it keeps his mail, and so does mail of his call that names no customer. Once
// the call is merged on, its new customer reads nothing that came from either customer's call.
TEST_F(SupportPortal, TheCustomerOfACallReadsNoMailOfAnotherCustomerWhoseCallWasMergedIntoIt) {
  const auto mail = [&](std::int32_t call, const std::string& sender, const std::string& to, const std::string& cc) {
    return std::to_string(scene_.Number(
        "INSERT INTO qmMessages (FolderId, HelpcallId, Subject, Sender, Recipients, CCList, Status, DateReceived) "
        "VALUES (-2, " +
        std::to_string(call) + ", 'Re', '" + sender + "', '" + to + "', " + (cc.empty() ? "NULL" : "'" + cc + "'") +
        ", 2, LOCALTIMESTAMP) RETURNING Id"));
  };
  const std::int32_t remaining = Open(PortalRequest("xavier@example.org", "VPN"));
  const std::int32_t merged = Open(PortalRequest("Mallory@Example.org", "Till"));
  const std::int32_t own = Open(PortalRequest("xavier@example.org", "VPN (again)"));
  const std::int32_t last = Open(PortalRequest("wanda@example.org", "Tills"));
  const std::string requests[] = {RequestOf(remaining), RequestOf(merged), RequestOf(own), RequestOf(last)};
  const std::string nobodys = mail(remaining, "notmallory@example.org", "desk@example.net", "");
  const std::vector<std::string> xaviers = {
      requests[0],
      requests[2],
      nobodys,
      mail(remaining, "Desk <desk@example.net>", "Xavier <xavier@example.org>", ""),
      mail(own, "desk@example.net", "XAVIER@example.org", ""),
      mail(merged, "desk@example.net", "someone@example.com", "mallory@example.org, Xavier@Example.org")};
  const std::vector<std::string> mallorys = {
      requests[1], mail(merged, "desk@example.net", "\"Mallory, M.\" <MALLORY@example.org>", ""),
      mail(merged, "desk@example.net", "someone@example.com", "boss@example.com; <mallory@example.org>")};
  Merge(service_, merged, remaining);
  Merge(service_, own, remaining);
  ASSERT_EQ(service_.NewSupportActivity(PortalFollowUp(merged, "mallory@example.org", "Any news?").get()),
            TResultCode::VEX_RESULT_OK);
  std::vector<std::string> all = xaviers;
  all.insert(all.end(), mallorys.begin(), mallorys.end());
  all.push_back(scene_.Value("SELECT Id FROM qmMessages WHERE Body = 'Any news?'"));
  EXPECT_EQ(ReadIds(remaining, "Xavier@example.org"), Sorted(xaviers));

  TResultCode code{};
  const std::vector<std::string> desk =
      Column(DatasetIn(service_.GetHelpcallActivityDA(scene_.Token(), remaining, code), "HelpcallActivity"), "RefId");
  for (const std::string& id : all) EXPECT_NE(std::find(desk.begin(), desk.end(), id), desk.end()) << id;

  Merge(service_, remaining, last);
  EXPECT_EQ(ReadIds(last, "wanda@example.org"), std::vector<std::string>{requests[3]});
}

// A technician moves a customer's messages to another customer's call, by the message window's
// save and by the call box: the customer of the call they go to reads them, the customer of the
// call they left no more.
TEST_F(SupportPortal, AMessageMovedToAnotherCustomersCallIsHisToRead) {
  const std::int32_t alices = Open(PortalRequest("alice@example.org", "Printer"));
  const std::int32_t bobs = Open(PortalRequest("bob@example.org", "Scanner"));
  const std::string alices_request = RequestOf(alices), bobs_request = RequestOf(bobs);
  for (const char* details : {"For the scanner", "Also for the scanner"})
    ASSERT_EQ(service_.NewSupportActivity(PortalFollowUp(alices, "alice@example.org", details).get()),
              TResultCode::VEX_RESULT_OK);
  const auto message = [&](const std::string& details) {
    return scene_.Value("SELECT Id FROM qmMessages WHERE Body = '" + details + "'");
  };
  const std::string saved = message("For the scanner"), boxed = message("Also for the scanner");
  TResultCode code{};
  const data::Dataset window = DatasetIn(service_.GetMessageEx(scene_.Token(), std::stoi(saved), code), "Messages");
  const std::unique_ptr<rpc::Binary> answer = service_.UpdateMessagesEx(
      scene_.Token(), Encoded({UpdateOfFirstRow(window, {{"HelpcallId", bobs}})}).get(), code);
  EXPECT_TRUE(FailureMessages(Decoded(answer)).empty());
  EXPECT_EQ(service_.ReassignCallNumber(scene_.Token(), std::stoi(boxed), bobs), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(ReadIds(bobs, "bob@example.org"), Sorted({bobs_request, saved, boxed}));
  EXPECT_EQ(ReadIds(alices, "alice@example.org"), std::vector<std::string>{alices_request});
}

// A customer's follow-up and a merge of his call at the same moment take the call in turns,
// arriving in the order each round chooses: the follow-up lands on the call that remains either
// way (before the merge, which moves it along, or after it), never refused and lost.
TEST_F(SupportPortal, AFollowUpAsItsCallIsMergedAwayLandsOnTheCallThatRemains) {
  WriteServedSetting(scene_.Served().Host(), kPortalRequestsPerMinute, 0);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    const std::int32_t merged = scene_.AddCall("Till (again)", 0, 0, "carla@bakery.example");
    const std::int32_t remaining = scene_.AddCall("Till", 0, 0, "carla@bakery.example");
    const std::string details = "Follow-up " + std::to_string(round);
    const ServiceCall merge = [&](contract::IVexService& client) { Merge(client, merged, remaining); };
    const ServiceCall follow_up = [&](contract::IVexService& client) {
      EXPECT_EQ(client.NewSupportActivity(PortalFollowUp(merged, "carla@bakery.example", details).get()),
                TResultCode::VEX_RESULT_OK);
    };
    CallsAtOneRow race(scene_, merged);
    race.Send(round % 2 == 0 ? merge : follow_up);
    race.Send(round % 2 == 0 ? follow_up : merge);
    EXPECT_EQ(race.Answers(), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(scene_.Value("SELECT string_agg(HelpcallId::text, ',') FROM qmMessages WHERE Body = '" + details + "'"),
              std::to_string(remaining));
  }
}

// A call the help desk deleted, or merged into one it deleted, is closed: its own customer is told
// so and nothing is stored; anyone else learns nothing of it.
TEST_F(SupportPortal, TheCustomerOfADeletedCallIsToldItWasClosed) {
  const std::int32_t deleted = Open(PortalRequest("carla@bakery.example", "Till"));
  const std::int32_t merged = Open(PortalRequest("carla@bakery.example", "Till (again)"));
  Merge(service_, merged, deleted);
  ASSERT_EQ(service_.EWFDeleteHelpcalls(scene_.Token(), std::to_string(deleted)), TResultCode::VEX_RESULT_OK);
  const std::string messages = scene_.Value("SELECT count(*) FROM qmMessages");
  for (const std::int32_t call : {deleted, merged}) {
    SCOPED_TRACE(call);
    const std::string name = "Help call " + std::to_string(call) + " was closed: ";
    const auto activity = PortalFollowUp(call, "Carla@Bakery.example", "Any news?");
    EXPECT_EQ(RefusalOf([&] { service_.NewSupportActivity(activity.get()); }),
              name + "your message was not added; please open a new support request");
    TResultCode code{};
    EXPECT_EQ(RefusalOf([&] { service_.GetSupportHistory(call, "carla@bakery.example", code); }),
              name + "its history can no longer be read");
  }
  EXPECT_EQ(scene_.Value("SELECT count(*) FROM qmMessages"), messages);
  EXPECT_EQ(scene_.Served().Host().Folder().ReadFile("EventLog.txt").find("Support Activity"), std::string::npos);
}

TEST_F(SupportPortal, AMessageThatCannotBeStoredLeavesNoCallBehind) {
  scene_.Refuse("qmMessages");
  std::int32_t call = 0;
  EXPECT_ANY_THROW(service_.NewSupportRequest(PortalRequest("someone@example.org", "Help").get(), call));
  EXPECT_EQ(scene_.Value("SELECT count(*) FROM qmHelpcalls"), "0");
}

TEST_F(SupportPortal, TheHistoryAnswersOnlyTheCallsOwnAddressAndHidesDrafts) {
  const std::int32_t call = Open(PortalRequest("carla@bakery.example", "Till"));
  scene_.AddMessage(call, "Half-written reply", 7);
  scene_.AddMessage(call, "Our answer", 2);
  struct Case {
    std::string email;
    TResultCode code;
    std::size_t calls, activity;
  };
  for (const Case& c : {Case{"Carla@Bakery.EXAMPLE", TResultCode::VEX_RESULT_OK, 1, 2},
                        Case{"mallory@example.org", TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE, 0, 0},
                        Case{"", TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE, 0, 0}}) {
    TResultCode code{};
    const data::DataStream history = Decoded(service_.GetSupportHistory(call, c.email, code));
    EXPECT_EQ(code, c.code) << c.email;
    EXPECT_EQ(history.FindDataset("Helpcalls")->rows.size(), c.calls) << c.email;
    const data::Dataset* activity = history.FindDataset("HelpcallActivity");
    EXPECT_EQ(activity->rows.size(), c.activity) << c.email;
    for (const std::string& summary : Column(*activity, "Summary")) EXPECT_NE(summary, "\"Half-written reply\"");
  }
  // A call without an address is nobody's.
  const std::int32_t anonymous = scene_.AddCall("No address");
  TResultCode code{};
  service_.GetSupportHistory(anonymous, "", code);
  EXPECT_EQ(code, TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE);
}

TEST_F(SupportPortal, AnAddressPastItsLimitGetsAClearErrorUntilTheMinuteIsOver) {
  const std::string settings = scene_.Served().Host().Folder().ReadFile("settings.ini");
  const std::string line_end = settings.empty() || settings.back() == '\n' ? "" : "\n";
  scene_.Served().Host().Folder().WriteFile("settings.ini", settings + line_end + "Portal Requests Per Minute=2\n");
  TResultCode code{};
  service_.GetSupportHistory(scene_.AddCall("One"), "x@example.org", code);
  Open(PortalRequest("carla@bakery.example", "Till"));
  std::int32_t call = 0;
  try {
    service_.NewSupportRequest(PortalRequest("carla@bakery.example", "Again").get(), call);
    ADD_FAILURE() << "the third call went through";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("Too many requests from 127.0.0.1"), std::string::npos) << e.what();
  }
  EXPECT_EQ(scene_.Value("SELECT count(*) FROM qmHelpcalls WHERE Subject = 'Again'"), "0");
}

// A caller without a session may send only a small request, however well it compresses; what
// it sends is cut to the columns that keep it rather than failing the call.
TEST_F(SupportPortal, ARequestWithoutASessionIsSmallAndItsTextsAreCutToTheirColumns) {
  auto large = PortalRequest("carla@bakery.example", "Large");
  large->Details = std::string(std::size_t{2} << 20, 'x');
  std::int32_t call = 0;
  try {
    service_.NewSupportRequest(large.get(), call);
    ADD_FAILURE() << "a request of 2 MiB went through";
  } catch (const rpc::ServerException& e) {
    EXPECT_NE(std::string(e.what()).find("NewSupportRequest"), std::string::npos) << e.what();
  }
  EXPECT_EQ(scene_.Value("SELECT count(*) FROM qmHelpcalls"), "0");
  // The limit is a setting.
  WriteServedSetting(scene_.Served().Host(), kSessionlessRequestSize, 4 << 20);
  EXPECT_EQ(Open(large) > 0, true);
  WriteServedSetting(scene_.Served().Host(), kSessionlessRequestSize, 1 << 20);
  auto wordy = PortalRequest(std::string(250, 'c') + "@bakery.example", std::string(300, 'S'));
  wordy->CustomerName = std::string(90, 'N');
  wordy->CustomerCompany = std::string(140, 'C') + "\u00e9" + std::string(200, 'C');
  wordy->CustomerPhone = std::string(40, '5');
  const std::string id = std::to_string(Open(wordy));
  EXPECT_EQ(scene_.Value("SELECT concat_ws(',', length(Subject), length(CustomerName), length(CustomerCompany), "
                         "length(CustomerEmail), length(CustomerPhone)) FROM qmHelpcalls WHERE Id = " + id),
            "255,80,255,255,30");
  EXPECT_EQ(scene_.Value("SELECT concat_ws(',', length(Subject), length(Sender), length(Organization)) FROM qmMessages "
                         "WHERE HelpcallId = " + id),
            "255,255,255");
  contract::TSupportRequestActivity activity;
  activity.HelpcallId = std::stoi(id);
  activity.CustomerEmail = wordy->CustomerEmail;
  activity.Details = "More";
  EXPECT_EQ(service_.NewSupportActivity(&activity), TResultCode::VEX_RESULT_OK);
}

// A text that is not text (bytes that are not UTF-8, a NUL) is refused as the request is read,
// naming its field, however often it is sent: no call is opened and the log holds no line of it.
TEST_F(SupportPortal, ATextThatIsNoTextIsRefusedNamingItsFieldAndWritesNoLine) {
  struct Case {
    std::string field;
    void (*spoil)(contract::TSupportRequestNew& request);
    std::string why;
  };
  for (const Case& c : {
           Case{"Subject", [](auto& r) { r.Subject = "\x80"; }, "byte 1 (0x80) is not UTF-8"},
           Case{"Details", [](auto& r) { r.Details = std::string("The till\0", 9); }, "byte 9 is a NUL"},
           Case{"CustomerName", [](auto& r) { r.CustomerName = "Carla \xC3"; }, "byte 7 (0xC3) is not UTF-8"},
       }) {
    auto request = PortalRequest("carla@bakery.example", "Till");
    c.spoil(*request);
    for (int i = 0; i < 5; ++i) {
      std::int32_t call = 0;
      EXPECT_EQ(RefusalOf([&] { service_.NewSupportRequest(request.get(), call); }),
                "The value of \"" + c.field + "\" is not text: " + c.why);
    }
  }
  EXPECT_EQ(scene_.Value("SELECT count(*) FROM qmHelpcalls"), "0");
  EXPECT_EQ(scene_.Served().Host().Folder().ReadFile("EventLog.txt"), "");
}

// A site is given a whole IPv6 /64: its addresses share the portal's requests of a minute, so that
// drawing new addresses gains nothing, while another /64 has its own. Through the real server in
// a network namespace of the test's own, whose loopback holds the addresses; skipped without the
// right to make one (not root).
TEST(PortalRateLimit, TheAddressesOfOneIpv6NetworkShareTheRequestsOfAMinute) {
  std::vector<std::string> site;
  for (int i = 0; i < 8; ++i) site.push_back("2001:db8:0:2::" + std::to_string(10 + i));
  const std::string neighbour = "2001:db8:0:3::10";
  std::vector<std::string> addresses = site;
  addresses.push_back(neighbour);
  std::string why_not;
  const bool ran = host::testing::RunInOwnNetwork(addresses, [&] {
    ServedService served({}, "::");
    WriteServedSetting(served.Host(), kPortalRequestsPerMinute, 5);
    // Whether a request from `address` opened a call; fails the test for another refusal.
    const auto opens = [&](const std::string& address) {
      SourceClient client(served.Host().Port(), address, "::1");
      std::int32_t call = 0;
      const std::string refusal = RefusalOf([&] {
        client.proxy->NewSupportRequest(PortalRequest("carla@bakery.example", address).get(), call);
      });
      EXPECT_TRUE(refusal.empty() || refusal.starts_with("Too many requests from " + address)) << refusal;
      return refusal.empty();
    };
    int opened = 0;
    for (const std::string& address : site) opened += opens(address) ? 1 : 0;
    EXPECT_EQ(opened, 5) << "the addresses of one /64 were counted apart";
    EXPECT_TRUE(opens(neighbour)) << "another /64 was refused";
    EXPECT_EQ(QueryValue(served.Catalog(), "SELECT count(*) FROM qmHelpcalls"), "6");
  }, why_not);
  if (!ran) GTEST_SKIP() << why_not;
}

TEST(RateLimit, CountsEachAddressInItsOwnMinute) {
  RateLimit limit;
  const RateLimit::Clock::time_point start{};
  EXPECT_TRUE(limit.Admit("10.0.0.1", 2, start));
  EXPECT_TRUE(limit.Admit("10.0.0.1", 2, start + std::chrono::seconds(10)));
  EXPECT_FALSE(limit.Admit("10.0.0.1", 2, start + std::chrono::seconds(59)));
  EXPECT_TRUE(limit.Admit("10.0.0.2", 2, start + std::chrono::seconds(59)));
  EXPECT_TRUE(limit.Admit("10.0.0.1", 2, start + std::chrono::seconds(60)));
  EXPECT_TRUE(limit.Admit("10.0.0.1", 0, start + std::chrono::seconds(60)));
}

}  // namespace
}  // namespace vex::service::testing
