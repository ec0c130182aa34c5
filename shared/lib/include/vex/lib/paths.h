// Where the running module (the server library, or the program that links this library) and its
// files are, and the version it reports.
#pragma once

#include <string>

namespace vex::lib {

// Folder of the file of the module that holds this code, with a trailing "/": the shared library
// when it runs inside one, else the program.
std::string GetLibraryPath();
// That file's name without its folder.
std::string GetLibraryFileName();

// The deliverable's own folder and file: the library's inside a library, else the program's. This
// code always runs in the module that links it, so they are the library routines' answers.
inline std::string GetAppPath() { return GetLibraryPath(); }
inline std::string GetAppFileName() { return GetLibraryFileName(); }

// folder with a trailing "/" added when missing; the empty text (the current folder) stays empty.
std::string WithTrailingSlash(std::string folder);

// The temporary folder (TMPDIR, else /tmp) with a trailing "/".
std::string GetTempFolder();

// The file version built into the deliverable; false, with `version` unchanged, when it has none.
bool GetFileVersion(std::string& version);

}  // namespace vex::lib
