// Runs a report job in the report program, vexreport, beside the server library: a process of
// its own (posix_spawn) that inherits none of the server's descriptors, so none of its
// connections, and shares none of its memory; it connects to the database itself. Its processor
// time, memory and file size are limited as it starts, and it is killed at its time limit. A
// template can so neither crash nor hang the server.
#pragma once

#include <stdexcept>
#include <string>

#include "server/service/reports/report_limits.h"
#include "server/service/reports/worker/report_job.h"

namespace vex::service {

// The program stopped, failed or was not there: the message is for the caller.
class ReportProgramError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The job's outcome as the program answered it; raises ReportProgramError when it answered none.
ReportOutcome RunReportProgram(const ReportJob& job, const ReportLimits& limits);

// vexreport in the folder of the server library (or of the program that holds this code).
std::string ReportProgramPath();

}  // namespace vex::service
