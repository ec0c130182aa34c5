// Opening the Helpcalls page of the program's main window over 100,000 help calls: from the
// click on the navigation item until the grid has painted its first 100 rows, beside the bare
// service call for the same page through the proxy over HTTP on 127.0.0.1. Each iteration of
// both opens a window of its own, made and shown outside the timing (its start asks the server
// for the home page's counters and starts the event polling), so that the page loads as on its
// first visit and the bare call meets the server in the same state. Run under
// scripts/with-postgres on an offscreen screen; the server's time for the page varies by tens of
// milliseconds on a shared machine, so compare repetitions run interleaved
// (--benchmark_repetitions=3 --benchmark_enable_random_interleaving=true).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>

#include "bench/client/scene_client.h"
#include "client/shell/pages/deskhub_window.h"
#include "client/shell/pages/list_page.h"

namespace vex::client {
namespace {

constexpr std::int32_t kPageSize = 100;
constexpr char kOrder[] = "DateOpened Desc";
constexpr int kSettleMs = 300;

// A desk logged on to the scene's service, listing every help call.
struct LoggedOnDesk : SceneClient {
  LoggedOnDesk() { desk.lists.selections.helpcall_activity = contract::TActivityFilter::aftAll; }
  Desk desk{access, check, prompts};
};

QTreeWidgetItem* NavigationItem(MainWindow& window, const QString& text) {
  return window.findChild<QTreeWidget*>("navBar")->findItems(text, Qt::MatchExactly | Qt::MatchRecursive).front();
}

// The program's window, shown on its home page, the help calls not loaded yet. What its start
// queued for the main thread (the event threads' first answers) is handled before the timing.
std::unique_ptr<MainWindow> ShownWindow(LoggedOnDesk& logged_on) {
  auto window = MakeDeskhubWindow(logged_on.desk);
  window->resize(1280, 800);
  window->show();
  QElapsedTimer settling;
  settling.start();
  while (settling.elapsed() < kSettleMs) QApplication::processEvents(QEventLoop::AllEvents, 10);
  logged_on.desk.lists.List("refHelpcalls").Model().Close();
  return window;
}

void BM_HelpcallPageOpened(benchmark::State& state) {
  LoggedOnDesk logged_on;
  for (auto _ : state) {
    state.PauseTiming();
    auto window = ShownWindow(logged_on);
    ServerList& calls = logged_on.desk.lists.List("refHelpcalls");
    QTreeWidget* navigation = window->findChild<QTreeWidget*>("navBar");
    QTreeWidgetItem* item = NavigationItem(*window, "Helpcalls");
    auto* page = window->findChild<ListPage*>("tabHelpcallsList");
    state.ResumeTiming();
    emit navigation->itemClicked(item, 0);
    QApplication::processEvents();  // the page laid out
    page->Grid().View()->viewport()->repaint();

    state.PauseTiming();
    if (calls.Model().rowCount() != kPageSize || calls.Subscriber().TotalRecords() != service::testing::kCalls)
      state.SkipWithError("wrong page");
    window.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HelpcallPageOpened)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_HelpcallPageBareCall(benchmark::State& state) {
  LoggedOnDesk logged_on;
  contract::IVexService& service = logged_on.access.Service();
  const std::string token = logged_on.access.Token();
  for (auto _ : state) {
    state.PauseTiming();
    auto window = ShownWindow(logged_on);
    state.ResumeTiming();
    std::int32_t total = 0;
    contract::TResultCode code{};
    auto page = service.GetHelpCallsSummary(token, 1, kPageSize, kOrder, contract::TOwnerFilter::oftAll,
                                            contract::TActivityFilter::aftAll, nullptr, total, code);
    if (code != contract::TResultCode::VEX_RESULT_OK || total != service::testing::kCalls) state.SkipWithError("wrong answer");
    benchmark::DoNotOptimize(page);
    state.PauseTiming();
    window.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HelpcallPageBareCall)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace vex::client
