// The service address from the server string a user configured (a host, a host with folders, or
// a full address), and the base address of the system's web pages.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vex::lib {

inline constexpr std::string_view kServerLibraryName = "VexServer.dll";
inline constexpr std::string_view kBinaryDispatchPath = "BIN";

// The address of the binary message dispatcher: ".../VexServer.dll/BIN", completed as far as the
// server string lacks it, with "http://" in front unless it has an http:// or https:// scheme.
std::string BuildServerURL(std::string_view serverString);

// The server string without the library name and what follows it, and without one trailing "/".
std::string GetServerBaseURL(std::string_view serverString);

// The character at the 1-based position is "/".
bool IsSlashAt(std::string_view text, std::size_t position);

std::string IncludeTrailingSlash(std::string_view url);

}  // namespace vex::lib
