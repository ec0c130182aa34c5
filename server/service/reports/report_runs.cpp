/*
 * Runs a report job for a service call and turns the program's outcome into the call's answer or
 * into an exception. Limits come from the settings, and the pooled connection is handed back
 * before admission. Failures of the program itself go to the event log and are raised again. The
 * database and other failures are logged with their text, and each outcome kind gets the caller's
 * message.
 */
#include "server/service/reports/report_runs.h"

#include <stdexcept>

#include "server/service/core/database_error_text.h"
#include "server/service/reports/report_limits.h"
#include "server/service/reports/report_process.h"
#include "vex/lib/text.h"

namespace vex::service {

namespace {

// PostgreSQL's SQLSTATE for a cancelled query, which is what a statement timeout raises.
constexpr std::string_view kStatementTimedOut = "57014";

}  // namespace

std::int64_t RunReportJobForCall(ServiceContext& context, ReportJob& job) {
  const ReportLimits limits = ReadReportLimits(context.Settings());
  job.login = context.Environment().Settings().DatabaseLogin();
  job.output_limit = limits.output_bytes;
  // The timeout is held in seconds, and the program is given milliseconds: 30 s becomes 30000.
  job.statement_timeout_ms = static_cast<std::int32_t>(limits.statement_timeout.count() * 1000);
  context.HandBackConnection();  // before a wait for a place
  // A report that finds no place is refused to the caller alone: a busy server logs nothing.
  const std::unique_ptr<ReportPrograms::Place> place =
      ReportPrograms::OfProcess().Enter(context.user_id, limits, job.output_path);
  ReportOutcome outcome;
  try {
    outcome = RunReportProgram(job, limits, *place);
  } catch (const ReportProgramError& e) {
    context.Environment().Settings().LogEvent(e.what());
    throw;
  }
  using Kind = ReportOutcome::Kind;
  switch (outcome.kind) {
    case Kind::kDone:
      return outcome.bytes;
    case Kind::kRefused:
      // A refusal's text goes to the caller as it is, without an event log entry.
      throw std::runtime_error(outcome.text);
    case Kind::kDatabase:
      context.Environment().Settings().LogEvent("Report database error: " + lib::OneLine(outcome.text));
      if (outcome.sql_state == kStatementTimedOut)
        throw std::runtime_error("The report's query took longer than its statement time-out of " +
                                 std::to_string(limits.statement_timeout.count()) +
                                 " s (setting \"Report Statement Timeout\")");
      throw std::runtime_error(DatabaseErrorText(outcome.text, outcome.sql_state));
    case Kind::kOutOfMemory:
      throw std::runtime_error(ReportMemoryLimitText(limits));
    case Kind::kFailed:
      // Falls through to the log entry and the general failure below.
      break;
  }
  context.Environment().Settings().LogEvent("Report error: " + outcome.text);
  throw std::runtime_error("The report could not be made: " + outcome.text);
}

}  // namespace vex::service
