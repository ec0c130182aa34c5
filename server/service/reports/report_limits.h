// What a report may cost, from settings.ini (section "Settings"): the report program is stopped
// at its time limit or when it uses its processor time, may take so much memory and write so
// much output, and each of its statements runs at most so long; so many programs run at once in
// the server, and so many for one user. A value below 1 reads as the default.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "vex/settings/setting_keys.h"

namespace vex::service {

inline constexpr setting::Integer kReportTimeLimit{"Report Time Limit", 300};               // seconds
inline constexpr setting::Integer kReportCpuLimit{"Report CPU Limit", 300};                 // seconds
inline constexpr setting::Integer kReportMemoryLimit{"Report Memory Limit", 1024};          // MB
inline constexpr setting::Integer kReportOutputLimit{"Report Output Limit", 192};           // MB
inline constexpr setting::Integer kReportStatementTimeout{"Report Statement Timeout", 120};  // seconds
inline constexpr setting::Integer kReportPrograms{"Report Programs", 4};
inline constexpr setting::Integer kReportProgramsPerUser{"Report Programs Per User", 2};

struct ReportLimits {
  std::chrono::seconds time{kReportTimeLimit.fallback};
  std::chrono::seconds cpu{kReportCpuLimit.fallback};
  std::int64_t memory_bytes = std::int64_t{kReportMemoryLimit.fallback} << 20;
  std::int64_t output_bytes = std::int64_t{kReportOutputLimit.fallback} << 20;
  std::chrono::seconds statement_timeout{kReportStatementTimeout.fallback};
  int programs = kReportPrograms.fallback;
  int programs_per_user = kReportProgramsPerUser.fallback;
};

ReportLimits ReadReportLimits(const SettingsFile& settings);

// What the caller reads when the report needed more memory than it may take.
std::string ReportMemoryLimitText(const ReportLimits& limits);

}  // namespace vex::service
