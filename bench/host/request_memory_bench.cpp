// The peak memory a large request costs vexserverd, over the request's size: UpdateData of 20 and
// 60 MB (contacts whose notes fill the request) with the administrator's session, over the binary
// channel and over SOAP, beside a bare libmicrohttpd server in a process of its own that reads the
// same bytes into one buffer and answers: the least a server that holds a request whole can cost.
// Each run reports the peak over what the process held before the call, in megabytes and as a
// multiple of the request's bytes; the last lines give the medians of the repetitions. Run under
// scripts/with-postgres.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <microhttpd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/loopback_listener.h"
#include "bench/median_reporter.h"
#include "platform/rpc/binary_message.h"
#include "server/dispatch/base64.h"
#include "server/service/tests/support/served_server.h"
#include "server/service/tests/support/streams.h"
#include "vexlib/enums.h"
#include "vexlib/registry.h"

namespace vex::host {
namespace {

constexpr std::size_t kMB = 1'000'000;
constexpr std::size_t kNoteBytes = 20'000;  // of each contact

enum class Door { kBinary, kSoap, kBare };
constexpr Door kDoors[] = {Door::kBinary, Door::kSoap, Door::kBare};
const char* NameOf(Door door) { return door == Door::kBinary ? "binary" : door == Door::kSoap ? "soap" : "bare"; }

// A bare libmicrohttpd server in a process of its own that reads each POST's body into one string
// reserved to its declared length, then answers a few bytes. Made before the benchmark's process
// grows, since the child starts from what it inherits.
class BareHoldingServer {
 public:
  BareHoldingServer() {
    const int listener = bench::ListenOnLoopback(port_);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // dies with the benchmark, however it ends
      MHD_Daemon* daemon = MHD_start_daemon(MHD_USE_POLL_INTERNAL_THREAD | MHD_USE_THREAD_PER_CONNECTION, 0, nullptr,
                                            nullptr, &Answer, nullptr, MHD_OPTION_LISTEN_SOCKET, listener,
                                            MHD_OPTION_NOTIFY_COMPLETED, &Forget, nullptr, MHD_OPTION_END);
      while (daemon) ::pause();
      ::_exit(1);
    }
    ::close(listener);
  }
  ~BareHoldingServer() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  pid_t Pid() const { return pid_; }
  int Port() const { return port_; }

 private:
  static MHD_Result Answer(void*, MHD_Connection* connection, const char*, const char*, const char*,
                           const char* upload_data, size_t* upload_data_size, void** state) {
    if (*state == nullptr) {
      auto* body = new std::string();
      if (const char* declared =
              MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH))
        body->reserve(std::stoul(declared));
      *state = body;
      return MHD_YES;
    }
    auto* body = static_cast<std::string*>(*state);
    if (*upload_data_size > 0) {
      body->append(upload_data, *upload_data_size);
      *upload_data_size = 0;
      return MHD_YES;
    }
    static const std::string kAnswer = "read";
    MHD_Response* response =
        MHD_create_response_from_buffer(kAnswer.size(), const_cast<char*>(kAnswer.data()), MHD_RESPMEM_PERSISTENT);
    const MHD_Result queued = MHD_queue_response(connection, MHD_HTTP_OK, response);
    MHD_destroy_response(response);
    return queued;
  }
  static void Forget(void*, MHD_Connection*, void** state, MHD_RequestTerminationCode) {
    delete static_cast<std::string*>(*state);
    *state = nullptr;
  }

  int port_ = 0;
  pid_t pid_ = -1;
};

// Kilobytes of a "Vm…" field of the process's status, in bytes.
std::size_t StatusBytes(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field + ":")) return std::stoul(line.substr(field.size() + 1)) << 10;
  throw std::runtime_error(field + " of " + std::to_string(pid) + " cannot be read");
}

// vexserverd with its administrator logged on, the bare server, and the requests, made once.
class Scene {
 public:
  static Scene& Get() {
    static Scene scene;
    return scene;
  }
  pid_t Pid(Door door) { return door == Door::kBare ? bare_.Pid() : server_.Program().Pid(); }

  // The bytes of UpdateData carrying about `size` bytes of contacts, as the door takes them.
  const std::string& Request(Door door, std::size_t size) {
    std::string& request = requests_[{door, size}];
    if (request.empty()) request = Build(door, size);
    return request;
  }

  // Posts the request and answers whether the server applied it.
  bool Post(Door door, const std::string& request) {
    const int port = door == Door::kBare ? bare_.Port() : server_.Program().Port();
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(300);
    client.set_write_timeout(300);
    const char* path = door == Door::kSoap ? "/VexServer.dll/SOAP" : "/VexServer.dll/BIN";
    const auto answer = client.Post(path, request, door == Door::kSoap ? "text/xml" : "application/octet-stream");
    if (!answer) return false;
    if (answer->status != 200) {
      try {
        rpc::BinaryMessage m(contract::Registry());
        m.Read(rpc::Bytes(answer->body.begin(), answer->body.end()));
      } catch (const std::exception& e) {
        std::fprintf(stderr, "%d %s\n", answer->status, e.what());
      }
      return false;
    }
    if (door == Door::kSoap) return answer->body.find(">VEX_RESULT_OK<") != std::string::npos;
    if (door == Door::kBare) return true;
    rpc::BinaryMessage message(contract::Registry());
    rpc::ValueReader& values = message.Read(rpc::Bytes(answer->body.begin(), answer->body.end()));
    values.ReadBinary("Result");
    return values.ReadEnum("aResultCode", contract::EnumInfoOf(contract::TResultCode{})) ==
           static_cast<std::uint8_t>(contract::TResultCode::VEX_RESULT_OK);
  }

 private:
  Scene() {
    const data::DataStream schema = service::testing::Decoded(server_.Service().GetDatasetSchema("Contacts"));
    contacts_ = *schema.FindDataset("Contacts");
  }

  // Contacts with `size` bytes of notes of letters drawn at random, which compress as written text
  // does.
  std::string Delta(std::size_t size) {
    std::mt19937 random(7);
    std::vector<std::pair<std::int32_t, service::testing::FieldValues>> rows;
    for (std::int32_t row = 0; static_cast<std::size_t>(row) * kNoteBytes < size; ++row) {
      std::string note(kNoteBytes, ' ');
      for (char& c : note) c = static_cast<char>('a' + random() % 26);
      rows.push_back({-1 - row,
                      {{"FileAs", data::Value("Contact " + std::to_string(row))},
                       {"IsCustomer", data::Value(false)},
                       {"CustomerAutoPriority", data::Value(3)},
                       {"Notes", data::Value(note)}}});
    }
    const std::unique_ptr<rpc::Binary> stream =
        service::testing::Encoded({service::testing::InsertsOf(contacts_, rows)});
    return std::string(stream->data.begin(), stream->data.end());
  }

  // The request of about `size` bytes: its contacts scaled by what a first build of them took.
  std::string Build(Door door, std::size_t size) {
    const std::string first = Build(door, Delta(size));
    return Build(door, Delta(static_cast<std::size_t>(static_cast<double>(size) * size / first.size())));
  }

  std::string Build(Door door, const std::string& delta) {
    if (door == Door::kSoap)
      return "<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope "
             "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body><NS1:UpdateData "
             "xmlns:NS1=\"urn:VexLib-VexService\"><aAuthenticationCode>" +
             server_.AdminToken() + "</aAuthenticationCode><aDelta>" +
             dispatch::EncodeBase64(rpc::Bytes(delta.begin(), delta.end())) +
             "</aDelta></NS1:UpdateData></SOAP-ENV:Body></SOAP-ENV:Envelope>";
    rpc::BinaryMessage message(contract::Registry());
    rpc::ValueWriter& values = message.Initialize(rpc::MessageKind::Request, "VexService", "UpdateData");
    values.WriteString("aAuthenticationCode", server_.AdminToken());
    rpc::Binary binary;
    binary.data.assign(delta.begin(), delta.end());
    values.WriteBinary("aDelta", &binary);
    const rpc::Bytes bytes = message.Finish();
    return std::string(bytes.begin(), bytes.end());
  }

  BareHoldingServer bare_;
  service::testing::ServedServer server_;
  data::Dataset contacts_;
  std::map<std::pair<Door, std::size_t>, std::string> requests_;
};

void PeakOverSize(benchmark::State& state, Door door) {
  Scene& scene = Scene::Get();
  const std::string& request = scene.Request(door, static_cast<std::size_t>(state.range(0)) * kMB);
  const pid_t pid = scene.Pid(door);
  double growth = 0;
  for (auto _ : state) {
    std::ofstream("/proc/" + std::to_string(pid) + "/clear_refs") << "5";  // the peak starts again from here
    const std::size_t before = StatusBytes(pid, "VmRSS");
    if (!scene.Post(door, request)) {
      state.SkipWithError("the request was not applied");
      return;
    }
    growth = static_cast<double>(StatusBytes(pid, "VmHWM") - before);
  }
  state.counters["request_MB"] = static_cast<double>(request.size()) / kMB;
  state.counters["peak_MB"] = growth / kMB;
  state.counters["peak/request"] = growth / static_cast<double>(request.size());
}

std::string RunName(Door door, long megabytes) {
  return std::string("UpdateData/") + NameOf(door) + "/" + std::to_string(megabytes) + "MB";
}

// The doors take turns at each size, so that a change in the machine's load touches them alike.
void RegisterRuns() {
  for (const long megabytes : {20L, 60L})
    for (const Door door : kDoors)
      benchmark::RegisterBenchmark(RunName(door, megabytes).c_str(), PeakOverSize, door)
          ->Arg(megabytes)
          ->Iterations(1)
          ->UseRealTime()
          ->Unit(benchmark::kMillisecond);
}

// The console report, then per run the median multiple of the repetitions beside the bare one's.
class PeakReporter : public bench::MedianReporter {
 public:
  PeakReporter() : MedianReporter("peak/request") {}
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const long megabytes : {20L, 60L})
      for (const Door door : {Door::kBinary, Door::kSoap}) {
        const std::optional<double> measured = Median(RunName(door, megabytes));
        const std::optional<double> bare = Median(RunName(Door::kBare, megabytes));
        if (!measured || !bare) continue;
        std::printf("%-6s %2ld MB: peak %.2f times the request, bare %.2f times\n", NameOf(door), megabytes, *measured,
                    *bare);
      }
  }
};

}  // namespace
}  // namespace vex::host

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::signal(SIGPIPE, SIG_IGN);  // a refused request is told by its answer
  vex::host::Scene::Get();        // the bare server's process starts while this one is small
  vex::host::RegisterRuns();
  vex::host::PeakReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
