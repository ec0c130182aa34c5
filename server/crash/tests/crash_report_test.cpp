/*
 * Checks that ReportRequestException writes nothing while "Advanced Error Reporting" is off. It
 * also checks that reports carry the class, message and request, that each ends with an empty
 * line, and that a second report is appended after the first.
 */
#include "server/crash/crash_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "vex/settings/server_paths.h"
#include "vex/settings/settings.h"
#include "platform/settings/tests/temp_folder.h"

namespace vex {
namespace {

class CrashReport : public testing::WorkingFolderTest {};

TEST_F(CrashReport, NothingIsWrittenWhileAdvancedErrorReportingIsOff) {
  // The first call comes before the setting has been written at all, and the second comes after it
  // is set to false. Neither may write anything.
  ReportRequestException(std::make_exception_ptr(std::runtime_error("boom")), "/BIN");
  ProgramSettings().WriteBool("Advanced Error Reporting", false);
  ReportRequestException(std::make_exception_ptr(std::runtime_error("boom")), "/BIN");
  EXPECT_EQ(folder_.ReadFile("errors.txt"), "");
}

TEST_F(CrashReport, ReportsCarryTheExceptionAndEndWithAnEmptyLine) {
  ProgramSettings().WriteBool("Advanced Error Reporting", true);
  ReportRequestException(std::make_exception_ptr(std::out_of_range("index 7 past the end")), "/BIN");
  // A thrown int is not a std::exception, so this checks the fallback that reports the type name
  // alone.
  ReportRequestException(std::make_exception_ptr(42), "/SOAP");
  const auto text = folder_.ReadFile("errors.txt");
  EXPECT_NE(text.find("exception class   : std::out_of_range\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("exception message : index 7 past the end\r\n"), std::string::npos);
  EXPECT_NE(text.find("request           : /BIN\r\n"), std::string::npos);
  EXPECT_NE(text.find("exception class   : int\r\n"), std::string::npos);
  EXPECT_NE(text.find("call stack        :\r\n  "), std::string::npos);
  EXPECT_TRUE(text.ends_with("\r\n\r\n"));
  // The second report's date line must come straight after the first report's closing empty line.
  EXPECT_NE(text.find("\r\n\r\ndate/time"), std::string::npos) << "second report not appended";
}

TEST_F(CrashReport, ALongWorkingFolderStillGetsItsReport) {
  // The folder name is 100 characters long, and SetAppPath moves AppPath into that folder.
  const auto deep = folder_.Path() + std::string(100, 'w') + "/";
  ASSERT_TRUE(std::filesystem::create_directory(deep));
  SetAppPath(deep);
  ProgramSettings().WriteBool("Advanced Error Reporting", true);
  ReportRequestException(std::make_exception_ptr(std::runtime_error("deep")), "/BIN");
  EXPECT_NE(folder_.ReadFile(std::string(100, 'w') + "/errors.txt").find("deep"),
            std::string::npos);
}

}  // namespace
}  // namespace vex
