/*
 * Finds what is wrong with the server's settings before it serves. The settings file is read raw
 * and parsed for malformed lines, and its database login is read. StartupFault then opens a probe
 * connection. The first fault found comes back as one line; an empty string means none.
 */
#include "server/service/core/startup_fault.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "vex/data/connection.h"
#include "vex/data/errors.h"
#include "vex/settings/ini_document.h"

namespace vex::service {
namespace {

// The file's text into `text`; the reason when it is there but cannot be read.
std::string ReadFault(const std::string& path, std::string& text) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // A missing file is not a fault (empty), but any other open error is.
  if (fd < 0) return errno == ENOENT ? "" : path + " cannot be read: " + std::strerror(errno);
  char buffer[8192];
  int error = 0;
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    // An interrupted read is retried. Any other error ends the loop and is reported after the
    // descriptor closes.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = errno;
      break;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return error == 0 ? "" : path + " cannot be read: " + std::strerror(error);
}

}  // namespace

std::string SettingsFileFault(ServiceSettings& settings) {
  const std::string path = settings.Settings().Path();
  std::string text;
  if (std::string fault = ReadFault(path, text); !fault.empty()) return fault;
  if (const std::size_t line = IniDocument::Parse(text).FirstMalformedLine()) {
    return path + " line " + std::to_string(line) + " is not a section, a key or a comment";
  }
  try {
    settings.DatabaseLogin();
  } catch (const std::exception& e) {
    return path + ": " + e.what();
  }
  return {};
}

std::string StartupFault(ServiceSettings& settings) {
  if (std::string fault = SettingsFileFault(settings); !fault.empty()) return fault;
  const data::DatabaseLogin login = settings.DatabaseLogin();
  // Incomplete login details skip the probe and count as no fault.
  if (!data::IsComplete(login)) return {};
  try {
    data::Connection probe(data::SettingsOf(login));
  } catch (const data::DataError& e) {
    return "The database \"" + login.catalog + "\" on \"" + login.server + "\" named in " + settings.Settings().Path() +
           " cannot be reached: " + e.what();
  }
  return {};
}

}  // namespace vex::service
