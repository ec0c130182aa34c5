// The message-file folder ("qmMessages" under the attachments folder), where the parts of stored
// mail and the files clients upload with outgoing mail are kept under names the system makes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/service/core/service_context.h"

namespace vex::service {

// The folder, with a trailing "/".
std::string MessageFileFolder(ServiceContext& context);

// A display name kept as data: at most 64 characters, without line breaks, quotes, "+", "/",
// ";", "<", "=", ">", "[", "\", "]", "|", NUL or other control characters, blanks trimmed;
// "unknown" when nothing is left.
std::string SanitizeAttachmentName(std::string_view name);

// The full path of a file a client names inside `folder`: none for a name that is empty, ".",
// "..", or holds a separator, NUL or a control character.
std::optional<std::string> FileInFolder(const std::string& folder, std::string_view name);

}  // namespace vex::service
