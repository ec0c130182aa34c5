// The download's chunk calls without a server: several are under way at once, never more than
// the depth ahead of the chunk handed out last, and the chunks come out in their order up to the
// first that ends the file, whatever order their calls end in.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

#include "client/helpdesk/mail/chunk_pipeline.h"

namespace vex::client::testing {
namespace {

using contract::TResultCode;

FileChunk ChunkOf(std::int32_t number) {
  FileChunk chunk;
  chunk.bytes = std::make_unique<rpc::Binary>();
  chunk.bytes->data.assign(3, static_cast<std::uint8_t>(number));
  return chunk;
}

// Calls that count how many are under way and how far ahead of the consumer they reach.
struct Calls {
  std::mutex lock;
  std::condition_variable changed;
  int under_way = 0;
  int most_under_way = 0;
  int ended = 0;
  std::int32_t handed_out = 0;  // chunks the consumer took
  std::int32_t farthest_ahead = 0;
  std::int32_t highest = -1;

  void Enter(std::int32_t number) {
    std::lock_guard guard(lock);
    most_under_way = std::max(most_under_way, ++under_way);
    farthest_ahead = std::max(farthest_ahead, number - handed_out);
    highest = std::max(highest, number);
    changed.notify_all();
  }
  void Leave() {
    std::lock_guard guard(lock);
    --under_way;
    ++ended;
    changed.notify_all();
  }
  // Waits (bounded) until `count` calls are under way at once.
  void WaitForUnderWay(int count) {
    std::unique_lock guard(lock);
    changed.wait_for(guard, std::chrono::seconds{10}, [&] { return most_under_way >= count; });
  }
  void WaitForEnded(int count) {
    std::unique_lock guard(lock);
    changed.wait_for(guard, std::chrono::seconds{10}, [&] { return ended >= count; });
  }
};

TEST(ChunkPipeline, SeveralCallsAreUnderWayAtOnceAndTheChunksComeOutInOrder) {
  constexpr std::size_t kDepth = 3;
  constexpr std::int32_t kChunks = 20;
  Calls calls;
  std::vector<std::int32_t> order;
  {
    ChunkPipeline pipeline(kDepth, [&calls] {
      return [&calls](std::int32_t number) {
        calls.Enter(number);
        // The first calls end only once they are all under way; the first ends last.
        if (number < static_cast<std::int32_t>(kDepth)) calls.WaitForUnderWay(static_cast<int>(kDepth));
        if (number == 0) calls.WaitForEnded(static_cast<int>(kDepth) - 1);
        calls.Leave();
        return number < kChunks ? ChunkOf(number) : FileChunk{};
      };
    });
    for (;;) {
      FileChunk chunk = pipeline.Next();
      {
        std::lock_guard guard(calls.lock);
        ++calls.handed_out;
      }
      if (chunk.Ends()) break;
      order.push_back(chunk.bytes->data.front());
    }
  }
  std::vector<std::int32_t> expected(kChunks);
  for (std::int32_t number = 0; number < kChunks; ++number) expected[number] = number;
  EXPECT_EQ(order, expected);
  EXPECT_EQ(calls.most_under_way, static_cast<int>(kDepth));
  EXPECT_LE(calls.farthest_ahead, static_cast<std::int32_t>(kDepth)) << "at most the depth of chunks held";
  EXPECT_LT(calls.highest, kChunks + static_cast<std::int32_t>(kDepth)) << "no call far past the end";
}

TEST(ChunkPipeline, TheFirstChunkThatEndsTheFileIsTheLastHandedOut) {
  enum class End { kEmpty, kRefused, kRaised };
  for (const End end : {End::kEmpty, End::kRefused, End::kRaised}) {
    ChunkPipeline pipeline(4, [end] {
      return [end](std::int32_t number) {
        if (number < 3) return ChunkOf(number);
        if (end == End::kRaised) throw std::runtime_error("chunk " + std::to_string(number));
        FileChunk chunk;
        if (end == End::kRefused) chunk.code = TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE;
        return chunk;
      };
    });
    for (std::int32_t number = 0; number < 3; ++number) {
      const FileChunk chunk = pipeline.Next();
      ASSERT_FALSE(chunk.Ends());
      EXPECT_EQ(chunk.bytes->data.front(), number);
    }
    if (end == End::kRaised) {
      try {
        pipeline.Next();
        ADD_FAILURE() << "the fetch's error is raised";
      } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "chunk 3") << "the error of the chunk in order, not of one fetched ahead";
      }
    } else {
      const FileChunk last = pipeline.Next();
      EXPECT_TRUE(last.Ends());
      EXPECT_EQ(last.code, end == End::kRefused ? TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE
                                                : TResultCode::VEX_RESULT_OK);
    }
  }
}

}  // namespace
}  // namespace vex::client::testing
