// Attachments fetched from the server in its chunks on a worker thread, so that windows stay
// responsive and neither side holds a whole file: for each stored file its size, then chunks
// 0, 1, ... until an empty one, each appended to the local file and released. Several chunk calls
// are under way at once (ChunkPipeline), each chunk still checked and written in its order, so a
// refused chunk ends the file where it stands and at most kChunkCallsAtOnce chunks are held. A file is written
// under a temporary name beside its target and takes the target's name only when complete, so a
// stop, a failure or a refused result never leaves a partial file (and an older file of that name
// stays until the new one is whole). A file the server no longer holds is reported and skipped.
//
// Every call into the owner runs on its main thread. Progress is reported at most once an interval
// (kProgressInterval unless told) and at each file's start and end, so reporting costs the
// transfer nothing.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "client/shell/threads/vex_server_thread.h"

namespace vex::client {

// The download's owner: the shared download interface and the check of each result code.
class DownloadOwner : public lib::IVexDownloadImplementor {
 public:
  // True when the run may go on after the call; false ends the run. Main thread.
  virtual bool CheckResult(contract::TResultCode code) = 0;
};

class DownloadThread : public SynchronizedVexServerThread {
 public:
  static constexpr std::chrono::milliseconds kProgressInterval{200};
  // Chunk calls kept under way at once, each on a connection of its own: a round trip's wait
  // overlaps the others' work on both sides.
  static constexpr std::size_t kChunkCallsAtOnce = 4;

  // `files` are stored attachment file names; `target` is the local file for one file, else the
  // folder the files go to under their display names. The thread starts at once.
  DownloadThread(DownloadOwner& owner, MainThreadQueue* main_thread, std::vector<std::string> files,
                 std::string target, std::chrono::milliseconds progress_interval = kProgressInterval);
  ~DownloadThread() override;

  const std::vector<std::string>& Files() const { return files_; }
  // The local file a stored file is written to.
  std::string LocalFile(std::size_t index) const;

 protected:
  void Run() override;

 private:
  // False when the thread was asked to stop: the caller ends the run.
  bool Report(std::size_t file, std::int64_t size, std::int64_t received, bool always);
  bool Check(contract::TResultCode code);
  // Writes one file; false when the run ends.
  bool Fetch(std::size_t index, const std::string& token);

  DownloadOwner& owner_;
  std::vector<std::string> files_;
  std::string target_;
  std::chrono::milliseconds progress_interval_;
  std::chrono::steady_clock::time_point last_report_{};
};

}  // namespace vex::client
