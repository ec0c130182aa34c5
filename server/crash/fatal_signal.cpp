// The fatal-signal half of crash_report.h. Everything the handler does is async-signal-safe:
// no allocation, no stdio, no locks; the file name is fixed at installation.
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include "server/crash/crash_report.h"
#include "vex/lib/paths.h"

namespace vex {
namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

char reportPath[4096];

void WriteText(int fd, const char* text) {
  [[maybe_unused]] const auto written = ::write(fd, text, std::strlen(text));
}

// Writes value with at least `width` digits.
void WriteNumber(int fd, long long value, int width = 1) {
  char digits[24];
  int n = 0;
  const bool negative = value < 0;
  unsigned long long rest = negative ? 0ULL - static_cast<unsigned long long>(value) : value;
  do {
    digits[n++] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0 || n < width);
  if (negative) WriteText(fd, "-");
  char text[24];
  for (int i = 0; i < n; ++i) text[i] = digits[n - 1 - i];
  [[maybe_unused]] const auto written = ::write(fd, text, static_cast<size_t>(n));
}

// UTC from the raw clock: localtime_r may take locks, so the civil date is worked out by hand.
void WriteUtcTime(int fd) {
  const long long seconds = ::time(nullptr);
  long long days = seconds / 86400;
  const long long secondOfDay = seconds % 86400;
  days += 719468;  // shift the epoch to 0000-03-01
  const long long era = days / 146097;
  const long long dayOfEra = days - era * 146097;
  const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long monthIndex = (5 * dayOfYear + 2) / 153;
  const long long day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
  const long long month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
  const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  WriteNumber(fd, year, 4);
  WriteText(fd, "-");
  WriteNumber(fd, month, 2);
  WriteText(fd, "-");
  WriteNumber(fd, day, 2);
  WriteText(fd, " ");
  WriteNumber(fd, secondOfDay / 3600, 2);
  WriteText(fd, ":");
  WriteNumber(fd, secondOfDay / 60 % 60, 2);
  WriteText(fd, ":");
  WriteNumber(fd, secondOfDay % 60, 2);
  WriteText(fd, " UTC");
}

const char* SignalName(int signal) {
  switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
  }
}

void OnFatalSignal(int signal) {
  const int savedErrno = errno;
  const int fd = ::open(reportPath, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0) {
    WriteText(fd, "date/time         : ");
    WriteUtcTime(fd);
    WriteText(fd, "\r\nfatal signal      : ");
    WriteText(fd, SignalName(signal));
    WriteText(fd, " (");
    WriteNumber(fd, signal);
    WriteText(fd, ")\r\nprocess id        : ");
    WriteNumber(fd, ::getpid());
    WriteText(fd, "\r\ncall stack        :\r\n");
    void* frames[64];
    ::backtrace_symbols_fd(frames, ::backtrace(frames, 64), fd);
    WriteText(fd, "\r\n\r\n");
    ::close(fd);
  }
  errno = savedErrno;
  // SA_RESETHAND has put the default action back: the signal now ends the process as it would
  // have without us (core dump included).
  std::raise(signal);
}

}  // namespace

void InstallFatalSignalHandler(const std::string& folder) {
  const std::string path = lib::WithTrailingSlash(folder) + "errors.txt";
  if (path.size() >= sizeof reportPath)
    throw std::invalid_argument("Crash report path too long: " + path);
  std::memcpy(reportPath, path.c_str(), path.size() + 1);

  // The first backtrace() loads the unwinder, which allocates: do it now, not in the handler.
  void* warmUp[1];
  ::backtrace(warmUp, 1);

  struct sigaction action {};
  action.sa_handler = &OnFatalSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  for (const int signal : kFatalSignals) ::sigaction(signal, &action, nullptr);
}

}  // namespace vex
