// Crash reports appended to "errors.txt": one for an exception that escaped a request, when the
// setting "Advanced Error Reporting" is on, and one for a fatal signal, always. Each report ends
// with an empty line.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace vex {

// For the request boundary: reads "Advanced Error Reporting" afresh and, when it is on, appends
// the exception's class and text, the request, and the call stack of the caller to
// AppPath() + "errors.txt". Never throws; a report that cannot be written is dropped.
void ReportRequestException(std::exception_ptr error, std::string_view request) noexcept;

// Makes SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT append a short report with the call stack to
// folder + "errors.txt" (folder as given, "/" added), then take their default course. Call once
// at start, before worker threads; the folder is fixed from then on since the handler may not
// allocate.
void InstallFatalSignalHandler(const std::string& folder);

}  // namespace vex
