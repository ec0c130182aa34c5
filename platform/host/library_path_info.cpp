/*
 * Scans a URL path one slash-led segment at a time and answers what follows the first segment that
 * matches the library's name, case aside.
 */
#include "platform/host/library_path_info.h"

#include "vex/lib/text.h"

namespace vex::host {

std::optional<std::string> LibraryPathInfo(std::string_view url_path,
                                             std::string_view library_name) {
  size_t segment_start = 0;
  while (segment_start < url_path.size()) {
    if (url_path[segment_start] != '/') return std::nullopt;
    size_t name_start = segment_start + 1;
    size_t segment_end = url_path.find('/', name_start);
    if (segment_end == std::string_view::npos) segment_end = url_path.size();
    // For "/x/VexServer.dll/BIN" the second segment spans 3 to 16 and matches, giving "/BIN".
    if (lib::SameText(url_path.substr(name_start, segment_end - name_start), library_name))
      return std::string(url_path.substr(segment_end));
    segment_start = segment_end;
  }
  return std::nullopt;
}

}  // namespace vex::host
