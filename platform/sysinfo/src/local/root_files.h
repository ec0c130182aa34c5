// Reads the files of a machine below a root folder ("/" for this machine, a fixture tree in
// tests). Every read that fails, for a missing or a root-only file alike, gives an empty result.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vex::sysinfo {

class RootFiles {
public:
  explicit RootFiles(std::filesystem::path root);

  bool IsMachineRoot() const;
  // Paths are relative to the root, without a leading "/".
  std::string Read(std::string_view path) const;
  std::string ReadValue(std::string_view path) const;  // trimmed, as sysfs attributes are read
  std::vector<std::string> List(std::string_view folder) const;  // entry names, sorted
  bool Exists(std::string_view path) const;
  // The path with every link resolved, relative to the root; empty when it does not resolve.
  std::string Resolve(std::string_view path) const;
  std::optional<std::filesystem::file_time_type> Modified(std::string_view path) const;

private:
  std::filesystem::path root_;
};

}  // namespace vex::sysinfo
