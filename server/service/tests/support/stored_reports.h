// Report templates stored in the catalog behind the service's back (the installation's checks
// never run them, so they may be as slow or as costly as a test needs), and the reports made of them.
#pragma once

#include <cstdint>
#include <string>

#include "vexlib/service.h"

namespace vex::service::testing {

// A template of one data view, the SELECT `sql`, whose column v is printed on each row.
std::string QueryTemplate(const std::string& sql);

// A new report folder of the catalog, and a template stored in it; each answers its id.
std::int32_t NewReportFolder(const std::string& catalog);
std::int32_t StoreTemplate(const std::string& catalog, std::int32_t folder, const std::string& json);

// The report made by the caller of `token`: its text, or that of the exception the server answered.
std::string GeneratedText(contract::IVexService& service, const std::string& token, std::int32_t id,
                          contract::TOutputStyle style = contract::TOutputStyle::rosHTML);

}  // namespace vex::service::testing
