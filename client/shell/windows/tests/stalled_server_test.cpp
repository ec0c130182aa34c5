// A server that takes the connection and never answers: the window keeps painting under the busy
// cursor while Help > About waits for it, and closing the program ends it within 3 s although the
// call and both event threads are still waiting.
#include "platform/rpc/tests/stalled_server.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "client/shell/session/logon_attempt.h"
#include "client/shell/windows/main_window.h"
#include "client/shell/windows/tests/served_client.h"

namespace vex::client::testing {
namespace {

class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

TEST(StalledServer, TheWindowPaintsWhileACallWaitsAndTheProgramClosesWithinThreeSeconds) {
  ServedServer server;
  ClientDesk desk(server.Address());
  DialogPrompts quiet(nullptr, nullptr);
  ASSERT_TRUE(LogonAttempt(desk.access, quiet, DeskhubModules())
                  .Run({QString::fromStdString(server.Address()), kAdmin, kAdminPassword, false}));
  // Never closed: what is left waiting on it stays blocked until the process ends.
  static const auto* stalled = new rpc::testing::StalledServer;
  desk.settings.WriteInteger("Server Transfer Timeout", 60000);
  desk.access.SetServer(stalled->Address());

  const ResultCheck check(quiet, nullptr);
  Desk logged_on(desk.access, check, quiet);
  auto window = std::make_unique<MainWindow>(logged_on);
  window->show();  // the event threads register with the stalled server on their own threads
  PaintCounter counter;
  window->installEventFilter(&counter);
  QTimer repaint;
  QObject::connect(&repaint, &QTimer::timeout, window.get(), [&] { window->update(); });
  repaint.start(50);

  int paints_while_waiting = -1;
  bool busy_cursor = false;
  bool about_ended = false;
  QElapsedTimer closing;
  QTimer::singleShot(0, window.get(), [&] {
    window->Command("actHelpAbout")->trigger();  // waits here for the server
    about_ended = true;
  });
  QTimer::singleShot(500, window.get(), [&] { counter.paints = 0; });
  QTimer::singleShot(1500, window.get(), [&] {
    paints_while_waiting = counter.paints;
    busy_cursor =
        QApplication::overrideCursor() != nullptr && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    closing.start();
    window->close();
  });
  QApplication::exec();  // the program's loop: it ends with the last window
  window.reset();        // and the program's end takes the window and its threads
  const qint64 closed_in = closing.elapsed();

  EXPECT_TRUE(about_ended);
  EXPECT_GE(paints_while_waiting, 5) << "the window kept painting while About waited";
  EXPECT_TRUE(busy_cursor);
  EXPECT_LT(closed_in, 3000);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy cursor went with the call";
}

}  // namespace
}  // namespace vex::client::testing
