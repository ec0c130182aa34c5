#include "platform/host/server_program.h"

#include <malloc.h>
#include <signal.h>

#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/host/extension_library.h"
#include "platform/host/http_host.h"

namespace vex::host {
namespace {

namespace fs = std::filesystem;

std::string DefaultLibraryFile() {
  return (fs::read_symlink("/proc/self/exe").parent_path() / "VexServer.so").string();
}

// The data folder holds the token key and settings, so a new one is private to its owner.
std::string PrepareDataFolder(const std::string& folder) {
  fs::path path = fs::absolute(folder).lexically_normal();
  if (!fs::exists(path)) {
    fs::create_directories(path);
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace);
  }
  if (!fs::is_directory(path)) throw std::runtime_error(path.string() + " is not a folder");
  return path.string();
}

sigset_t StopSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

// Ends the process once the stop has taken `allowance`, naming the calls it abandons: a call that
// runs away must not keep the server from stopping.
class StopDeadline {
 public:
  StopDeadline(std::chrono::seconds allowance, const HttpHost& host)
      : watch_([this, allowance, &host] {
          std::unique_lock lock(mutex_);
          if (done_.wait_for(lock, allowance, [this] { return stopped_; })) return;
          const std::vector<std::string> calls = host.RunningCalls();
          std::cerr << "vexserverd: stopped after " << allowance.count() << " s, abandoning " << calls.size()
                    << " running calls" << std::endl;
          for (const std::string& call : calls) std::cerr << "vexserverd: abandoned " << call << std::endl;
          _exit(1);
        }) {}
  ~StopDeadline() {
    {
      std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    done_.notify_one();
    watch_.join();
  }
  StopDeadline(const StopDeadline&) = delete;
  StopDeadline& operator=(const StopDeadline&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool stopped_ = false;
  std::thread watch_;  // last: it starts once the rest is made
};

}  // namespace

int RunServerProgram(const CommandLine& command_line) {
  // Blocked before any thread starts, so every thread inherits the mask and only sigwait
  // below sees the stop signals.
  sigset_t signals = StopSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  RaiseOpenFileLimit();
  // Buffers of a megabyte or more are mapped for themselves and unmapped when freed: a large
  // request gives its memory back when it ends, rather than leaving it in a thread's heap (where
  // the allocator's own threshold would have risen to 32 MB after the first large one).
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  // Fixing that threshold also fixes the trim threshold at 128 KB, so a thread's heap was handed
  // back to the system after nearly every answer of 64 KB or more, each time a page-table flush on
  // every core. A thread's heap now keeps up to 4 MB of free memory for the next call.
  mallopt(M_TRIM_THRESHOLD, 4 << 20);
  try {
    std::string data_folder = PrepareDataFolder(command_line.data_folder);
    std::string library_file = command_line.library_file.empty() ? DefaultLibraryFile()
                                                                  : command_line.library_file;
    HostSettings settings = ReadHostSettings(data_folder);
    ExtensionLibrary library(library_file, data_folder, settings.max_request_bytes);
    HttpHost host(settings, library.Entries());
    int port = host.Start(command_line.listen_address, command_line.listen_port);
    std::cout << "vexserverd: serving " << library.Description() << " on "
              << (host.UsesTls() ? "https://" : "http://") << command_line.listen_address << ':'
              << port << " with data in " << data_folder << std::endl;
    int received = 0;
    sigwait(&signals, &received);
    std::cout << "vexserverd: stopping" << std::endl;
    host.StopAccepting();
    StopDeadline deadline(settings.shutdown_time, host);
    library.Terminate();
    host.Stop();
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "vexserverd: " << error.what() << std::endl;
    return 1;
  }
}

}  // namespace vex::host
