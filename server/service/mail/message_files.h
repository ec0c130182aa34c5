// The message-file folder ("qmMessages" under the attachments folder), where the parts of stored
// mail and the files clients upload with outgoing mail are kept under names the system makes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/service/core/service_context.h"

namespace vex::service {

// The folder, with a trailing "/".
std::string MessageFileFolder(ServiceContext& context);

// A display name kept as data: at most 64 characters and 200 bytes, without line breaks, quotes, "+", "/",
// ";", "<", "=", ">", "[", "\", "]", "|", NUL or other control characters, blanks trimmed;
// "unknown" when nothing is left.
std::string SanitizeAttachmentName(std::string_view name);

// The files written for mails being stored: removed again, unless kept, when this goes, so that a
// mail whose rows were rolled back leaves no file behind.
class WrittenFiles {
 public:
  WrittenFiles() = default;
  WrittenFiles(const WrittenFiles&) = delete;
  WrittenFiles& operator=(const WrittenFiles&) = delete;
  ~WrittenFiles();

  // Raises when the file cannot be written whole; it is removed with the others all the same.
  void Write(const std::string& path, const std::string& content);
  // Takes the files of `other` over; `other` is left with none.
  void Adopt(WrittenFiles& other);
  // The files stay: the rows that list them are committed.
  void Keep() { written_.clear(); }

 private:
  std::vector<std::string> written_;
};

// The full path of a file a client names inside `folder`: none for a name that is empty, ".",
// "..", or holds a separator, NUL or a control character.
std::optional<std::string> FileInFolder(const std::string& folder, std::string_view name);

}  // namespace vex::service
