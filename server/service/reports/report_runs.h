// A report job run for a service call: with the server's database login, the limits of
// settings.ini, and the call's pooled connection back in the pool while the report program
// works (the program has a connection of its own). Its outcome comes back as the caller's answer.
#pragma once

#include <cstdint>

#include "server/service/core/service_context.h"
#include "server/service/reports/worker/report_job.h"

namespace vex::service {

// Answers the output's size; raises an exception carrying the message for the caller when the
// job failed (the database's own text goes to the event log).
std::int64_t RunReportJobForCall(ServiceContext& context, ReportJob& job);

}  // namespace vex::service
