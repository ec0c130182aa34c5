// vexreport: makes one report for the server and ends. The server starts it beside its library
// with its own process id as the one argument, writes the job to descriptor 3 and closes its side
// for writing; the program answers the outcome there. Limits of processor time, memory, file size
// and time are the server's to set.
#include <glib.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "server/service/reports/worker/report_job.h"

namespace {

constexpr int kJobSocket = 3;
constexpr std::size_t kMaxJobBytes = std::size_t{512} << 20;

bool ReadAll(int fd, vex::rpc::Bytes& bytes) {
  std::uint8_t buffer[65536];
  while (bytes.size() <= kMaxJobBytes) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) return true;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  return false;
}

bool WriteAll(int fd, const vex::rpc::Bytes& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// The program dies with the server, or with the server's thread that waits for it, whichever
// way that ends. A server that ended before the request took effect is no longer its parent.
bool DiesWithServer(const char* server) {
  if (server == nullptr || ::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) return false;
  char* end = nullptr;
  const long parent = std::strtol(server, &end, 10);
  return *end == '\0' && parent == ::getppid();
}

// glib ends the program at an allocation that failed (its "failed to allocate" error, then a
// trap): at the memory limit, which the server is told by the exit code.
GLogWriterOutput WriteLog(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data) {
  if (level & G_LOG_LEVEL_ERROR) {
    for (gsize i = 0; i < count; ++i)
      if (std::strcmp(fields[i].key, "MESSAGE") == 0 && fields[i].length < 0 &&
          std::strstr(static_cast<const char*>(fields[i].value), "failed to allocate"))
        ::_exit(vex::service::kReportProgramOutOfMemory);
  }
  return g_log_writer_default(level, fields, count, data);
}

}  // namespace

// fontconfig keeps its process-wide configuration until exit: not a leak of a report.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

int main(int argc, char** argv) {
  using namespace vex::service;
  if (!DiesWithServer(argc == 2 ? argv[1] : nullptr)) {
    std::fputs("vexreport: runs only for the server that starts it\n", stderr);
    return 2;
  }
  g_log_set_writer_func(WriteLog, nullptr, nullptr);
  vex::rpc::Bytes job_bytes;
  if (!ReadAll(kJobSocket, job_bytes)) {
    std::fputs("vexreport: no job on descriptor 3\n", stderr);
    return 2;
  }
  ReportOutcome outcome;
  try {
    outcome = RunReportJob(DecodeJob(job_bytes));
  } catch (const std::exception& e) {
    outcome.kind = ReportOutcome::Kind::kFailed;
    outcome.text = std::string("the job does not read: ") + e.what();
  }
  return WriteAll(kJobSocket, EncodeOutcome(outcome)) ? 0 : 3;
}
