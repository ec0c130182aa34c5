// Test support: a fresh folder per test, removed afterwards, and a fixture that makes it the
// working folder (AppPath) of the settings readers, event log and crash reports.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace vex::testing {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder with a trailing "/".
  const std::string& Path() const { return path_; }
  // The whole content of a file in the folder; empty when it is missing.
  std::string ReadFile(const std::string& name) const;
  void WriteFile(const std::string& name, const std::string& content) const;

 private:
  std::string path_;
};

class WorkingFolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  TempFolder folder_;
};

}  // namespace vex::testing
