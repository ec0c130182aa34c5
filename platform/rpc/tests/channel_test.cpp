#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/rpc/errors.h"
#include "platform/rpc/tests/error_text.h"
#include "platform/rpc/http_channel.h"
#include "platform/rpc/in_memory_channel.h"
#include "platform/rpc/library_channel.h"
#include "platform/rpc/tests/stalled_server.h"
#include "platform/rpc/tests/test_service.h"

namespace vex::rpc::testing {
namespace {

std::string BodyOf(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A cpp-httplib server on 127.0.0.1 serving the test service the way the host does.
class LoopbackHttpServer {
 public:
  LoopbackHttpServer() {
    server_.Post("/VexServer.dll/BIN", [](const httplib::Request& request, httplib::Response& response) {
      const Bytes answer = ServeTestRequest(BytesOf(request.body));
      response.status = IsExceptionMessage(answer) ? 500 : 200;
      response.set_content(BodyOf(answer), "application/octet-stream");
    });
    // Answers its first request and holds every later one until the server ends.
    server_.Post("/answers-once", [this](const httplib::Request& request, httplib::Response& response) {
      std::unique_lock lock(mutex_);
      if (answered_++ > 0) {
        ended_.wait(lock, [this] { return ending_; });
        return;
      }
      response.set_content(BodyOf(ServeTestRequest(BytesOf(request.body))), "application/octet-stream");
    });
    server_.Post("/text500", [](const httplib::Request&, httplib::Response& response) {
      response.status = 500;
      response.set_content("Internal Server Error", "text/plain");
    });
    // Answers with the status and the one header its query names, as a host refuses a request.
    server_.Post("/refuse", [](const httplib::Request& request, httplib::Response& response) {
      response.status = std::stoi(request.get_param_value("status"));
      if (request.has_param("header"))
        response.set_header(request.get_param_value("header"), request.get_param_value("value"));
      response.set_content("refused", "text/plain");
    });
    // As the host answers a body that came slower than it takes.
    server_.Post("/too-slow", [](const httplib::Request&, httplib::Response& response) {
      response.status = 408;
      response.set_header(std::string(kLeastBodyRateHeader), "65536");
      response.set_content("The request's body came slower than 65536 bytes a second", "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    for (int i = 0; i < 5000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackHttpServer() {
    {
      const std::lock_guard lock(mutex_);
      ending_ = true;
    }
    ended_.notify_all();
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  std::mutex mutex_;
  std::condition_variable ended_;
  bool ending_ = false;
  int answered_ = 0;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

template <class F>
std::string ChannelErrorOf(F&& f) {
  return ErrorTextOf<ChannelError>(f);
}

ChannelError::Kind KindOf(HttpChannel& channel) {
  try {
    channel.Dispatch(TestRequest("Increment", 1));
  } catch (const ChannelError& error) {
    return error.GetKind();
  }
  ADD_FAILURE() << "the call answered";
  return ChannelError::Kind::kFailed;
}

TEST(InMemoryChannel, HandsTheRequestToItsDispatcher) {
  InMemoryChannel channel(&ServeTestRequest);
  EXPECT_EQ(TestAnswer(channel.Dispatch(TestRequest("Increment", 41))), 42);
}

TEST(HttpChannel, PostsTheRequestAndReturnsTheAnswer) {
  LoopbackHttpServer server;
  HttpChannel channel(server.Url("/VexServer.dll/BIN"));
  EXPECT_EQ(TestAnswer(channel.Dispatch(TestRequest("Increment", 1))), 2);
  EXPECT_EQ(TestAnswer(channel.Dispatch(TestRequest("Increment", 9))), 10) << "the session is reused";
}

TEST(HttpChannel, Status500WithAnExceptionMessageRaisesTheServersException) {
  LoopbackHttpServer server;
  HttpChannel channel(server.Url("/VexServer.dll/BIN"));
  const Bytes answer = channel.Dispatch(TestRequest("Fail", 1));
  EXPECT_EQ(ErrorTextOf<ServerException>([&] { TestAnswer(answer); }),
            "An exception was raised on the server: service failed");
}

TEST(HttpChannel, OtherHttpFailuresAreChannelErrors) {
  LoopbackHttpServer server;
  const std::string text500 = server.Url("/text500");
  EXPECT_EQ(ChannelErrorOf([&] { HttpChannel(text500).Dispatch(TestRequest("Increment", 1)); }),
            "HTTP request to " + text500 + " answered with status 500");
  const std::string missing = server.Url("/nothing");
  EXPECT_EQ(ChannelErrorOf([&] { HttpChannel(missing).Dispatch(TestRequest("Increment", 1)); }),
            "HTTP request to " + missing + " answered with status 404");
  HttpChannel channel(missing);
  EXPECT_EQ(KindOf(channel), ChannelError::Kind::kFailed);
}

// A request the server stopped reading as too slow (408) tells the rate the server takes.
TEST(HttpChannel, ARequestCutOffAsTooSlowIsAChannelErrorWithTheLeastRate) {
  LoopbackHttpServer server;
  const std::string url = server.Url("/too-slow");
  try {
    HttpChannel(url).Dispatch(TestRequest("Increment", 1));
    FAIL() << "the call answered";
  } catch (const ChannelError& error) {
    EXPECT_EQ(error.GetKind(), ChannelError::Kind::kTooSlow);
    EXPECT_EQ(error.LeastRate(), 65536u);
    EXPECT_EQ(std::string(error.what()),
              "HTTP request to " + url + " was cut off: The request's body came slower than 65536 bytes a second");
  }
}

// The host's refusals of a request it will not read are kinds of their own, by their status and the
// header that marks them, a too large one with the most the host takes; a 503 without the host's
// mark (another server's) stays a failure.
TEST(HttpChannel, TheHostsRefusalsAreChannelErrorsOfTheirOwnKinds) {
  LoopbackHttpServer server;
  const auto marked = [](std::string_view header, std::string_view value) {
    return "&header=" + std::string(header) + "&value=" + std::string(value);
  };
  const struct {
    std::string query;
    ChannelError::Kind kind;
    std::uint64_t limit;
  } kCases[] = {
      {"status=413" + marked(kRequestLimitHeader, "1048576"), ChannelError::Kind::kTooLarge, 1048576},
      {"status=413", ChannelError::Kind::kTooLarge, 0},
      {"status=503" + marked(kRefusalHeader, kRefusedBusy), ChannelError::Kind::kBusy, 0},
      {"status=503" + marked(kRefusalHeader, kRefusedPaused), ChannelError::Kind::kPaused, 0},
      {"status=503", ChannelError::Kind::kFailed, 0},
      {"status=503" + marked(kRefusalHeader, "later"), ChannelError::Kind::kFailed, 0},
  };
  for (const auto& given : kCases) {
    SCOPED_TRACE(given.query);
    HttpChannel channel(server.Url("/refuse?" + given.query));
    try {
      channel.Dispatch(TestRequest("Increment", 1));
      ADD_FAILURE() << "the call answered";
    } catch (const ChannelError& error) {
      EXPECT_EQ(error.GetKind(), given.kind);
      EXPECT_EQ(error.RequestLimit(), given.limit);
      EXPECT_EQ(error.LeastRate(), 0u);
    }
  }
}

TEST(HttpChannel, UnreachableServerIsAChannelError) {
  std::string url;
  {
    LoopbackHttpServer server;  // a port that was free a moment ago and has no listener now
    url = server.Url("/VexServer.dll/BIN");
  }
  EXPECT_THAT(ChannelErrorOf([&] { HttpChannel(url).Dispatch(TestRequest("Increment", 1)); }),
              ::testing::StartsWith("HTTP request to " + url + " failed: "));
  HttpChannel channel(url);
  EXPECT_EQ(KindOf(channel), ChannelError::Kind::kUnreachable);
}

TEST(HttpChannel, AServerThatNeverAnswersTimesOutAfterTheTransferTimeout) {
  StalledServer server;
  HttpChannel channel(server.Address() + "/VexServer.dll/BIN",
                      {.connect = std::chrono::milliseconds(2000), .transfer = std::chrono::milliseconds(300)});
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(KindOf(channel), ChannelError::Kind::kTimedOut);
  const auto waited = std::chrono::steady_clock::now() - start;
  // curl counts elapsed time in whole milliseconds, which can round up: the call may end up to a
  // millisecond before the time-out by this clock (299.8 ms was seen).
  EXPECT_GE(waited, std::chrono::milliseconds(299));
  EXPECT_LT(waited, std::chrono::milliseconds(1500));
}

// A call that goes out on the connection an earlier call opened, to a server that then keeps its
// answer, has timed out: the server was reached.
TEST(HttpChannel, ACallThatStallsOnAKeptConnectionTimesOut) {
  LoopbackHttpServer server;
  // Time enough for the first call on a busy machine; the second waits it out.
  HttpChannel channel(server.Url("/answers-once"),
                      {.connect = std::chrono::milliseconds(2000), .transfer = std::chrono::milliseconds(2000)});
  EXPECT_EQ(TestAnswer(channel.Dispatch(TestRequest("Increment", 1))), 2);
  EXPECT_EQ(KindOf(channel), ChannelError::Kind::kTimedOut);
}

TEST(HttpChannel, KeepsTheUrlAsGiven) {
  EXPECT_EQ(HttpChannel("https://server.example/VexServer.dll/BIN").Url(), "https://server.example/VexServer.dll/BIN");
}

TEST(LibraryChannel, CallsTheLibrarysProcessMessage) {
  LibraryChannel channel(VEX_TEST_SERVER_LIBRARY);
  EXPECT_EQ(TestAnswer(channel.Dispatch(TestRequest("Increment", -5))), -4);
  EXPECT_THROW(TestAnswer(channel.Dispatch(TestRequest("Fail", 0))), ServerException);
}

TEST(LibraryChannel, ServesSeveralThreadsAtOnce) {
  LibraryChannel channel(VEX_TEST_SERVER_LIBRARY);
  std::vector<std::thread> threads;
  std::vector<int> answers(4);
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i) answers[t] = TestAnswer(channel.Dispatch(TestRequest("Increment", t * 100 + i)));
    });
  for (auto& thread : threads) thread.join();
  for (int t = 0; t < 4; ++t) EXPECT_EQ(answers[t], t * 100 + 50);
}

TEST(LibraryChannel, MissingLibraryOrExportIsAChannelError) {
  EXPECT_THAT(ChannelErrorOf([] { LibraryChannel("/nonexistent/VexServer.so"); }),
              ::testing::StartsWith("Cannot load library /nonexistent/VexServer.so: "));
  EXPECT_EQ(ChannelErrorOf([] { LibraryChannel("libz.so.1"); }), "Library libz.so.1 does not export DLLProcessMessage");
}

}  // namespace
}  // namespace vex::rpc::testing
