// The main thread's channel: a call waits in a local event loop (timers still run), a call made
// meanwhile takes a channel of its own, a call still out when the application quits is
// abandoned while its worker keeps the channel it uses, and work started now runs while its
// caller goes on, its end (or failure) taken by Wait.
#include "client/shell/session/responsive_channel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/rpc/errors.h"

namespace vex::client {
namespace {

class Gate {
 public:
  void Open() {
    std::lock_guard guard(lock_);
    open_ = true;
    opened_.notify_all();
  }
  void Wait() {
    std::unique_lock guard(lock_);
    opened_.wait(guard, [this] { return open_; });
  }

 private:
  std::mutex lock_;
  std::condition_variable opened_;
  bool open_ = false;
};

// Answers each request with itself, once its gate (if any) is open.
class EchoChannel final : public rpc::Channel {
 public:
  EchoChannel(std::shared_ptr<Gate> gate, std::atomic<int>& alive) : gate_(std::move(gate)), alive_(alive) { ++alive_; }
  ~EchoChannel() override { --alive_; }
  rpc::Bytes Dispatch(rpc::ByteView request) override {
    if (gate_) gate_->Wait();
    return rpc::Bytes(request.begin(), request.end());
  }

 private:
  std::shared_ptr<Gate> gate_;
  std::atomic<int>& alive_;
};

class ResponsiveChannelTest : public ::testing::Test {
 protected:
  int argc_ = 0;
  QCoreApplication application_{argc_, nullptr};
  std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
  std::atomic<int> alive_{0};
  int opened_ = 0;
  // The first channel it opens waits for the gate.
  ResponsiveChannel channel_{
      [this] { return std::make_unique<EchoChannel>(opened_++ == 0 ? gate_ : nullptr, alive_); }};
};

TEST_F(ResponsiveChannelTest, ACallMadeWhileAnotherWaitsTakesAChannelOfItsOwn) {
  rpc::Bytes nested;
  QTimer::singleShot(20, [&] {
    nested = channel_.Dispatch(rpc::Bytes{2});  // runs while the first call waits
    gate_->Open();
  });
  EXPECT_EQ(channel_.Dispatch(rpc::Bytes{1}), rpc::Bytes{1});
  EXPECT_EQ(nested, rpc::Bytes{2});
  EXPECT_EQ(opened_, 2);
  EXPECT_EQ(channel_.Dispatch(rpc::Bytes{3}), rpc::Bytes{3});
  EXPECT_EQ(opened_, 2) << "an idle channel serves the next call";
}

TEST_F(ResponsiveChannelTest, ACallOutWhenTheApplicationQuitsIsAbandonedAndItsWorkerKeepsTheChannel) {
  bool abandoned = false;
  QTimer::singleShot(0, [&] {
    try {
      channel_.Dispatch(rpc::Bytes{1});
    } catch (const CallAbandoned&) {
      abandoned = true;
    }
  });
  QTimer::singleShot(50, [] { QCoreApplication::quit(); });
  QCoreApplication::exec();
  EXPECT_TRUE(abandoned);
  EXPECT_EQ(alive_, 1) << "the waiting worker holds its channel";
  gate_->Open();
  for (int step = 0; step < 500 && alive_ > 0; ++step) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(alive_, 0) << "and lets it go once its call ends";
}

TEST_F(ResponsiveChannelTest, WorkStartedNowRunsWhileTheCallerGoesOnAndWaitTakesItsEnd) {
  auto answer = std::make_shared<rpc::Bytes>();
  ChannelWork work = channel_.Start([answer](rpc::Channel& channel) { *answer = channel.Dispatch(rpc::Bytes{7}); });
  EXPECT_TRUE(answer->empty()) << "the work waits for its gate while the caller goes on";
  QTimer::singleShot(20, [this] { gate_->Open(); });
  work.Wait();
  EXPECT_EQ(*answer, rpc::Bytes{7});
  EXPECT_EQ(channel_.Dispatch(rpc::Bytes{8}), rpc::Bytes{8});
  EXPECT_EQ(opened_, 1) << "the work's channel went back to the idle ones";
}

TEST_F(ResponsiveChannelTest, WhatTheWorkRaisesIsRaisedByWaitAndItsChannelServesAgain) {
  gate_->Open();
  ChannelWork work = channel_.Start(
      [](rpc::Channel&) { throw rpc::ChannelError("the transfer timed out", rpc::ChannelError::Kind::kTimedOut); });
  EXPECT_THROW(work.Wait(), rpc::ChannelError);
  EXPECT_EQ(channel_.Dispatch(rpc::Bytes{1}), rpc::Bytes{1});
  EXPECT_EQ(opened_, 1);
}

}  // namespace
}  // namespace vex::client
