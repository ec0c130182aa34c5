// Report templates stored in the catalog behind the service's back (the installation's checks
// never run them, so they may be as slow or as costly as a test needs), the shipped ones, and the
// reports made of them.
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

// The id of the report of that name that ships in "Standard Reports".
std::int32_t ShippedReportId(const std::string& catalog, const std::string& name);
// The Installs that the shipped "Software licences against installs" shows for the product (of one
// word and a version), as the caller of `token` makes it; empty when it has no such row.
std::string LicenceReportInstalls(contract::IVexService& service, const std::string& token, const std::string& catalog,
                                  const std::string& product);

}  // namespace vex::service::testing
