// Temporary files for report output: "Vex<n>.tmp" in the data folder's Temp folder (TempPath),
// <n> up to four hexadecimal digits. Each is held open with a shared lock while its object
// lives, so that a starting server tells the files of a server that was killed (no lock) from
// those of one still running.
#pragma once

#include <cstddef>
#include <string>

namespace vex {

class TempFile {
 public:
  // Creates the folder (with missing parents) and in it a new empty file, mode 0600. Throws
  // std::runtime_error when the folder or the file cannot be made.
  TempFile();
  // Removes the file.
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  // Its full name.
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  int fd_ = -1;
};

// Removes from the Temp folder the files no living TempFile holds: those a killed server left.
// Answers how many went.
std::size_t RemoveStaleTempFiles();

}  // namespace vex
