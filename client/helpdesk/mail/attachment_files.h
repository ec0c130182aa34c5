// Where attachments land on this computer. The name an outside sender gave a file never chooses
// a path: only its base name is kept, without separators, "..", NUL or control characters, and
// the file stays in the folder the user chose. Files downloaded to be opened live in one private
// folder (mode 0700) that is removed when the program ends, are written without the execute bit,
// and open in the desktop's program only when they are documents; other files are opened after
// a question, and launchers and programs never.
#pragma once

#include <QString>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vex::client {

// The name an attachment file stored on the server is shown under: its base name without the
// server's prefix.
std::string StoredAttachmentName(const std::string& stored);

// The sender's name made safe as a file name of one folder; "attachment" when nothing is left.
std::string SafeAttachmentName(std::string_view name);

// The file of that name in the folder; none when the name would leave it.
std::optional<std::filesystem::path> FileInFolder(const std::filesystem::path& folder, std::string_view name);

// The program's private folder for attachments to be opened, made on first use; it is removed
// with what it holds when the application ends.
QString PrivateOpenFolder();
// A new file name in a folder of its own under the private folder, with the attachment's safe name.
QString NewOpenTarget(std::string_view attachment_name);

enum class OpenKind {
  kDocument,  // opened at once
  kAskFirst,  // opened after the user agreed
  kRefused,   // programs, scripts and desktop launchers: never opened
};
// By the file's name and its first bytes.
OpenKind OpenKindOf(const QString& file);

}  // namespace vex::client
