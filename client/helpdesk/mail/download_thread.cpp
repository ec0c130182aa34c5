/*
 * Downloads stored attachments to local files on a worker thread and reports to the owner's main
 * thread. Run fetches the token once, then runs Fetch for each file in order. Fetch asks for the
 * file's size, handles a missing file or an overwrite question, and streams chunks through a
 * ChunkPipeline whose fetchers are ChunkCallers, each with its own connection. The bytes go into a
 * PartialFile, which replaces the target only on Commit. Report and Check are the two paths back
 * to the owner, and either can end the run.
 */
#include "client/helpdesk/mail/download_thread.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "client/helpdesk/mail/attachment_files.h"
#include "client/helpdesk/mail/chunk_pipeline.h"
#include "client/shell/threads/server_channel.h"
#include "vex/lib/paths.h"
#include "vexlib/proxy.h"
#include "vexlib/registry.h"

namespace vex::client {
namespace {

// A file written under a temporary name in its target's folder: it takes the target's name on
// Commit and is removed when dropped before.
class PartialFile {
 public:
  explicit PartialFile(std::string target) : target_(std::move(target)) {
    std::random_device random;
    // Only a name collision (EEXIST) leads to another random suffix, up to 16 tries; any other
    // open error ends the loop at once.
    for (int attempt = 0; attempt < 16 && fd_ < 0; ++attempt) {
      char suffix[24];
      std::snprintf(suffix, sizeof suffix, ".part-%08x", random());
      path_ = target_ + suffix;
      // 0666 less the umask: a downloaded file never carries the execute bit.
      fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ < 0 && errno != EEXIST) break;
    }
    // errno still holds the last open failure, because nothing between that call and this line
    // resets it.
    if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "Cannot create " + target_);
  }
  ~PartialFile() {
    if (fd_ >= 0) ::close(fd_);
    // Without Commit the temporary file is removed, so a thrown write, a stop or an early return
    // leaves only the older target, if there was one.
    if (!committed_) ::unlink(path_.c_str());
  }
  PartialFile(const PartialFile&) = delete;
  PartialFile& operator=(const PartialFile&) = delete;

  void Write(const std::vector<std::uint8_t>& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
      const ssize_t written = ::write(fd_, bytes.data() + done, bytes.size() - done);
      // A write cut short by a signal is retried, and a partial write resumes at `done`, so the
      // whole buffer always lands in order.
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) throw std::system_error(errno, std::generic_category(), "Cannot write " + target_);
      done += static_cast<std::size_t>(written);
    }
  }

  void Commit() {
    const int fd = fd_;
    // fd_ is cleared before close, so the destructor never closes it a second time, even when
    // close or rename throws.
    fd_ = -1;
    if (::close(fd) != 0) throw std::system_error(errno, std::generic_category(), "Cannot write " + target_);
    if (::rename(path_.c_str(), target_.c_str()) != 0)
      throw std::system_error(errno, std::generic_category(), "Cannot write " + target_);
    // This is set only after rename succeeds, so a failed rename still lets the destructor unlink
    // the temporary file.
    committed_ = true;
  }

 private:
  std::string target_;
  std::string path_;
  int fd_ = -1;
  bool committed_ = false;
};

// A chunk fetcher's own message, channel and proxy.
class ChunkCaller {
 public:
  explicit ChunkCaller(const std::string& server)
      : channel_(OpenServerChannel(lib::GetAppPath(), server, ServerChannelTimeouts())) {}

  FileChunk Fetch(const std::string& token, const std::string& stored, std::int32_t number) {
    FileChunk chunk;
    chunk.code = service_.GetAttachmentChunk(token, stored, number, chunk.bytes);
    return chunk;
  }

 private:
  // Declared before service_, along with channel_, so both are built first, because service_ is
  // constructed from references to them.
  rpc::BinaryMessage message_{contract::Registry()};
  std::unique_ptr<rpc::Channel> channel_;
  contract::TVexService_Proxy service_{message_, *channel_};
};

}  // namespace

DownloadThread::DownloadThread(DownloadOwner& owner, MainThreadQueue* main_thread, std::vector<std::string> files,
                               std::string target, std::chrono::milliseconds progress_interval)
    : SynchronizedVexServerThread(owner, main_thread),
      owner_(owner),
      files_(std::move(files)),
      target_(std::move(target)),
      progress_interval_(progress_interval) {
  Start();
}

DownloadThread::~DownloadThread() { TerminateAndWait(); }

std::string DownloadThread::LocalFile(std::size_t index) const {
  if (files_.size() == 1) return target_;
  const auto file = FileInFolder(target_, SafeAttachmentName(StoredAttachmentName(files_.at(index))));
  return file ? file->string() : std::string();
}

bool DownloadThread::Report(std::size_t file, std::int64_t size, std::int64_t received, bool always) {
  // A stop request returns false before any main-thread call is queued.
  if (Terminated()) return false;
  const auto now = std::chrono::steady_clock::now();
  // Unforced reports are throttled: with a 200 ms interval and a chunk every 50 ms, about one
  // chunk in four is reported.
  if (!always && now - last_report_ < progress_interval_) return true;
  last_report_ = now;
  Synchronize([&] { owner_.UpdateProgress(static_cast<int>(file), size, received); });
  return !Terminated();
}

bool DownloadThread::Check(contract::TResultCode code) {
  // A good code never goes to the main thread; any other code goes to the owner, and the run
  // continues only if the owner agrees and no stop has been requested.
  if (code == contract::TResultCode::VEX_RESULT_OK) return true;
  bool go_on = false;
  Synchronize([&] { go_on = owner_.CheckResult(code); });
  return go_on && !Terminated();
}

bool DownloadThread::Fetch(std::size_t index, const std::string& token) {
  const std::string& stored = files_[index];
  // The first report uses size 1 and received 0, so the bar shows 0% before the real size is
  // known.
  if (!Report(index, 1, 0, true)) return false;
  contract::IVexService& service = GetService();
  std::int64_t size = 0;
  if (!Check(service.GetAttachmentSize(token, stored, size))) return false;
  if (size <= 0) {
    // A size of zero or less means the server no longer has the file: the owner is told, and the
    // run moves on to the next file.
    Synchronize([&] { owner_.FileMissing(stored); });
    return !Terminated();
  }
  if (!Report(index, size, 0, true)) return false;
  const std::string local = LocalFile(index);
  if (std::filesystem::exists(local)) {
    bool keep = true;
    Synchronize([&] { keep = owner_.ConfirmOverwrite(local); });
    // ConfirmOverwrite returns true when the user declines, so the existing file is kept and this
    // file is skipped.
    if (keep) return !Terminated();
  }
  PartialFile file(local);
  std::int64_t received = 0;
  {
    // Each fetcher the factory makes owns a new ChunkCaller with its own channel. token and stored
    // are captured by reference, which holds because the pipeline is destroyed when this block
    // ends.
    ChunkPipeline chunks(kChunkCallsAtOnce, [server = ServerURL(), &token, &stored]() -> ChunkPipeline::Fetch {
      auto caller = std::make_shared<ChunkCaller>(server);
      return [caller, &token, &stored](std::int32_t number) { return caller->Fetch(token, stored, number); };
    });
    for (;;) {
      FileChunk chunk = chunks.Next();
      if (!Check(chunk.code)) return false;
      if (chunk.Ends()) break;
      file.Write(chunk.bytes->data);
      received += static_cast<std::int64_t>(chunk.bytes->data.size());
      // The chunk's buffer is freed before the report, so the thread holds no more than the chunks
      // the pipeline keeps.
      chunk.bytes.reset();
      if (!Report(index, size, received, false)) return false;
    }
  }
  // Commit runs after the pipeline's scope has closed, so the file takes its name only after every
  // chunk has been written and the pipeline is gone.
  file.Commit();
  return Report(index, size, received, true);
}

void DownloadThread::Run() {
  std::string token;
  // The token is read once, on the main thread, and reused for every file and every chunk fetcher.
  Synchronize([&] { token = owner_.GetAuthenticationCode(); });
  for (std::size_t index = 0; index < files_.size(); ++index)
    if (!Fetch(index, token)) return;
}

}  // namespace vex::client
