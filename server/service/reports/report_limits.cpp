#include "server/service/reports/report_limits.h"

namespace vex::service {

namespace {

std::int64_t Positive(const SettingsFile& settings, setting::Integer key) {
  int value = setting::ReadSetting(settings, key);
  return value < 1 ? key.fallback : value;
}

}  // namespace

ReportLimits ReadReportLimits(const SettingsFile& settings) {
  return {std::chrono::seconds(Positive(settings, kReportTimeLimit)), std::chrono::seconds(Positive(settings, kReportCpuLimit)),
          Positive(settings, kReportMemoryLimit) << 20, Positive(settings, kReportOutputLimit) << 20,
          std::chrono::seconds(Positive(settings, kReportStatementTimeout))};
}

}  // namespace vex::service
