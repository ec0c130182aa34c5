// Event polling: a new-messages event raised by a second session reaches the owner on the main
// thread, the thread stops cleanly while its relay to the main thread is pending, and the main
// window polls each sink at its own interval.
#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <random>

#include "client/shell/threads/event_threads.h"
#include "client/shell/windows/main_thread_pump.h"
#include "client/shell/windows/main_window.h"
#include "client/shell/windows/tests/served_client.h"
#include "platform/host/tests/served_library.h"
#include "server/service/tests/support/hosted_service.h"

namespace vex::client::testing {
namespace {

class EventOwner : public lib::IVexServerEventImplementor, public lib::IVexMonitorEventImplementor {
 public:
  explicit EventOwner(std::string server) : server_(std::move(server)) {}
  std::string GetServerURL() override { return server_; }
  void ThreadFinished(VexServerThread&) override {}
  void EventError(const std::exception& error) override { errors.push_back(error.what()); }
  void NewMessages(int count) override {
    EXPECT_EQ(QThread::currentThread(), qApp->thread());
    counts.push_back(count);
  }
  void MonitorEventReceived(int monitor, const contract::TMonitorEvent& event) override {
    monitor_events.push_back({monitor, int(event.EventId)});
  }
  std::vector<int> counts;
  std::vector<std::pair<int, int>> monitor_events;
  std::vector<std::string> errors;

 private:
  std::string server_;
};

class EventPollingTest : public ::testing::Test {
 protected:
  // Another session: its own client id, so the event is not its own.
  void RaiseNewMail() {
    service::testing::ServiceClient other(served_.Url("/BIN"));
    std::random_device random;
    rpc::ClientId id;
    for (auto& byte : id) byte = static_cast<std::uint8_t>(random());
    other.message.SetClient(id);
    ASSERT_EQ(other->CheckMail("valid token"), contract::TResultCode::VEX_RESULT_OK);
  }

  host::testing::ServedLibrary served_{VEX_NEW_MAIL_LIBRARY};
  EventOwner owner_{"http://127.0.0.1:" + std::to_string(served_.Port()) + "/vex"};
  MainThreadPump pump_;
};

TEST_F(EventPollingTest, DeliversTheEventsOfAnotherSessionToEachSink) {
  ServerEventThread mail(owner_, &pump_.Queue(), "valid token", std::chrono::milliseconds(500));
  MonitorEventThread monitor(owner_, &pump_.Queue(), "valid token", std::chrono::milliseconds(5000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return mail.Registered() && monitor.Registered(); }, 10000));
  RaiseNewMail();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !owner_.counts.empty() && !owner_.monitor_events.empty(); }, 10000));
  EXPECT_EQ(owner_.counts, std::vector<int>{3});
  const int scan_start = int(contract::TMonitorEventId::mevScanStart);
  EXPECT_EQ(owner_.monitor_events, (std::vector<std::pair<int, int>>{{7, scan_start}}));
  EXPECT_TRUE(owner_.errors.empty());
}

TEST_F(EventPollingTest, StopsCleanlyWhileARelayIsPending) {
  auto thread = std::make_unique<ServerEventThread>(owner_, &pump_.Queue(), "valid token", std::chrono::milliseconds(500));
  ASSERT_TRUE(QTest::qWaitFor([&] { return thread->Registered(); }, 10000));
  RaiseNewMail();
  // The main thread runs no event loop now: the poll's relay waits for it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (pump_.Queue().Waiting() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(pump_.Queue().Waiting(), 1u);
  thread.reset();  // stops, serving the pending relay, then unregisters
  EXPECT_EQ(owner_.counts, std::vector<int>{3});
}

TEST_F(EventPollingTest, TheMainWindowPollsTheMonitorAtPollMonitorIntervalAndMailAtEventCheckInterval) {
  ClientDesk desk(owner_.GetServerURL());
  desk.settings.WriteInteger("Event Check Interval", 600000);
  desk.settings.WriteInteger("Poll Monitor Interval", 500);
  desk.settings.WriteString(desk.access.ServerSetting("AuthenticationCode"), "valid token");
  DialogPrompts quiet(nullptr, nullptr);
  const ResultCheck check(quiet, nullptr);
  Desk logged_on(desk.access, check, quiet);
  MainWindow window(logged_on);
  int mail = 0;
  int monitor = 0;
  QObject::connect(&window, &MainWindow::NewMessagesArrived, [&] { ++mail; });
  QObject::connect(&window, &MainWindow::MonitorEventArrived, [&] { ++monitor; });
  window.show();
  // Each thread's first poll follows its registration at once; on busy cores a registration may
  // take a while, so the wait is bounded by a deadline rather than a few rounds.
  for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
       (mail == 0 || monitor == 0) && std::chrono::steady_clock::now() < end;) {
    RaiseNewMail();
    QTest::qWait(200);
  }
  ASSERT_GT(mail, 0);
  ASSERT_GT(monitor, 0);
  const int mail_before = mail;
  const int monitor_before = monitor;
  RaiseNewMail();
  EXPECT_TRUE(QTest::qWaitFor([&] { return monitor > monitor_before; }, 3000)) << "the monitor's next poll";
  EXPECT_EQ(mail, mail_before) << "the server thread's next poll is Event Check Interval away";
  window.close();
}

TEST(EventRegistration, ARefusedRegistrationIsToldToTheOwnerAndEndsTheThread) {
  host::testing::ServedLibrary served(VEX_NEW_MAIL_LIBRARY);
  EventOwner owner("http://127.0.0.1:" + std::to_string(served.Port()) + "/vex");
  MainThreadPump pump;
  ServerEventThread thread(owner, &pump.Queue(), "forged", std::chrono::milliseconds(500));
  EXPECT_TRUE(QTest::qWaitFor([&] { return thread.WaitFor(std::chrono::milliseconds(0)); }, 10000));
  EXPECT_EQ(owner.errors.size(), 1u);
}

}  // namespace
}  // namespace vex::client::testing
