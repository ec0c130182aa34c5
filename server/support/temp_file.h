// Unique temporary files for report output.
#pragma once

#include <string>

namespace vex {

// Creates the folder TempPath (with missing parents) and in it a new empty file "Vex<n>.tmp",
// <n> up to four hexadecimal digits, mode 0600; returns its full name. Throws
// std::runtime_error when the folder or the file cannot be made.
std::string NewTempFileName();

}  // namespace vex
