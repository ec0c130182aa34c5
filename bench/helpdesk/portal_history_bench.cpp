// What a help call's customer reading its history on the portal (GetSupportHistory) costs beside
// the technician's read of the same call's activity (GetHelpcallActivityDA), through proxy, HTTP
// on 127.0.0.1, host, server library and service: a call whose one message copies 139,810
// addresses (4.6 MB, as imported mail keeps its headers whole), a call of 5,600 messages, and each
// of these again with ten other customers' calls of 50 messages merged into it. The two reads
// take turns in each iteration; each run reports the milliseconds of each and the customer's over
// the technician's, and the last lines the median of that over three repetitions. Run under
// scripts/with-postgres.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

#include "bench/median_reporter.h"
#include "bench/service/bench_service.h"
#include "server/service/helpdesk/portal_rate_limit.h"
#include "server/service/tests/support/service_conversation.h"
#include "server/service/tests/support/test_cluster.h"

namespace vex::service::testing {
namespace {

using contract::TResultCode;

constexpr char kCustomer[] = "reader@example.org";
constexpr int kCopiedAddresses = 139'810;  // 33 bytes each with their separator
constexpr int kMessages = 5'600;
constexpr int kMergedCalls = 10;
constexpr int kMessagesPerMergedCall = 50;

enum class CallShape { kCopies, kMessages, kCopiesMerged, kMerged };
constexpr CallShape kShapes[] = {CallShape::kCopies, CallShape::kMessages, CallShape::kCopiesMerged,
                                 CallShape::kMerged};

const char* NameOf(CallShape shape) {
  switch (shape) {
    case CallShape::kCopies:
      return "copies_4.6MB";
    case CallShape::kMessages:
      return "messages_5600";
    case CallShape::kCopiesMerged:
      return "copies_4.6MB_merged_10";
    case CallShape::kMerged:
      break;
  }
  return "messages_5600_merged_10";
}

// `count` messages on the call, filed for it as the mail fetch and the portal file them, half
// from its customer and half the help desk's answers to him, each copying `copies`.
void FileMessages(const std::string& catalog, std::int32_t call, const std::string& customer, int count,
                  const std::string& copies = "NULL") {
  const std::string id = std::to_string(call);
  QueryValue(catalog,
             "INSERT INTO qmMessages (FolderId, HelpcallId, CustomerCallId, Subject, Body, Sender, Recipients, CCList, "
             "Status, DateSent, DateReceived) SELECT CASE WHEN n % 2 = 0 THEN -1 ELSE -2 END, " +
                 id + ", " + id + ", 'Message ' || n, 'Text of message ' || n, CASE WHEN n % 2 = 0 THEN '" + customer +
                 "' ELSE 'Help Desk <desk@example.net>' END, CASE WHEN n % 2 = 0 THEN 'desk@example.net' ELSE '" +
                 customer + "' END, " + copies +
                 ", CASE WHEN n % 2 = 0 THEN 1 ELSE 2 END, LOCALTIMESTAMP, LOCALTIMESTAMP "
                 "FROM generate_series(1, " +
                 std::to_string(count) + ") n RETURNING 1");
}

struct PortalScene : BenchService {
  PortalScene() {
    WriteServedSetting(host, kPortalRequestsPerMinute, 0);
    ServiceClient client(host.Url());
    std::unique_ptr<contract::TUser> admin;
    if (client->Logon(contract::TSessionType::stWindows, "Admin", "pw", 0, admin) != TResultCode::VEX_RESULT_OK)
      throw std::runtime_error("logon refused");
    token = admin->AuthenticationCode;
    const auto open = [&](const std::string& email) {
      contract::TSupportRequestNew request;
      request.CustomerEmail = email;
      request.Subject = "Till";
      std::int32_t call = 0;
      if (client->NewSupportRequest(&request, call) != TResultCode::VEX_RESULT_OK)
        throw std::runtime_error("request refused");
      return call;
    };
    const std::string copies =
        "(SELECT string_agg('person-' || lpad(n::text, 6, '0') || '@customers.example', ', ') "
        "FROM generate_series(1, " +
        std::to_string(kCopiedAddresses) + ") n)";
    // Ten other customers' calls, 50 messages each, merged into the call.
    const auto merge_others_into = [&](std::int32_t call) {
      contract::TIds merged;
      for (int other = 0; other < kMergedCalls; ++other) {
        const std::string email = "other" + std::to_string(other) + "@example.org";
        merged.AddItem(open(email));
        FileMessages(catalog, merged.GetItem(other), email, kMessagesPerMergedCall);
      }
      if (client->MergeHelpcalls(token, &merged, call) != TResultCode::VEX_RESULT_OK)
        throw std::runtime_error("merge refused");
    };
    calls[0] = open(kCustomer);
    FileMessages(catalog, calls[0], kCustomer, 1, copies);
    calls[1] = open(kCustomer);
    FileMessages(catalog, calls[1], kCustomer, kMessages);
    calls[2] = open(kCustomer);
    FileMessages(catalog, calls[2], kCustomer, 1, copies);
    merge_others_into(calls[2]);
    calls[3] = open(kCustomer);
    FileMessages(catalog, calls[3], kCustomer, kMessages - kMergedCalls * kMessagesPerMergedCall);
    merge_others_into(calls[3]);
    QueryValue(catalog, "ANALYZE");
  }
  std::string token;
  std::int32_t calls[4] = {};
};

PortalScene& ThePortalScene() {
  static PortalScene scene;
  return scene;
}

// Each iteration reads the call as the technician and then as its customer, each read timed, so
// that a change in the machine's load touches both alike.
void Reads(benchmark::State& state, CallShape shape) {
  PortalScene& scene = ThePortalScene();
  ServiceClient client(scene.host.Url());
  const std::int32_t call = scene.calls[static_cast<int>(shape)];
  using Clock = std::chrono::steady_clock;
  Clock::duration technician{}, customer{};
  for (auto _ : state) {
    TResultCode technicians_code{}, customers_code{};
    const Clock::time_point start = Clock::now();
    auto technicians = client->GetHelpcallActivityDA(scene.token, call, technicians_code);
    const Clock::time_point between = Clock::now();
    auto customers = client->GetSupportHistory(call, kCustomer, customers_code);
    customer += Clock::now() - between;
    technician += between - start;
    if (technicians_code != TResultCode::VEX_RESULT_OK || customers_code != TResultCode::VEX_RESULT_OK)
      state.SkipWithError("a read was refused");
    benchmark::DoNotOptimize(technicians);
    benchmark::DoNotOptimize(customers);
  }
  const auto per_read = [&](Clock::duration spent) {
    return std::chrono::duration<double, std::milli>(spent).count() / static_cast<double>(state.iterations());
  };
  state.counters["technician_ms"] = per_read(technician);
  state.counters["customer_ms"] = per_read(customer);
  state.counters["ratio"] = per_read(customer) / per_read(technician);
}

std::string RunName(CallShape shape) { return std::string("PortalHistory/") + NameOf(shape); }

void RegisterRuns() {
  for (const CallShape shape : kShapes)
    benchmark::RegisterBenchmark(RunName(shape).c_str(), Reads, shape)
        ->Repetitions(3)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
}

// The console report, then per call the median of the repetitions of the customer's read over the
// technician's.
class HistoryReporter : public bench::MedianReporter {
 public:
  HistoryReporter() : MedianReporter("ratio") {}
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const CallShape shape : kShapes) {
      if (const std::optional<double> ratio = Median(RunName(shape)))
        std::printf("%-24s the customer's read over the technician's: %.2fx\n", NameOf(shape), *ratio);
    }
  }
};

}  // namespace
}  // namespace vex::service::testing

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  vex::service::testing::RegisterRuns();
  vex::service::testing::HistoryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
