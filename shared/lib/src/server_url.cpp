#include "vex/lib/server_url.h"

#include "vex/lib/text.h"

namespace vex::lib {
namespace {

bool HasScheme(std::string_view url) {
  return SameText(url.substr(0, 7), "http://") || SameText(url.substr(0, 8), "https://");
}

}  // namespace

// Without the library name, both the name and the dispatch segment are appended. With the name but
// not ending in the dispatch segment (with or without a trailing '/'), only the dispatch path is
// appended.
std::string BuildServerURL(std::string_view serverString) {
  std::string url(Trim(serverString));
  const std::string dispatchSegment = "/" + std::string(kBinaryDispatchPath);
  if (url.find(kServerLibraryName) == std::string::npos) {
    url = IncludeTrailingSlash(url) + std::string(kServerLibraryName) + dispatchSegment;
  } else if (!url.ends_with(dispatchSegment) && !url.ends_with(dispatchSegment + "/")) {
    url = IncludeTrailingSlash(url) + std::string(kBinaryDispatchPath);
  }
  return HasScheme(url) ? url : "http://" + url;
}

// Keeps what comes before the first occurrence of the library name, minus one trailing '/'.
// Without the name, the whole string is kept, again minus one trailing '/'.
std::string GetServerBaseURL(std::string_view serverString) {
  std::string_view base = serverString.substr(0, serverString.find(kServerLibraryName));
  if (base.ends_with('/')) base.remove_suffix(1);
  return std::string(base);
}

// The position is one-based: it tests the character just before it. Position 0, or any position
// past the end, gives false.
bool IsSlashAt(std::string_view text, std::size_t position) {
  return position >= 1 && position <= text.size() && text[position - 1] == '/';
}

// An empty URL becomes "/".
std::string IncludeTrailingSlash(std::string_view url) {
  return IsSlashAt(url, url.size()) ? std::string(url) : std::string(url) + "/";
}

}  // namespace vex::lib
