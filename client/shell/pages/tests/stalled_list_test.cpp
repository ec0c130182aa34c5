// A list refresh waiting on a server that took the connection and never answers: the user is
// told once the transfer time-out is over, in one sentence, and the rows and the paging bar stay;
// F10 pressed meanwhile, delivered as the window system delivers it, ends the program within 3 s.
#include "platform/rpc/tests/stalled_server.h"

#include <qpa/qwindowsysteminterface.h>

#include <QElapsedTimer>
#include <QTimer>

#include "client/shell/pages/tests/page_fixture.h"
#include "client/shell/windows/tests/modal_answers.h"

namespace vex::client::testing {
namespace {

class StalledListRefresh : public PageTest {
 protected:
  // The Software page loaded; then every call of the client goes to that server.
  ListPage& LoadThenMoveTo(const std::string& server, int transfer_timeout_ms) {
    OpenWindow(kAdmin, kAdminPassword, [&](ClientSettings& settings) {
      settings.WriteInteger("Server Transfer Timeout", transfer_timeout_ms);
    });
    ListPage& software = Visit(DeskhubPage::kSoftwareLicensing);
    desk_->access.SetServer(server);
    return software;
  }

  static std::string Stalled() {
    // Never closed: what is left waiting on it stays blocked until the process ends.
    static const auto* stalled = new rpc::testing::StalledServer;
    return stalled->Address();
  }
};

TEST_F(StalledListRefresh, AFailedReloadTellsWhyOnceAndKeepsTheRowsAndThePagingBar) {
  const struct {
    const char* name;
    std::string server;
    QString told;
  } cases[] = {
      {"a stalled server", Stalled(),
       "The server did not answer in time. Try again in a moment; if it keeps happening, tell your administrator."},
      {"no server", "http://127.0.0.1:1",
       "The server cannot be reached. Check that it is running and that this computer is connected to the "
       "network, then try again."},
  };
  for (const auto& one : cases) {
    ListPage& software = LoadThenMoveTo(one.server, 1500);
    const std::string keys = Keys(software.Grid());
    const QString caption = software.Paging().RightCaption();
    ASSERT_FALSE(keys.empty());
    ModalAnswers answers;
    answers.ThenOk();
    software.Command("actRefresh")->trigger();
    EXPECT_EQ(answers.Said(), QStringList{one.told}) << one.name;
    EXPECT_EQ(Keys(software.Grid()), keys) << one.name;
    EXPECT_EQ(software.Paging().RightCaption(), caption) << one.name;
  }
}

TEST_F(StalledListRefresh, F10WhileTheRefreshWaitsEndsTheProgramWithinThreeSeconds) {
  ListPage& software = LoadThenMoveTo(Stalled(), 15000);
  ModalAnswers answers;
  answers.ThenOk();  // the time-out's message, should the program wait that long
  bool refreshed = false;
  QElapsedTimer closing;
  QTimer::singleShot(0, window_.get(), [&] {
    software.Command("actRefresh")->trigger();
    refreshed = true;
  });
  QTimer::singleShot(1000, window_.get(), [&] {
    closing.start();
    QWindowSystemInterface::handleKeyEvent(window_->windowHandle(), QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
    QWindowSystemInterface::handleKeyEvent(window_->windowHandle(), QEvent::KeyRelease, Qt::Key_F10, Qt::NoModifier);
  });
  QApplication::exec();  // the program's loop: it ends with the last window
  const qint64 closed_in = closing.elapsed();
  EXPECT_TRUE(refreshed);
  EXPECT_FALSE(window_->isVisible());
  EXPECT_LT(closed_in, 3000);
  EXPECT_TRUE(answers.Said().isEmpty()) << "closing told nobody of the abandoned call";
}

}  // namespace
}  // namespace vex::client::testing
