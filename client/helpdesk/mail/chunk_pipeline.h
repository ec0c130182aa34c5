// The chunks of one file fetched by several calls at once and handed out in their order, so that
// a download does not wait for each round trip in turn. Each fetcher is a thread with its own
// caller (its own message, channel and proxy, made on that thread); it takes the lowest number
// not yet taken, never more than `depth` numbers ahead of the one handed out last, so at most
// `depth` chunks are held. The first chunk that ends the file (an empty one, a refused result or
// an error) is the last number taken, and what comes after it is never handed out.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/rpc/complex_type.h"
#include "vexlib/types.h"

namespace vex::client {

struct FileChunk {
  contract::TResultCode code = contract::TResultCode::VEX_RESULT_OK;
  std::unique_ptr<rpc::Binary> bytes;
  // True when no chunk follows this one: it is empty or was refused.
  bool Ends() const { return code != contract::TResultCode::VEX_RESULT_OK || !bytes || bytes->data.empty(); }
};

class ChunkPipeline {
 public:
  // Fetches chunk `number`; each fetcher calls its own.
  using Fetch = std::function<FileChunk(std::int32_t number)>;
  // Makes a fetcher's Fetch on the fetcher's thread.
  using MakeFetch = std::function<Fetch()>;

  ChunkPipeline(std::size_t depth, MakeFetch make_fetch);
  // Takes no further number and waits for the calls under way (each bounded by its channel).
  ~ChunkPipeline();
  ChunkPipeline(const ChunkPipeline&) = delete;
  ChunkPipeline& operator=(const ChunkPipeline&) = delete;

  // The next chunk in order; raises what its fetch raised. Not called again after a chunk that
  // Ends or raised.
  FileChunk Next();

 private:
  struct Fetched {
    FileChunk chunk;
    std::exception_ptr error;
  };

  void Fetcher(const MakeFetch& make_fetch);
  void Stop();

  const std::int32_t depth_;
  std::mutex lock_;
  std::condition_variable changed_;
  std::int32_t next_to_take_ = 0;
  std::int32_t next_to_hand_ = 0;
  std::int32_t last_ = std::numeric_limits<std::int32_t>::max();  // the number of the first chunk fetched that ends the file
  bool stopping_ = false;
  std::map<std::int32_t, Fetched> fetched_;
  std::vector<std::thread> fetchers_;
};

}  // namespace vex::client
