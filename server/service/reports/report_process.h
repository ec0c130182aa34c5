// Runs a report job in the report program, vexreport, beside the server library: a process of
// its own (posix_spawn) that inherits none of the server's descriptors, so none of its
// connections, and shares none of its memory; it connects to the database itself. Its processor
// time, memory and file size are limited as it starts, it is killed at its time limit (counted
// by the server's clock) or when the server stops, and it dies with the server. A template can so
// neither crash nor hang the server, nor outlive it.
#pragma once

#include <string>

#include "server/service/reports/report_limits.h"
#include "server/service/reports/report_programs.h"
#include "server/service/reports/worker/report_job.h"

namespace vex::service {

// The job's outcome as the program answered it; raises ReportProgramError when it answered none.
// The program runs in `place`.
ReportOutcome RunReportProgram(const ReportJob& job, const ReportLimits& limits, ReportPrograms::Place& place);

// vexreport in the folder of the server library (or of the program that holds this code).
std::string ReportProgramPath();

}  // namespace vex::service
