/*
 * Turns an exception that escaped a request into a text report and appends it to errors.txt in the
 * application folder. The report is made only when the advanced-reporting setting is on. Describe
 * recovers the exception's demangled class and message, and Append writes the finished report in a
 * single call. Any failure along the way is swallowed so that the caller's answer stays unchanged.
 */
#include "server/crash/crash_report.h"

#include <cxxabi.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "server/crash/call_stack.h"
#include "vex/settings/event_log.h"
#include "vex/settings/server_paths.h"
#include "vex/settings/setting_keys.h"

namespace vex {
namespace {

std::string Demangle(const char* name) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
  // If demangling fails, the raw mangled name is used.
  return status == 0 && readable ? readable.get() : name;
}

struct CaughtException {
  std::string className;
  std::string message;
};

CaughtException Describe(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return {Demangle(typeid(e).name()), e.what()};
  } catch (...) {
    // Types not derived from std::exception have no text, so only the class is reported. For
    // example, throwing 42 gives "int" with an empty message.
    const auto* type = abi::__cxa_current_exception_type();
    return {type ? Demangle(type->name()) : "unknown", ""};
  }
}

void Append(const std::string& path, const std::string& report) {
  // O_APPEND places each write at the current end of the file, so a later report follows an
  // earlier one. A newly created file is readable by its owner only.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  [[maybe_unused]] const auto written = ::write(fd, report.data(), report.size());
  ::close(fd);
}

}  // namespace

void ReportRequestException(std::exception_ptr error, std::string_view request) noexcept {
  try {
    // The null check comes first, and the setting is read again on every call, so switching it
    // takes effect without a restart.
    if (!error || !setting::ReadSetting(ProgramSettings(), setting::kAdvancedErrorReporting)) return;
    const auto folder = AppPath();
    const auto caught = Describe(error);
    std::string report;
    report += "date/time         : " + LocalTimeStamp() + "\r\n";
    report += "exception class   : " + caught.className + "\r\n";
    report += "exception message : " + caught.message + "\r\n";
    report += "request           : " + std::string(request) + "\r\n";
    report += "process id        : " + std::to_string(::getpid()) + "\r\n";
    report += "thread id         : " + std::to_string(::syscall(SYS_gettid)) + "\r\n";
    report += "call stack        :\r\n" + CurrentCallStack() + "\r\n";  // ends in an empty line
    Append(folder + "errors.txt", report);
  } catch (...) {
    // A report is a courtesy: failing to make one must not change the request's answer.
  }
}

}  // namespace vex
