#include "client/inventory/networks/tests/networks_screenshots.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <stdexcept>

#include "client/inventory/networks/network_windows.h"
#include "client/inventory/networks/tests/shown_scan_window.h"
#include "client/shell/windows/language.h"
#include "vex/lib/dotted_ip.h"

namespace vex::client::testing {
namespace {

using namespace std::chrono_literals;

// Waits for the condition in short steps; false when it took longer than the limit.
template <class Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition() && std::chrono::steady_clock::now() < deadline) QTest::qWait(20);
  return condition();
}

// A scan of the loopback range: this machine is audited through its own files.
void ScanScenes(ScreenshotSession& session, Desk& desk, std::int32_t network, const QString& suffix) {
  desk.openers.Open("scan-network", network);
  NetworkScanWindow* window = ShownScanWindow();
  if (window == nullptr) throw std::runtime_error("no scan window");
  session.Save(*window, "scan-setup" + suffix);
  window->show();
  window->findChild<QPushButton*>("btnNext")->click();
  auto* log = window->findChild<QPlainTextEdit*>("memLog");
  WaitFor([&] { return !log->toPlainText().isEmpty() || !window->IsScanning(); }, 60s);
  session.Save(*window, "scan-running" + suffix);
  if (!WaitFor([&] { return !window->IsScanning(); }, 120s)) throw std::runtime_error("the scan did not end");
  session.Save(*window, "scan-finished" + suffix);
  window->close();
}

}  // namespace

void NetworksScreenshots(ScreenshotSession& session) {
  Desk& desk = session.LoggedOnDesk();
  RegisterNetworkWindows(desk);
  const std::string loopback = std::to_string(*lib::StrToIP("127.0.0.1"));
  const std::int32_t network = std::stoi(
      session.Sql("INSERT INTO qmNetworks (Description, NetType, RangeStart, RangeEnd) VALUES ('Server room', 1, " +
                  loopback + ", " + loopback + ") RETURNING Id"));
  ScanScenes(session, desk, network, "");
  SetLanguage(session.Client().settings, kFrench);
  ScanScenes(session, desk, network, "-fr");
  SetLanguage(session.Client().settings, kEnglish);
}

}  // namespace vex::client::testing
