/*
 * Serves the reports area's calls. Generating a report and reading its criteria both need the
 * calendar right, a stored report and read access to its folder. A generated report is written to
 * a temporary file by the report program. It is then answered from that file or mailed to the
 * caller. The dataset calls answer a dataset even when access is refused, with a filter that
 * matches no rows, and they give their result code through last_result and the out parameter.
 * Installing templates needs the admin reports right.
 */
#include "server/service/reports/reports_area.h"

#include <ctime>

#include "server/service/core/data_readers.h"
#include "server/service/core/module_sets.h"
#include "server/service/reports/report_mail.h"
#include "server/service/reports/report_output.h"
#include "server/service/reports/report_runs.h"
#include "server/service/reports/report_store.h"
#include "server/service/reports/stored_report.h"
#include "server/service/reports/worker/report_criteria.h"

namespace vex::service {

using contract::TOutputStyle;
using contract::TResultCode;

namespace {

// A WHERE condition that matches no rows, used when access was refused.
constexpr std::string_view kNoRows = "1 = 2";

lib::DateTime LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, so both are shifted; milliseconds are 0.
  return lib::EncodeDateTime({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                              local.tm_sec, 0});
}

// The calendar right, the stored report (none: an error), the folder read test.
TResultCode OpenReadableReport(ServiceContext& context, const std::string& token, std::int32_t id,
                               std::optional<StoredReport>& stored) {
  // Returns the first failing check's code; a report that does not load gives VEX_RESULT_ERROR.
  TResultCode result = CheckAccess(context, token, modules::kCalendar);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  stored = LoadStoredReport(context.Db(), id);
  if (!stored) return TResultCode::VEX_RESULT_ERROR;
  return CheckReportFolderRead(context, stored->folder_id);
}

}  // namespace

TResultCode ReportsArea::GenerateReport(const std::string& token, std::int32_t id, const contract::TCriteriaValues* criteria,
                                        TOutputStyle style, Binary& out) {
  ServiceContext& context = Context();
  std::optional<StoredReport> stored;
  TResultCode result = OpenReadableReport(context, token, id, stored);
  if (result != TResultCode::VEX_RESULT_OK) return result;

  // Made before the program runs, and its name is removed when this function returns or raises; an
  // opened answer keeps the file readable.
  const ReportOutputFile output;
  ReportJob job;
  // rosHTML gives HTML; every other style, rosEmail included, gives a PDF.
  job.kind = style == TOutputStyle::rosHTML ? ReportJobKind::kHtml : ReportJobKind::kPdf;
  // Only the template is moved out; the stored name is still needed for the mail below.
  job.template_text = std::move(stored->template_text);
  job.criteria = rpc::CloneOf(criteria);
  job.user = rpc::CloneOf(context.CurrentUser());
  job.output_path = output.Path();
  job.now = LocalNow();
  // Raises with the caller's message on any failure; the size it returns is not needed here.
  RunReportJobForCall(context, job);

  auto report = std::make_unique<rpc::Binary>();
  if (style == TOutputStyle::rosEmail) {
    // The mailed report's answer is an empty Binary; a failed SMTP connection makes the call
    // VEX_RESULT_ERROR.
    if (!MailReportToUser(context, stored->name, output.Path())) return TResultCode::VEX_RESULT_ERROR;
  } else {
    report->file = output.Open();
  }
  out = std::move(report);
  return TResultCode::VEX_RESULT_OK;
}

TResultCode ReportsArea::GetReportCriteria(const std::string& token, std::int32_t id,
                                           std::unique_ptr<contract::TCriteriaValues>& criteria) {
  std::optional<StoredReport> stored;
  TResultCode result = OpenReadableReport(Context(), token, id, stored);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  // The criteria come from the stored template itself, with no report program run.
  criteria = CriteriaOf(stored->Parse());
  return TResultCode::VEX_RESULT_OK;
}

ReportsArea::Binary ReportsArea::GetReport(const std::string& token, std::int32_t id, Code& result) {
  ServiceContext& context = Context();
  context.last_result = result = CheckAccess(context, token, modules::kReports);
  // Without access the dataset is still answered, but it is filtered to no rows.
  return SingleDataset(OpenDatasetWhere(context, "ReportItem", context.LastResultOK() ? "" : kNoRows, {{"Id", id}}));
}

ReportsArea::Binary ReportsArea::GetReportFoldersDA(const std::string& token, std::int32_t page, std::int32_t size,
                                                    const std::string& order, std::int32_t& total, Code& result) {
  ServiceContext& context = Context();
  context.last_result = result = CheckAccess(context, token, modules::kReports | modules::kCalendar);
  std::string_view shared;
  // A caller with only the calendar right sees just the folders shared with one of their groups;
  // aUserId is bound below.
  if (!lib::HasAnyModule(context.access, modules::kReports))
    shared = "Z.Id IN (SELECT gi.ItemId FROM qmGroupItems gi JOIN qmGroupUsers gu ON gu.GroupId = gi.GroupId "
             "WHERE gi.ItemType = 'rb_folder' AND gu.UserId = :aUserId)";
  return SingleDataset(OpenPagedDataset(context, FilteredStatement(context, "ReportFolders", shared, nullptr),
                                        {{"aUserId", context.user_id}}, "ReportFolders", {page, size, order, nullptr},
                                        total));
}

ReportsArea::Binary ReportsArea::GetReportListDA(const std::string& token, std::int32_t folder, std::int32_t page,
                                                 std::int32_t size, const std::string& order, std::int32_t& total,
                                                 Code& result) {
  ServiceContext& context = Context();
  context.last_result = CheckAccess(context, token, modules::kReports | modules::kCalendar);
  // The folder read check runs only after the access check passes; either failure becomes the
  // answered result.
  if (context.LastResultOK()) context.last_result = CheckReportFolderRead(context, folder);
  result = context.last_result;
  // When a check failed, -1 is passed in place of the requested folder id.
  return SingleDataset(OpenPagedDataset(context, FilteredStatement(context, "ReportList", "", nullptr),
                                        {{"aFolderId", context.LastResultOK() ? folder : -1}, {"aUserId", context.user_id}},
                                        "ReportList", {page, size, order, nullptr}, total));
}

ReportsArea::Binary ReportsArea::GetReportFolderSharesDA(const std::string& token, std::int32_t id, Code& result) {
  ServiceContext& context = Context();
  context.last_result = result = CheckAccess(context, token, modules::kReports);
  // The folder id is bound as aFolderId; without access the filter gives no rows.
  return SingleDataset(
      OpenDatasetWhere(context, "ReportFolderShares", context.LastResultOK() ? "" : kNoRows, {{"aFolderId", id}}));
}

TResultCode ReportsArea::InstallReport(const std::string& token, const rpc::Binary* report, const std::string& name,
                                       std::int32_t folder) {
  ServiceContext& context = Context();
  TResultCode result = CheckAccess(context, token, modules::kAdminReports);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  // A missing binary installs an empty template, which the report program's check then runs.
  InstallReportItem(context, folder, name, report ? report->data : std::vector<std::uint8_t>{});
  return TResultCode::VEX_RESULT_OK;
}

TResultCode ReportsArea::InstallReports(const std::string& token, const contract::TqmReportItems* items,
                                        std::int32_t folder) {
  ServiceContext& context = Context();
  TResultCode result = CheckAccess(context, token, modules::kAdminReports);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  // A null list installs nothing and still answers VEX_RESULT_OK; an error part way leaves what
  // was stored before it.
  if (items) InstallReportItems(context, *items, folder);
  return TResultCode::VEX_RESULT_OK;
}

}  // namespace vex::service
