// A stored report template as generation reads it, and the folder read test.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/report/template_model.h"
#include "server/service/core/service_context.h"
#include "vexlib/types.h"

namespace vex::service {

struct StoredReport {
  std::int32_t folder_id = 0;
  std::string name;
  std::vector<std::uint8_t> template_text;

  // Raises report::TemplateError for a template that does not read.
  report::Template Parse() const;
};

// The rb_item row; none when there is no such row.
std::optional<StoredReport> LoadStoredReport(data::Connection& db, std::int32_t id);

// The caller holds the report right or one of his groups holds a share of the folder.
contract::TResultCode CheckReportFolderRead(ServiceContext& context, std::int32_t folder_id);

}  // namespace vex::service
