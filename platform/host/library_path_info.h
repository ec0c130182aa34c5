// Finds the server library's path info in a URL path: "<any prefix>/VexServer.dll/BIN" names
// the library and gives "/BIN".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vex::host {

inline constexpr std::string_view kServerLibraryName = "VexServer.dll";

// What follows the first path segment equal to library_name (compared without regard to
// case), "" when the segment ends the path; nothing when no segment names the library.
std::optional<std::string> LibraryPathInfo(std::string_view url_path,
                                             std::string_view library_name = kServerLibraryName);

}  // namespace vex::host
