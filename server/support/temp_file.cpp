#include "server/support/temp_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "vex/settings/server_paths.h"
#include "server/token/random_bytes.h"

namespace vex {

std::string NewTempFileName() {
  const auto folder = CurrentServerPaths().TempPath;
  std::error_code error;
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  if (error)
    throw std::runtime_error("Unable to create the folder " + folder + ": " + error.message());

  // Probe the 65535 names from a random start, so that concurrent callers rarely collide.
  std::uint16_t start = 0;
  FillRandomBytes(reinterpret_cast<std::uint8_t*>(&start), sizeof start);
  for (std::uint32_t i = 0; i < 0xFFFF; ++i) {
    const unsigned unique = (start + i) % 0xFFFF + 1;
    char name[16];
    std::snprintf(name, sizeof name, "Vex%X.tmp", unique);
    const auto path = folder + name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      return path;
    }
    if (errno != EEXIST)
      throw std::runtime_error("Unable to create a temporary file in " + folder + ": " +
                               std::strerror(errno));
  }
  throw std::runtime_error("No temporary file name left in " + folder);
}

}  // namespace vex
