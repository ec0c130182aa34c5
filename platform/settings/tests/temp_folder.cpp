/*
 * Creates a uniquely named folder under TMPDIR (or /tmp when TMPDIR is unset or empty) for each
 * TempFolder, reads and writes whole files there in binary, and removes the folder with all its
 * content on destruction; WorkingFolderTest points AppPath at it before each test.
 */
#include "platform/settings/tests/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "vex/settings/server_paths.h"

namespace vex::testing {

TempFolder::TempFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/vex-test-XXXXXX";
  // mkdtemp fills in the XXXXXX in place, so pattern becomes the created folder's path.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern + "/";
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::ReadFile(const std::string& name) const {
  std::ifstream file(path_ + name, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

void TempFolder::WriteFile(const std::string& name, const std::string& content) const {
  std::ofstream(path_ + name, std::ios::binary) << content;
}

void WorkingFolderTest::SetUp() { SetAppPath(folder_.Path()); }

}  // namespace vex::testing
