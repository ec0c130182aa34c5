// vexreport: makes one report for the server and ends. The server starts it beside its library,
// writes the job to descriptor 3 and closes its side for writing; the program answers the
// outcome there. Limits of processor time, memory, file size and time are the server's to set.
#include <unistd.h>

#include <cerrno>
#include <cstdio>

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

}  // namespace

// fontconfig keeps its process-wide configuration until exit: not a leak of a report.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

int main() {
  using namespace vex::service;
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
