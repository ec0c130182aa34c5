// Downloading a 50 MiB attachment through the download window (its worker thread, progress and
// local file) beside two baselines: the bare chunk calls for the same file over the same kind of
// channel (the product's own protocol), and a bare HTTP transfer of the same bytes from a bare
// cpp-httplib server into a local file, both over loopback. Each benchmark reports the growth of
// the client's peak resident memory over its run. Offscreen, against vexserverd on loopback; run
// under scripts/with-postgres.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "client/helpdesk/mail/download_window.h"
#include "client/shell/session/logon_attempt.h"
#include "client/shell/threads/server_channel.h"
#include "client/shell/windows/tests/served_client.h"
#include "platform/host/tests/bare_http_server.h"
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
    stored = folder / kStoredName;
    // Written a mebibyte at a time, so that making the file leaves the peak memory alone.
    std::mt19937 random(39);
    std::ofstream file(stored, std::ios::binary);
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
  std::filesystem::path stored;
  ClientDesk client{server.Address()};
  DialogPrompts prompts{nullptr, nullptr};
  ResultCheck check{prompts, nullptr};
  std::unique_ptr<Desk> desk;
};

// A bare HTTP server that sends the stored file on GET, read from disk as the server reads its
// chunks (64 KiB at a time).
class BareFileServer {
 public:
  explicit BareFileServer(const std::filesystem::path& file) : server_(host::testing::MakeBareHttpServer()) {
    server_->Get("/file", [file](const httplib::Request&, httplib::Response& response) {
      auto in = std::make_shared<std::ifstream>(file, std::ios::binary);
      response.set_content_provider(
          std::filesystem::file_size(file), "application/octet-stream",
          [in, buffer = std::make_shared<std::vector<char>>(64u << 10)](std::size_t offset, std::size_t length,
                                                                       httplib::DataSink& sink) {
            in->seekg(static_cast<std::streamoff>(offset));
            in->read(buffer->data(), static_cast<std::streamsize>(std::min(length, buffer->size())));
            return in->gcount() > 0 && sink.write(buffer->data(), static_cast<std::size_t>(in->gcount()));
          });
    });
    port_ = host::testing::BindBareHttpServer(*server_, "127.0.0.1", 0);
    thread_ = std::thread([this] { server_->listen_after_bind(); });
  }
  ~BareFileServer() {
    server_->stop();
    thread_.join();
  }
  int Port() const { return port_; }

 private:
  std::unique_ptr<httplib::Server> server_;
  int port_ = 0;
  std::thread thread_;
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

// The same bytes in one HTTP GET from the bare server, written to a local file as they come.
void BM_BareHttpTransfer(benchmark::State& state) {
  Scene& scene = TheScene();
  BareFileServer bare(scene.stored);
  httplib::Client client("127.0.0.1", bare.Port());
  const std::string target = scene.client.Folder() + "bare copy.iso";
  PeakGrowth growth(state);
  for (auto _ : state) {
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    std::size_t received = 0;
    const httplib::Result result = client.Get("/file", [&](const char* data, std::size_t length) {
      out.write(data, static_cast<std::streamsize>(length));
      received += length;
      return true;
    });
    out.close();
    if (!result || result->status != 200 || received != kFileSize) {
      state.SkipWithError("the transfer failed");
      break;
    }
  }
  std::filesystem::remove(target);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
}
BENCHMARK(BM_BareHttpTransfer)->Unit(benchmark::kMillisecond)->UseRealTime();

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
