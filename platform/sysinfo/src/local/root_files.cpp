#include "local/root_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "vex/lib/text.h"


namespace vex::sysinfo {

namespace fs = std::filesystem;

RootFiles::RootFiles(fs::path root) : root_(std::move(root)) {}

bool RootFiles::IsMachineRoot() const {
  std::error_code error;
  return fs::equivalent(root_, "/", error);
}

std::string RootFiles::Read(std::string_view path) const {
  std::ifstream file(root_ / path, std::ios::binary);
  if (!file) return {};
  std::string content{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  return file.bad() ? std::string() : content;
}

std::string RootFiles::ReadValue(std::string_view path) const { return std::string(lib::Trim(Read(path))); }

std::vector<std::string> RootFiles::List(std::string_view folder) const {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(root_ / folder, error), end; !error && it != end; it.increment(error))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool RootFiles::Exists(std::string_view path) const {
  std::error_code error;
  return fs::exists(root_ / path, error);
}

std::string RootFiles::Resolve(std::string_view path) const {
  std::error_code error;
  const fs::path resolved = fs::canonical(root_ / path, error);
  if (error) return {};
  const fs::path base = fs::canonical(root_, error);
  if (error) return {};
  return resolved.lexically_relative(base).generic_string();
}

std::optional<fs::file_time_type> RootFiles::Modified(std::string_view path) const {
  std::error_code error;
  const auto time = fs::last_write_time(root_ / path, error);
  if (error) return std::nullopt;
  return time;
}

}  // namespace vex::sysinfo
