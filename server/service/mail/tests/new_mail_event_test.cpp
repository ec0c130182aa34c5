// The event that tells the other clients of new mail in the help-desk inbox, through the
// server's event queues as the clients' event threads fetch them.
#include <gtest/gtest.h>

#include "server/service/mail/tests/mail_scene.h"
#include "server/service/tests/support/event_client.h"
#include "vexlib/events.h"

namespace vex::service::testing {
namespace {

using Counts = std::vector<std::int32_t>;

// A clerk's client registered for the server sink; its own calls go under its client id.
class NewMailListener : private contract::IVexServerEvent {
 public:
  NewMailListener(MailScene& scene, const rpc::ClientId& id)
      : client_(scene.Served().Host().Url(), id, contract::TVexServerEvent_Writer::kSinkName, scene.Token()) {}

  contract::IVexService& Service() { return client_.Service(); }

  // The counts of the events fetched now.
  Counts Poll() {
    counts_.clear();
    contract::TVexServerEvent_Invoker invoker;
    client_.Poll(invoker, *this);
    return counts_;
  }

 private:
  void OnNewMessages(std::int32_t count) override { counts_.push_back(count); }

  EventClient client_;
  Counts counts_;
};

TEST(NewMailEvent, EveryOtherSessionLearnsTheUnreadCountOfAFetchThatStoredMail) {
  MailScene scene;
  NewMailListener raiser(scene, rpc::ClientId{1});
  NewMailListener other(scene, rpc::ClientId{2});
  auto check_mail = [&] { ASSERT_EQ(raiser.Service().CheckMail(scene.Token()), contract::TResultCode::VEX_RESULT_OK); };

  scene.Mailbox().Deliver(MailFixture("empty-body.eml"));
  check_mail();
  EXPECT_EQ(other.Poll(), Counts{1});
  EXPECT_EQ(raiser.Poll(), Counts{});

  // Three mails in the box, one of them stored already: the count, not the number fetched.
  scene.Mailbox().Deliver(MailFixture("no-message-id.eml"));
  scene.Mailbox().Deliver(MailFixture("nested-multipart.eml"));
  check_mail();
  EXPECT_EQ(other.Poll(), Counts{3});
  EXPECT_EQ(raiser.Poll(), Counts{});

  check_mail();
  EXPECT_EQ(other.Poll(), Counts{});
}

}  // namespace
}  // namespace vex::service::testing
