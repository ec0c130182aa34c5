/*
 * Maps MachineFiles calls onto one SSH connection by putting "/" before each root-relative path
 * and removing it from resolved paths. The clock offset and kernel machine name are fetched once,
 * at construction.
 */
#include "ssh/sftp_files.h"

#include "vex/lib/number_text.h"
#include "vex/lib/text.h"

namespace vex::sysinfo {
namespace {

std::string Absolute(std::string_view path) { return "/" + std::string(path); }

// "+hhmm" or "-hhmm", as date +%z prints it.
std::int32_t OffsetMinutes(std::string_view text) {
  text = lib::Trim(text);
  // Any text that is not a sign followed by four characters gives 0. For example, "-0530" gives
  // -(5*60+30) = -330.
  if (text.size() != 5 || (text[0] != '+' && text[0] != '-')) return 0;
  const auto hours = lib::ParseInt32(text.substr(1, 2));
  const auto minutes = lib::ParseInt32(text.substr(3, 2));
  if (!hours || !minutes) return 0;
  return (text[0] == '-' ? -1 : 1) * (*hours * 60 + *minutes);
}

}  // namespace

SftpFiles::SftpFiles(std::unique_ptr<SshConnection> connection) : connection_(std::move(connection)) {
  // Run throws on failure, so a failing command ends construction.
  utcOffsetMinutes_ = OffsetMinutes(connection_->Run("date +%z"));
  kernelMachine_ = std::string(lib::Trim(connection_->Run("uname -m")));
}

// A not-found or denied file gives an empty string; other failures throw from the connection.
std::string SftpFiles::Read(std::string_view path) const { return connection_->ReadFile(Absolute(path)).value_or(""); }

std::vector<std::string> SftpFiles::List(std::string_view folder) const { return connection_->ListFolder(Absolute(folder)); }

bool SftpFiles::Exists(std::string_view path) const { return connection_->Stat(Absolute(path)).has_value(); }

std::string SftpFiles::Resolve(std::string_view path) const {
  const std::string resolved = connection_->Canonical(Absolute(path));
  return resolved.starts_with('/') ? resolved.substr(1) : resolved;
}

std::optional<std::time_t> SftpFiles::Modified(std::string_view path) const {
  return connection_->Stat(Absolute(path));
}

}  // namespace vex::sysinfo
