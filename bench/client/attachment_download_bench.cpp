// Downloading a 50 MiB attachment through the download window (its worker thread, progress and
// local file) beside the bare chunk calls for the same file over the same kind of channel, and
// beside a bare HTTP transfer of as many bytes in as many 64 KiB answers from a bare
// libmicrohttpd server over the same kind of channel (the baseline). Each benchmark reports the
// growth of the client's peak resident memory over its run. Offscreen, against vexserverd on
// loopback; run under scripts/with-postgres.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <filesystem>
#include <fstream>
#include <random>

#include "client/helpdesk/mail/download_window.h"
#include "platform/host/tests/bare_mhd_server.h"
#include "platform/rpc/http_channel.h"
#include "client/shell/session/logon_attempt.h"
#include "client/shell/threads/server_channel.h"
#include "client/shell/windows/tests/served_client.h"
#include "vexlib/proxy.h"
#include "vexlib/registry.h"

namespace vex::client::testing {
namespace {

constexpr std::size_t kFileSize = 50u << 20;
// A stored attachment's name: the message and part before the display name.
constexpr const char* kStoredName = "1_0_install image.iso";

struct Scene {
  Scene() {
    const std::filesystem::path folder = std::filesystem::path(server.Folder().Path()) / "Attachments" / "qmMessages";
    std::filesystem::create_directories(folder);
    // Written a mebibyte at a time, so that making the file leaves the peak memory alone.
    std::mt19937 random(39);
    std::ofstream file(folder / kStoredName, std::ios::binary);
    std::vector<char> bytes(1u << 20);
    for (std::size_t written = 0; written < kFileSize; written += bytes.size()) {
      for (char& byte : bytes) byte = static_cast<char>(random());
      file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    if (!LogonAttempt(client.access, prompts, DeskhubModules())
             .Run({QString::fromStdString(server.Address()), kAdmin, kAdminPassword, false}))
      throw std::runtime_error("the logon failed");
    desk = std::make_unique<Desk>(client.access, check, prompts);
  }

  ServedServer server;
  ClientDesk client{server.Address()};
  DialogPrompts prompts{nullptr, nullptr};
  ResultCheck check{prompts, nullptr};
  std::unique_ptr<Desk> desk;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

long PeakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Counts the peak resident memory's growth from here to the end of the benchmark.
class PeakGrowth {
 public:
  explicit PeakGrowth(benchmark::State& state) : state_(state), start_(PeakResidentKiB()) {}
  ~PeakGrowth() { state_.counters["peak_rss_growth_MiB"] = static_cast<double>(PeakResidentKiB() - start_) / 1024.0; }

 private:
  benchmark::State& state_;
  long start_;
};

void BM_BareHttpTransfer(benchmark::State& state) {
  constexpr std::size_t kPiece = 64u << 10;
  std::string piece(kPiece, '\0');
  std::ifstream(std::filesystem::path(TheScene().server.Folder().Path()) / "Attachments" / "qmMessages" / kStoredName,
                std::ios::binary)
      .read(piece.data(), static_cast<std::streamsize>(piece.size()));
  const host::testing::BareMhdServer bare(piece);
  rpc::HttpChannel channel("http://127.0.0.1:" + std::to_string(bare.Port()) + "/file", ServerChannelTimeouts());
  const rpc::Bytes request(16, 0);
  PeakGrowth growth(state);
  for (auto _ : state) {
    std::size_t received = 0;
    while (received < kFileSize) received += channel.Dispatch(request).size();
    if (received != kFileSize) state.SkipWithError("the transfer came short");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
}
BENCHMARK(BM_BareHttpTransfer)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareChunkCalls(benchmark::State& state) {
  Scene& scene = TheScene();
  const std::string token = scene.client.access.Token();
  rpc::BinaryMessage message(contract::Registry());
  std::unique_ptr<rpc::Channel> channel =
      OpenServerChannel(scene.client.Folder(), scene.client.access.Server(), ServerChannelTimeouts());
  contract::TVexService_Proxy service(message, *channel);
  PeakGrowth growth(state);
  for (auto _ : state) {
    std::int64_t size = 0;
    if (service.GetAttachmentSize(token, kStoredName, size) != contract::TResultCode::VEX_RESULT_OK) {
      state.SkipWithError("the size was refused");
      break;
    }
    std::int64_t received = 0;
    for (std::int32_t number = 0;; ++number) {
      std::unique_ptr<rpc::Binary> chunk;
      service.GetAttachmentChunk(token, kStoredName, number, chunk);
      if (!chunk || chunk->data.empty()) break;
      received += static_cast<std::int64_t>(chunk->data.size());
    }
    if (received != size) state.SkipWithError("the file came short");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
}
BENCHMARK(BM_BareChunkCalls)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DownloadWindow(benchmark::State& state) {
  Scene& scene = TheScene();
  const QString target = QString::fromStdString(scene.client.Folder()) + "install image.iso";
  PeakGrowth growth(state);
  for (auto _ : state) {
    QPointer<DownloadWindow> window = DownloadWindow::Download(*scene.desk, {kStoredName}, target);
    while (window && !window->Finished()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!window || window->Failed() || QFile(target).size() != static_cast<qint64>(kFileSize)) {
      state.SkipWithError("the download failed");
      break;
    }
    state.PauseTiming();
    window->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QFile::remove(target);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
}
BENCHMARK(BM_DownloadWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vex::client::testing
