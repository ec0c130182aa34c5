/*
 * Finds where the shared object holding this code lives on disk and answers related folder and
 * file names. ModuleFile walks the loaded objects with dl_iterate_phdr until one has a loadable
 * segment covering an address inside this file. It falls back to /proc/self/exe when the match is
 * the main program, and resolves the result to a canonical path when it can.
 */
#include "vex/lib/paths.h"

#include <link.h>

#include <cstdint>
#include <filesystem>
#include <system_error>

namespace vex::lib {
namespace {

// The address to look up, and the file name filled in by the callback when a named object matches.
struct ModuleSearch {
  std::uintptr_t address = 0;
  std::filesystem::path file;
};

// dl_iterate_phdr stops once the callback returns nonzero. Returning 1 on the first covering
// PT_LOAD segment ends the walk. If that object has no name, file stays empty.
int MatchModule(dl_phdr_info* info, std::size_t, void* data) {
  auto* search = static_cast<ModuleSearch*>(data);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& header = info->dlpi_phdr[i];
    // A segment's place in memory is the object's load base plus its virtual address. The range
    // covered is from there up to p_memsz bytes on.
    const std::uintptr_t start = info->dlpi_addr + header.p_vaddr;
    if (header.p_type == PT_LOAD && search->address >= start && search->address < start + header.p_memsz) {
      // The program itself is listed without a name.
      if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') search->file = info->dlpi_name;
      return 1;
    }
  }
  return 0;
}

std::filesystem::path ModuleFile() {
  ModuleSearch search;
  // The address of a function defined in this file, so the matching object is the one this code
  // was linked into.
  search.address = reinterpret_cast<std::uintptr_t>(&MatchModule);
  dl_iterate_phdr(&MatchModule, &search);
  if (search.file.empty()) search.file = "/proc/self/exe";
  std::error_code error;
  auto resolved = std::filesystem::canonical(search.file, error);
  // If canonical fails, for instance because the file no longer exists, the unresolved path is
  // returned instead of an error.
  return error ? search.file : resolved;
}

}  // namespace

std::string WithTrailingSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string GetLibraryPath() { return WithTrailingSlash(ModuleFile().parent_path().string()); }

std::string GetLibraryFileName() { return ModuleFile().filename().string(); }

// Falls back to "/tmp" when the standard library cannot name a temporary folder. Either way the
// result ends in '/'.
std::string GetTempFolder() {
  std::error_code error;
  auto folder = std::filesystem::temp_directory_path(error);
  return WithTrailingSlash(error ? std::string("/tmp") : folder.string());
}

// Reports the version built in through VEX_FILE_VERSION. When that is empty, the answer is false
// and version is left untouched.
bool GetFileVersion(std::string& version) {
  constexpr const char* kBuiltVersion = VEX_FILE_VERSION;
  if (kBuiltVersion[0] == '\0') return false;
  version = kBuiltVersion;
  return true;
}

}  // namespace vex::lib
