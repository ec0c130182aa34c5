// A stored report template as generation reads it, the folder read test, and the criteria a
// caller sees and fills in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/report/template_model.h"
#include "server/service/core/service_context.h"
#include "vexlib/types.h"

namespace vex::service {

struct StoredReport {
  std::int32_t folder_id = 0;
  std::string name;
  report::Template report;
};

// The rb_item row's template, parsed; none when there is no such row. Raises
// report::TemplateError for a template that does not read.
std::optional<StoredReport> LoadStoredReport(data::Connection& db, std::int32_t id);

// The caller holds the report right or one of his groups holds a share of the folder.
contract::TResultCode CheckReportFolderRead(ServiceContext& context, std::int32_t folder_id);

// The auto-search field criteria of the template's query, in order.
std::unique_ptr<contract::TCriteriaValues> CriteriaOf(const report::Template& report);

// The caller's values go to the auto-search field criteria position by position, as far as
// both lists go; other criteria keep the template's values.
void ApplyCriteria(report::Template& report, const contract::TCriteriaValues& values);

}  // namespace vex::service
