/*
 * Reads the report limits from settings, using a key's default whenever its stored value is below
 * 1, and words the message shown when a report exceeds its memory limit.
 */
#include "server/service/reports/report_limits.h"

namespace vex::service {

namespace {

// For example, a stored 0 or -5 reads as the key's fallback, while 7 stays 7.
int Positive(const SettingsFile& settings, setting::Integer key) {
  int value = setting::ReadSetting(settings, key);
  return value < 1 ? key.fallback : value;
}

}  // namespace

ReportLimits ReadReportLimits(const SettingsFile& settings) {
  // Memory and output are set in MB and shifted left by 20 into 64-bit byte counts; for example,
  // 1024 gives 1073741824.
  return {std::chrono::seconds(Positive(settings, kReportTimeLimit)), std::chrono::seconds(Positive(settings, kReportCpuLimit)),
          std::int64_t{Positive(settings, kReportMemoryLimit)} << 20, std::int64_t{Positive(settings, kReportOutputLimit)} << 20,
          std::chrono::seconds(Positive(settings, kReportStatementTimeout)), Positive(settings, kReportPrograms),
          Positive(settings, kReportProgramsPerUser)};
}

// The byte count is shifted back to MB, so the figure in the message matches the setting.
std::string ReportMemoryLimitText(const ReportLimits& limits) {
  return "The report was stopped: it needed more memory than its limit of " + std::to_string(limits.memory_bytes >> 20) +
         " MB (setting \"Report Memory Limit\")";
}

}  // namespace vex::service
