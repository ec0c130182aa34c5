// Round trips per second of a trivial operation (ServerVersion) over HTTP on 127.0.0.1 with 1, 8
// and 32 concurrent clients: through our whole stack (host, server library, dispatch, class
// factory, invoker, test service) and through a bare cpp-httplib handler, set up alike, that
// answers the same bytes. Both are called through the platform's HTTP channel with the same
// request bytes; the last lines give how many times faster the bare handler is.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "platform/host/http_host.h"
#include "platform/host/tests/served_library.h"
#include "platform/rpc/binary_message.h"
#include "platform/rpc/http_channel.h"
#include "vexlib/registry.h"

namespace vex::host {
namespace {

constexpr int kClientCounts[] = {1, 8, 32};

// Both servers, started on first use and stopped when the program ends.
class Servers {
 public:
  static Servers& Get() {
    static Servers servers;
    return servers;
  }
  ~Servers() {
    bare_->stop();
    bare_thread_.join();
  }

  std::string stack_url;
  std::string bare_url;
  rpc::Bytes request;

 private:
  Servers() : stack_(VEX_TEST_LIBRARY), bare_(MakeHttpServer(HostSettings{})) {
    stack_url = stack_.Url("/BIN");

    rpc::BinaryMessage message(contract::Registry());
    message.Initialize(rpc::MessageKind::Request, "VexService", "ServerVersion");
    request = message.Finish();
    const rpc::Bytes answer = rpc::HttpChannel(stack_url).Dispatch(request);
    bare_->Post(".*", [body = std::string(answer.begin(), answer.end())](const httplib::Request&,
                                                                         httplib::Response& response) {
      response.set_content(body, "application/octet-stream");
    });
    bare_url = "http://127.0.0.1:" + std::to_string(BindHttpServer(*bare_, "127.0.0.1", 0)) + "/vex/VexServer.dll/BIN";
    bare_thread_ = std::thread([this] { bare_->listen_after_bind(); });
  }

  testing::ServedLibrary stack_;
  std::unique_ptr<httplib::Server> bare_;
  std::thread bare_thread_;
};

void RoundTrips(benchmark::State& state, bool through_stack) {
  Servers& servers = Servers::Get();
  rpc::HttpChannel channel(through_stack ? servers.stack_url : servers.bare_url);
  for (auto _ : state) benchmark::DoNotOptimize(channel.Dispatch(servers.request));
  state.counters["calls/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
}

// The two servers take turns at each client count, so that a change in the machine's load
// touches both alike.
void RegisterRoundTrips() {
  for (int clients : kClientCounts)
    for (bool through_stack : {true, false})
      benchmark::RegisterBenchmark(
          ("RoundTrips/" + std::string(through_stack ? "stack" : "bare") + "/clients:" + std::to_string(clients))
              .c_str(),
          RoundTrips, through_stack)
          ->Threads(clients)
          ->UseRealTime();
}

// The console report, then bare calls/s over stack calls/s for each client count (the mean
// of the repetitions when they are asked for).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      auto rate = run.counters.find("calls/s");
      if (rate == run.counters.end() || run.run_type == Run::RT_Aggregate) continue;
      bool stack = run.run_name.function_name.find("stack") != std::string::npos;
      Mean& mean = (stack ? stack_rates_ : bare_rates_)[static_cast<int>(run.threads)];
      mean.sum += rate->second.value;
      ++mean.count;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (int clients : kClientCounts) {
      if (!stack_rates_.count(clients) || !bare_rates_.count(clients)) continue;
      const double stack = stack_rates_[clients].Value();
      const double bare = bare_rates_[clients].Value();
      std::printf("%2d clients: stack %.0f calls/s, bare %.0f calls/s, bare/stack %.2f\n", clients, stack,
                  bare, bare / stack);
    }
  }

 private:
  struct Mean {
    double sum = 0;
    int count = 0;
    double Value() const { return sum / count; }
  };
  std::map<int, Mean> stack_rates_;
  std::map<int, Mean> bare_rates_;
};

}  // namespace
}  // namespace vex::host

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  vex::host::RegisterRoundTrips();
  vex::host::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
