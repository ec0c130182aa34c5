// A report job as the server hands it to the report program (vexreport) and the program's
// outcome. Both travel over the program's job socket (its descriptor 3) as binary messages in
// the contract's encoding: the server writes the job and closes its side for writing, the
// program answers the outcome and ends. The program runs the job with RunReportJob.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rpc/bytes.h"
#include "vex/data/connection_helper.h"
#include "vex/lib/date_time.h"
#include "vexlib/types.h"

namespace vex::service {

// The report program's exit code when an allocation failed past its memory limit where no
// exception could carry it (in the libraries it draws with).
inline constexpr int kReportProgramOutOfMemory = 4;

// The role report statements run under (schema migration 7).
inline constexpr std::string_view kReportRole = "vex_report_reader";

enum class ReportJobKind : std::int32_t {
  kCheck = 0,  // the installation's checks; no rows are read and nothing is written
  kPdf = 1,
  kHtml = 2,
};

struct ReportJob {
  ReportJobKind kind = ReportJobKind::kCheck;
  std::vector<std::uint8_t> template_text;
  std::unique_ptr<contract::TCriteriaValues> criteria;  // the caller's values, or none
  std::unique_ptr<contract::TUser> user;                // who runs it, for the script functions
  data::DatabaseLogin login;                            // the server's; the program takes the report role
  std::string output_path;                              // an existing file the program writes into
  std::int64_t output_limit = 0;                        // bytes
  std::int32_t statement_timeout_ms = 0;
  lib::DateTime now;                                    // the report's Date and Time
};

struct ReportOutcome {
  enum class Kind : std::int32_t {
    kDone = 0,
    kRefused = 1,   // the template, a script or the output limit: `text` is for the caller
    kDatabase = 2,  // a statement failed: the server's `text` and `sql_state`
    kFailed = 3,    // anything else: `text` is for the event log
    kOutOfMemory = 4,
  };
  Kind kind = Kind::kDone;
  std::string text;
  std::string sql_state;
  std::int64_t bytes = 0;  // done: the output's size
};

rpc::Bytes EncodeJob(const ReportJob& job);
// Raises what the message reader raises for bytes that are not a job.
ReportJob DecodeJob(rpc::ByteView bytes);
rpc::Bytes EncodeOutcome(const ReportOutcome& outcome);
ReportOutcome DecodeOutcome(rpc::ByteView bytes);

// Connects under the report role and checks or renders the job's template; never raises.
ReportOutcome RunReportJob(const ReportJob& job);

}  // namespace vex::service
