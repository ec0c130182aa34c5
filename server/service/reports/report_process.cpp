#include "server/service/reports/report_process.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>

extern char** environ;

namespace vex::service {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kJobSocket = 3;                           // the program's end of the job socket
constexpr std::size_t kMaxAnswer = std::size_t{1} << 20;  // an outcome is a few hundred bytes

[[noreturn]] void Fail(std::string what) { throw ReportProgramError(std::move(what)); }

[[noreturn]] void FailSystem(const std::string& what) { Fail(what + ": " + std::strerror(errno)); }

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  void Reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

std::string Seconds(std::chrono::seconds value) { return std::to_string(value.count()) + " s"; }

// The wait status of the ended program and the processor time it used.
struct Ending {
  int status = 0;
  std::chrono::microseconds cpu{};
};

// The started program, in a process group of its own that the server's stop kills: killed with
// its group and reaped unless it ended on its own. Its parent's id on its command line lets it
// end with the server (it asks the kernel for that, then checks the server is still there).
class Program {
 public:
  Program(const std::string& path, int job_socket, ReportPrograms::Place& place) : place_(place) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, job_socket, kJobSocket);
    posix_spawn_file_actions_addclosefrom_np(&actions, kJobSocket + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);  // what the server ignores, the program does not
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    std::string parent = std::to_string(::getpid());
    char* argv[] = {const_cast<char*>(path.c_str()), parent.data(), nullptr};
    int error = posix_spawn(&pid_, path.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) Fail("The report program " + path + " cannot be started: " + std::strerror(error));
    if (!place_.Watch(pid_)) {
      Kill();
      Fail(std::string(kReportsStoppingText));
    }
    pidfd_.Reset(static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0)));
    if (pidfd_.Get() < 0) {
      Kill();
      FailSystem("The report program cannot be watched");
    }
  }
  ~Program() {
    if (!reaped_) Kill();
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Before the program reads its job, so that nothing of the template runs without them.
  void Limit(const ReportLimits& limits) {
    auto set = [&](__rlimit_resource resource, rlim_t soft, rlim_t hard) {
      rlimit limit{soft, hard};
      if (::prlimit(pid_, resource, &limit, nullptr) != 0)
        FailSystem("The report program's limits cannot be set");
    };
    // Past the soft limit the program gets SIGXCPU; the hard one is the kernel's SIGKILL.
    auto cpu = static_cast<rlim_t>(limits.cpu.count());
    set(RLIMIT_CPU, cpu, cpu + 2);
    // The program stops at the output limit itself; the file size limit is the kernel's backstop.
    auto file = static_cast<rlim_t>(limits.output_bytes + (std::int64_t{1} << 20));
    set(RLIMIT_FSIZE, file, file);
    set(RLIMIT_CORE, 0, 0);
#ifndef __SANITIZE_ADDRESS__  // an address-sanitized build reserves terabytes of shadow memory
    auto memory = static_cast<rlim_t>(limits.memory_bytes);
    set(RLIMIT_AS, memory, memory);
#endif
  }

  // How the program ended, or none when the deadline came first.
  std::optional<Ending> Wait(Clock::time_point deadline) {
    pollfd ended{pidfd_.Get(), POLLIN, 0};
    while (true) {
      auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return std::nullopt;
      int ready = ::poll(&ended, 1, static_cast<int>(left));
      if (ready < 0 && errno == EINTR) continue;
      if (ready < 0) FailSystem("The report program cannot be watched");
      if (ready > 0) break;
    }
    Ending ending;
    Reap(&ending);
    return ending;
  }

  void Kill() {
    ::kill(-pid_, SIGKILL);
    ::kill(pid_, SIGKILL);
    Reap(nullptr);
  }

 private:
  void Reap(Ending* ending) {
    place_.Unwatch();
    int status = 0;
    rusage usage{};
    while (::wait4(pid_, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    reaped_ = true;
    if (ending) *ending = {status, Cpu(usage.ru_utime) + Cpu(usage.ru_stime)};
  }

  static std::chrono::microseconds Cpu(timeval time) {
    return std::chrono::seconds(time.tv_sec) + std::chrono::microseconds(time.tv_usec);
  }

  ReportPrograms::Place& place_;
  pid_t pid_ = -1;
  Descriptor pidfd_;
  bool reaped_ = false;
};

// Waits for the socket until the deadline; false when it came first.
bool Ready(int fd, short events, Clock::time_point deadline) {
  pollfd wanted{fd, events, 0};
  while (true) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    int ready = ::poll(&wanted, 1, static_cast<int>(left));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) FailSystem("The report program cannot be reached");
  }
}

// The job, then the end of what the server writes; false at the deadline. A program that ended
// early shows in its exit status.
bool SendJob(int fd, const rpc::Bytes& job, Clock::time_point deadline) {
  std::size_t sent = 0;
  while (sent < job.size()) {
    if (!Ready(fd, POLLOUT, deadline)) return false;
    ssize_t done = ::send(fd, job.data() + sent, job.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (done < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (done < 0) return true;
    sent += static_cast<std::size_t>(done);
  }
  ::shutdown(fd, SHUT_WR);
  return true;
}

// What the program answered until it closed its end; false at the deadline.
bool ReceiveOutcome(int fd, rpc::Bytes& answer, Clock::time_point deadline) {
  std::uint8_t buffer[4096];
  while (answer.size() <= kMaxAnswer) {
    if (!Ready(fd, POLLIN, deadline)) return false;
    ssize_t got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got == 0) return true;
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got < 0) return true;
    answer.insert(answer.end(), buffer, buffer + got);
  }
  return true;
}

// Which limit the program reached, in the words the caller reads.
[[noreturn]] void FailEnding(const Ending& ending, const ReportLimits& limits) {
  const std::string cpu = "The report was stopped: it used more than its " + Seconds(limits.cpu) +
                          " of processor time (setting \"Report CPU Limit\")";
  const int status = ending.status;
  if (WIFSIGNALED(status)) {
    switch (WTERMSIG(status)) {
      case SIGXCPU:
        Fail(cpu);
      case SIGKILL:
        if (ending.cpu >= limits.cpu) Fail(cpu);  // the kernel's hard processor time limit
        Fail("The report program was killed from outside the server, as the system does when its memory runs out");
      case SIGXFSZ:
        Fail("The report was stopped: it is larger than the output limit of " + std::to_string(limits.output_bytes >> 20) +
             " MB (setting \"Report Output Limit\")");
      default:
        Fail("The report program failed (signal " + std::to_string(WTERMSIG(status)) + ")");
    }
  }
  if (WEXITSTATUS(status) == kReportProgramOutOfMemory) Fail(ReportMemoryLimitText(limits));
  Fail("The report program failed (exit code " + std::to_string(WEXITSTATUS(status)) + ")");
}

}  // namespace

std::string ReportProgramPath() {
  Dl_info info{};
  std::filesystem::path holder;
  if (::dladdr(reinterpret_cast<void*>(&ReportProgramPath), &info) != 0 && info.dli_fname && std::strchr(info.dli_fname, '/'))
    holder = std::filesystem::absolute(info.dli_fname);
  else
    holder = std::filesystem::read_symlink("/proc/self/exe");
  return (holder.parent_path() / "vexreport").string();
}

ReportOutcome RunReportProgram(const ReportJob& job, const ReportLimits& limits, ReportPrograms::Place& place) {
  const Clock::time_point deadline = Clock::now() + limits.time;
  int sockets[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) FailSystem("The report program cannot be reached");
  Descriptor ours(sockets[0]);
  // Above the descriptors the program's start sets up, so that the move to 3 is a real one.
  Descriptor theirs(::fcntl(sockets[1], F_DUPFD_CLOEXEC, kJobSocket + 1));
  ::close(sockets[1]);
  if (theirs.Get() < 0) FailSystem("The report program cannot be reached");

  const std::string path = ReportProgramPath();
  if (::access(path.c_str(), X_OK) != 0) Fail("The report program " + path + " is missing");
  Program program(path, theirs.Get(), place);
  theirs.Reset(-1);  // the program's end stays open in the program alone, so that its end reads as such
  program.Limit(limits);
  rpc::Bytes answer;
  bool in_time = SendJob(ours.Get(), EncodeJob(job), deadline) && ReceiveOutcome(ours.Get(), answer, deadline);
  std::optional<Ending> ending = in_time ? program.Wait(deadline) : std::nullopt;
  if (!ending) program.Kill();
  if (place.Stopped()) Fail(std::string(kReportsStoppingText));
  if (!ending)
    Fail("The report was stopped: it took longer than its time limit of " + Seconds(limits.time) +
         " (setting \"Report Time Limit\")");
  if (!WIFEXITED(ending->status) || WEXITSTATUS(ending->status) != 0) FailEnding(*ending, limits);
  try {
    return DecodeOutcome(answer);
  } catch (const std::exception& e) {
    Fail(std::string("The report program answered what does not read: ") + e.what());
  }
}

}  // namespace vex::service
