/*
 * Implements MachineFiles by joining every relative path to a root folder, so the same readers
 * work on the live system and on a copied tree. Failures become empty results instead of errors:
 * empty text, an empty list, false, an empty path or nullopt. The UTC offset and the kernel
 * machine come from the running process, not from files under the root.
 */
#include "local/root_files.h"

#include <algorithm>
#include <chrono>
#include <sys/utsname.h>
#include <fstream>
#include <iterator>

#include "vex/lib/text.h"


namespace vex::sysinfo {

namespace fs = std::filesystem;

RootFiles::RootFiles(fs::path root) : root_(std::move(root)) {}

// Trimming lets one-value sysfs files compare directly: "1\n" reads as "1".
std::string MachineFiles::ReadValue(std::string_view path) const { return std::string(lib::Trim(Read(path))); }

std::string RootFiles::Read(std::string_view path) const {
  std::ifstream file(root_ / path, std::ios::binary);
  if (!file) return {};
  std::string content{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  // A read failure partway through gives empty text, not a partial file.
  return file.bad() ? std::string() : content;
}


std::vector<std::string> RootFiles::List(std::string_view folder) const {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(root_ / folder, error), end; !error && it != end; it.increment(error))
    names.push_back(it->path().filename().string());
  // Sorted because directory_iterator's order is unspecified; callers rely on name order.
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
  // Both sides are canonical, so symlinks in the root itself do not break the relative result.
  return resolved.lexically_relative(base).generic_string();
}

std::optional<std::time_t> RootFiles::Modified(std::string_view path) const {
  std::error_code error;
  const auto time = fs::last_write_time(root_ / path, error);
  if (error) return std::nullopt;
  return std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(time)));
}

std::int32_t RootFiles::UtcOffsetMinutes(std::time_t time) const {
  std::tm calendar{};
  localtime_r(&time, &calendar);
  // tm_gmtoff is in seconds east of UTC: 7200 gives 120.
  return static_cast<std::int32_t>(calendar.tm_gmtoff / 60);
}

std::string RootFiles::KernelMachine() const {
  std::error_code error;
  utsname names{};
  // Answers only when the root is this machine's "/", so a fixture tree never reports the host's
  // kernel.
  if (!fs::equivalent(root_, "/", error) || uname(&names) != 0) return {};
  return names.machine;
}

}  // namespace vex::sysinfo
