/*
 * Runs one report job inside the report program and carries jobs and outcomes over the job socket.
 * EncodeJob and DecodeJob write and read the job's values in one fixed order under the contract
 * registry's names, as EncodeOutcome and DecodeOutcome do for the answer, and each decoder refuses
 * leftover values. RunReportJob parses the template, connects with the server's login, takes the
 * report role, then checks or renders into the output file, turning each exception it catches into
 * an outcome kind. The data source and the script functions share that one connection.
 */
#include "server/service/reports/worker/report_job.h"

#include <new>

#include "platform/report/report_renderer.h"
#include "platform/report/template_check.h"
#include "platform/rpc/binary_message.h"
#include "server/service/reports/worker/output_file.h"
#include "server/service/reports/worker/report_criteria.h"
#include "server/service/reports/worker/report_data_source.h"
#include "server/service/reports/worker/report_functions.h"
#include "vex/data/errors.h"
#include "vexlib/registry.h"

namespace vex::service {

namespace {

constexpr std::string_view kInterface = "ReportWorker";

// Thrown where the report role is missing or could be left: no template may run then.
class RoleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The session's limits first, then the role: a statement of the template runs as the role alone,
// which may change neither (set_config is kept from it) nor hold a lock of the server's. A killed
// program's statement ends at the next connection check rather than at its time-out.
void EnterReportRole(data::Connection& db, std::int32_t statement_timeout_ms) {
  // std::to_string of the 32-bit value lets only digits and a sign into the statement; both
  // settings are in milliseconds, and PostgreSQL takes a timeout of zero, ReportJob's default, as
  // no limit.
  db.ExecuteBatch("SET statement_timeout = " + std::to_string(statement_timeout_ms) +
                  "; SET client_connection_check_interval = 1000");
  try {
    // Only a failure of SET ROLE becomes a RoleError, which RunReportJob answers as kRefused with
    // this text rather than as kDatabase.
    db.ExecuteBatch("SET ROLE " + std::string(kReportRole));
  } catch (const data::DatabaseError& e) {
    throw RoleError("Reports cannot run: the server's database login cannot take the role " + std::string(kReportRole) +
                    " (" + e.what() + "); README.md says how a database administrator grants it");
  }
  // set_config would let a statement leave the role; an advisory lock held would stall the server's
  // own (the administrators', the mail fetch's) until the report ends.
  if (db.Execute("SELECT EXISTS (SELECT 1 FROM pg_proc WHERE pronamespace = 'pg_catalog'::regnamespace"
                 " AND (proname = 'set_config' OR proname ~ '^pg_(try_)?advisory_')"
                 " AND has_function_privilege(oid, 'EXECUTE'))")
          .Text(0, 0) == "t")
    throw RoleError("Reports cannot run: the role " + std::string(kReportRole) +
                    " may call set_config, and so leave itself, or take the server's advisory locks; README.md says "
                    "how a database administrator keeps them from PUBLIC");
}

// An ended outcome keeps bytes at 0; kOutOfMemory outcomes leave text and sql_state empty.
ReportOutcome Ended(ReportOutcome::Kind kind, std::string text = {}, std::string sql_state = {}) {
  ReportOutcome outcome;
  outcome.kind = kind;
  outcome.text = std::move(text);
  outcome.sql_state = std::move(sql_state);
  return outcome;
}

// libpq tells a failed allocation (of a value too large for the memory limit) by its text alone.
bool AllocationFailed(const data::DatabaseError& e) {
  const std::string_view text = e.what();
  // An error the database server sent carries a SQLSTATE and is answered as kDatabase even when
  // its text names memory; only a client-side failure with no state counts here.
  return e.SqlState().empty() &&
         (text.find("out of memory") != std::string_view::npos || text.find("allocate memory") != std::string_view::npos);
}

std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
  // The view reads the vector's bytes in place and is valid only while job.template_text is
  // unchanged.
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

ReportOutcome Run(const ReportJob& job) {
  // The template is parsed before any connection, so a template that does not read is refused
  // without one.
  report::Template report = report::ParseTemplate(AsText(job.template_text));
  data::Connection db(data::SettingsOf(job.login));
  EnterReportRole(db, job.statement_timeout_ms);
  ReportDataSource source(db);
  if (job.kind == ReportJobKind::kCheck) {
    // A check ends with a default outcome (kDone, 0 bytes) and never opens the output file.
    report::CheckTemplate(report, ReportDictionaryTables(), source);
    return ReportOutcome();
  }
  if (job.criteria) ApplyCriteria(report, *job.criteria);
  OutputFile output(job.output_path, job.output_limit);
  report::ReportRun run;
  run.tables = ReportDictionaryTables();
  run.data = &source;
  // run is declared after db and source, so it is destroyed before them; job.user.get() is null
  // when the job carries no user.
  run.functions = ReportFunctions(job.user.get(), db);
  run.now = job.now;
  // Every kind but kHtml that reaches here renders PDF.
  report::RenderReport(report, run, job.kind == ReportJobKind::kHtml ? report::OutputKind::kHtml : report::OutputKind::kPdf,
                       [&](std::string_view bytes) { output.Write(bytes); });
  output.Close();
  ReportOutcome done;
  done.bytes = output.Size();
  return done;
}

}  // namespace

rpc::Bytes EncodeJob(const ReportJob& job) {
  rpc::BinaryMessage message(contract::Registry());
  // DecodeJob reads these values in this same order and under the same names; a change to one
  // needs the same change to the other.
  rpc::ValueWriter& out = message.Initialize(rpc::MessageKind::Request, kInterface, "Run");
  out.WriteInteger("Kind", static_cast<std::int32_t>(job.kind));
  rpc::Binary text{job.template_text};
  out.WriteBinary("Template", &text);
  out.WriteArray("Criteria", job.criteria.get());
  out.WriteStruct("User", job.user.get());
  // The four login strings all go under the name Login, so only their order tells server, catalog,
  // user id and password apart.
  for (const std::string* value : {&job.login.server, &job.login.catalog, &job.login.user_id, &job.login.password})
    out.WriteString("Login", *value);
  out.WriteString("Output", job.output_path);
  out.WriteInt64("OutputLimit", job.output_limit);
  out.WriteInteger("StatementTimeout", job.statement_timeout_ms);
  out.WriteDateTime("Now", job.now.value);
  return message.Finish();
}

ReportJob DecodeJob(rpc::ByteView bytes) {
  rpc::BinaryMessage message(contract::Registry());
  rpc::ValueReader& in = message.Read(bytes);
  ReportJob job;
  job.kind = static_cast<ReportJobKind>(in.ReadInteger("Kind"));
  // When ReadBinary answers null, template_text stays empty.
  if (std::unique_ptr<rpc::Binary> text = in.ReadBinary("Template")) job.template_text = std::move(text->data);
  job.criteria = rpc::ReadArrayOf<contract::TCriteriaValues>(in, "Criteria");
  job.user = rpc::ReadStructOf<contract::TUser>(in, "User");
  for (std::string* value : {&job.login.server, &job.login.catalog, &job.login.user_id, &job.login.password})
    *value = in.ReadString("Login");
  job.output_path = in.ReadString("Output");
  job.output_limit = in.ReadInt64("OutputLimit");
  job.statement_timeout_ms = in.ReadInteger("StatementTimeout");
  job.now.value = in.ReadDateTime("Now");
  // Values left after the last expected one are refused, so trailing bytes do not pass as part of
  // a job.
  message.ExpectNoMoreValues();
  return job;
}

rpc::Bytes EncodeOutcome(const ReportOutcome& outcome) {
  rpc::BinaryMessage message(contract::Registry());
  rpc::ValueWriter& out = message.Initialize(rpc::MessageKind::Response, kInterface, "RunResponse");
  out.WriteInteger("Kind", static_cast<std::int32_t>(outcome.kind));
  out.WriteString("Text", outcome.text);
  out.WriteString("SqlState", outcome.sql_state);
  out.WriteInt64("Bytes", outcome.bytes);
  return message.Finish();
}

ReportOutcome DecodeOutcome(rpc::ByteView bytes) {
  rpc::BinaryMessage message(contract::Registry());
  rpc::ValueReader& in = message.Read(bytes);
  ReportOutcome outcome;
  outcome.kind = static_cast<ReportOutcome::Kind>(in.ReadInteger("Kind"));
  outcome.text = in.ReadString("Text");
  outcome.sql_state = in.ReadString("SqlState");
  outcome.bytes = in.ReadInt64("Bytes");
  message.ExpectNoMoreValues();
  return outcome;
}

ReportOutcome RunReportJob(const ReportJob& job) {
  using Kind = ReportOutcome::Kind;
  // RoleError derives from std::runtime_error, so its handler, like each specific one, must stay
  // above the catch of std::exception that would otherwise take it.
  try {
    return Run(job);
  } catch (const report::TemplateError& e) {
    return Ended(Kind::kRefused, e.what());
  } catch (const report::ScriptError& e) {
    return Ended(Kind::kRefused, e.what());
  } catch (const OutputLimitError& e) {
    return Ended(Kind::kRefused, e.what());
  } catch (const RoleError& e) {
    return Ended(Kind::kRefused, e.what());
  } catch (const data::DatabaseError& e) {
    // An allocation failure reports kOutOfMemory with no text, as std::bad_alloc does below.
    if (AllocationFailed(e)) return Ended(Kind::kOutOfMemory);
    return Ended(Kind::kDatabase, e.what(), e.SqlState());
  } catch (const std::bad_alloc&) {
    return Ended(Kind::kOutOfMemory);
  } catch (const std::exception& e) {
    // Anything else derived from std::exception becomes kFailed with its text for the event log.
    return Ended(Kind::kFailed, e.what());
  }
}

}  // namespace vex::service
