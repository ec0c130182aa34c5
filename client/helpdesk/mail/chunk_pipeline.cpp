/*
 * Runs depth fetcher threads that share one lock, one condition variable and a map of fetched
 * chunks keyed by number. Next drains that map in number order, and each chunk it hands out frees
 * one slot for the fetchers.
 */
#include "client/helpdesk/mail/chunk_pipeline.h"

#include <algorithm>

namespace vex::client {

// A depth of 0 is taken as 1. If a thread cannot start, the threads already started are stopped
// and joined before the error is passed on.
ChunkPipeline::ChunkPipeline(std::size_t depth, MakeFetch make_fetch)
    : depth_(static_cast<std::int32_t>(std::max<std::size_t>(depth, 1))) {
  try {
    for (std::int32_t index = 0; index < depth_; ++index)
      fetchers_.emplace_back([this, make_fetch] { Fetcher(make_fetch); });
  } catch (...) {
    Stop();
    throw;
  }
}

ChunkPipeline::~ChunkPipeline() { Stop(); }

void ChunkPipeline::Stop() {
  {
    std::lock_guard guard(lock_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (std::thread& fetcher : fetchers_)
    if (fetcher.joinable()) fetcher.join();
  fetchers_.clear();
}

void ChunkPipeline::Fetcher(const MakeFetch& make_fetch) {
  Fetch fetch;
  for (;;) {
    std::int32_t number = 0;
    {
      std::unique_lock guard(lock_);
      changed_.wait(guard, [this] {
        // Example with depth 3: while chunk 0 has not been handed out, numbers 0 to 2 may be taken
        // and a fetcher wanting 3 waits.
        return stopping_ || next_to_take_ > last_ || next_to_take_ - next_to_hand_ < depth_;
      });
      if (stopping_ || next_to_take_ > last_) return;
      number = next_to_take_++;
    }
    Fetched fetched;
    try {
      // The Fetch is made on first use inside the try, so a failing make_fetch becomes the error
      // of that chunk.
      if (!fetch) fetch = make_fetch();
      fetched.chunk = fetch(number);
    } catch (...) {
      fetched.error = std::current_exception();
    }
    {
      std::lock_guard guard(lock_);
      // min keeps the lowest ending number when two fetchers finish out of order.
      if (fetched.error || fetched.chunk.Ends()) last_ = std::min(last_, number);
      fetched_.emplace(number, std::move(fetched));
    }
    changed_.notify_all();
  }
}

FileChunk ChunkPipeline::Next() {
  std::unique_lock guard(lock_);
  changed_.wait(guard, [this] { return fetched_.contains(next_to_hand_); });
  auto found = fetched_.find(next_to_hand_);
  Fetched fetched = std::move(found->second);
  fetched_.erase(found);
  ++next_to_hand_;
  guard.unlock();
  changed_.notify_all();
  if (fetched.error) std::rethrow_exception(fetched.error);
  return std::move(fetched.chunk);
}

}  // namespace vex::client
