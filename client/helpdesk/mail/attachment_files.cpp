/*
 * Turns names given by outside senders into single file names, builds paths that cannot leave a
 * folder, keeps one private temporary folder for attachments to be opened, and sorts files by MIME
 * type into those opened at once, after a question, or never. SafeAttachmentName feeds
 * NewOpenTarget, which makes a numbered subfolder under PrivateOpenFolder for each file, so two
 * attachments with the same name never meet. The temporary folder is held in one function-local
 * static, made on first use and removed by a post routine when the QCoreApplication goes away.
 */
#include "client/helpdesk/mail/attachment_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <atomic>
#include <memory>

#include "vex/lib/text.h"

namespace vex::client {
namespace {

// Byte limit for a safe name, extension included.
constexpr std::size_t kMaxNameBytes = 200;

// Names are cut at a character boundary, keeping the extension when it is short.
std::string CutName(std::string name) {
  if (name.size() <= kMaxNameBytes) return name;
  const std::size_t dot = name.rfind('.');
  // An extension is kept only when the last dot is at most 16 bytes from the end. Example: a
  // 250-byte name ending in ".pdf" keeps its first 196 bytes plus ".pdf", 200 bytes in all.
  const std::string extension = dot != std::string::npos && name.size() - dot <= 16 ? name.substr(dot) : "";
  // The byte at keep is the first one dropped. While it is a UTF-8 continuation byte (10xxxxxx),
  // the cut would split a character, so keep moves back to that character's lead byte.
  std::size_t keep = kMaxNameBytes - extension.size();
  while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  return name.substr(0, keep) + extension;
}

// One folder for the whole process. Resetting this pointer deletes the QTemporaryDir, and with it
// the folder and its files.
std::unique_ptr<QTemporaryDir>& OpenFolder() {
  static std::unique_ptr<QTemporaryDir> folder;
  return folder;
}

// True when the type is, or inherits, any of the named MIME types.
bool Inherits(const QMimeType& type, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (type.inherits(QString::fromLatin1(name))) return true;
  return false;
}

}  // namespace

std::string StoredAttachmentName(const std::string& stored) {
  const std::size_t separator = stored.find_last_of("/\\");
  return std::string(
      lib::StripAttachmentPrefix(separator == std::string::npos ? stored : stored.substr(separator + 1)));
}

std::string SafeAttachmentName(std::string_view name) {
  const std::size_t separator = name.find_last_of("/\\");
  if (separator != std::string_view::npos) name.remove_prefix(separator + 1);
  std::string safe;
  // Bytes below 0x20 and DEL are dropped. Bytes of 0x80 and up are kept, so UTF-8 names survive
  // whole.
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) safe.push_back(c);
  }
  // A leading dot would hide the file, or name ".." or ".".
  const std::size_t first = safe.find_first_not_of(". ");
  const std::size_t last = safe.find_last_not_of(". ");
  safe = first == std::string::npos ? std::string() : safe.substr(first, last - first + 1);
  return safe.empty() ? "attachment" : CutName(safe);
}

std::optional<std::filesystem::path> FileInFolder(const std::filesystem::path& folder, std::string_view name) {
  // Rejects the name rather than cleaning it: an empty name, ".", "..", or any name holding a
  // separator or a NUL byte gives none. The three-character view is what puts the NUL into the
  // search set.
  if (name.empty() || name == "." || name == ".." || name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
    return std::nullopt;
  return folder / std::filesystem::path(std::string(name));
}

QString PrivateOpenFolder() {
  std::unique_ptr<QTemporaryDir>& folder = OpenFolder();
  if (!folder) {
    // QTemporaryDir replaces the XXXXXX with random characters.
    folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/vex-attachments-XXXXXX");
    if (!folder->isValid()) throw std::runtime_error("Cannot make a private folder for attachments");
    // Removed with the application, while Qt still runs.
    qAddPostRoutine([] { OpenFolder().reset(); });
  }
  return folder->path();
}

QString NewOpenTarget(std::string_view attachment_name) {
  static std::atomic<int> next{0};
  // The atomic counter is shared by all threads and gives each target its own numbered subfolder
  // (1, 2, ...), so same-named attachments never overwrite each other.
  const QString folder = PrivateOpenFolder() + "/" + QString::number(++next);
  if (!QDir().mkpath(folder)) throw std::runtime_error("Cannot make a folder for the attachment");
  // Owner-only read, write and enter on the subfolder.
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return folder + "/" + QString::fromStdString(SafeAttachmentName(attachment_name));
}

OpenKind OpenKindOf(const QString& file) {
  const QMimeDatabase types;
  // Two independent readings, by extension alone and by content alone. They can differ, for
  // example for a program renamed to .pdf.
  const QMimeType by_name = types.mimeTypeForFile(file, QMimeDatabase::MatchExtension);
  const QMimeType by_content = types.mimeTypeForFile(file, QMimeDatabase::MatchContent);
  // Either reading alone, or a name ending in .desktop, is enough to refuse the file.
  for (const QMimeType& type : {by_name, by_content}) {
    if (Inherits(type, {"application/x-desktop", "application/x-executable", "application/x-sharedlib",
                        "application/x-pie-executable", "application/x-shellscript", "application/x-executable-script",
                        "application/x-ms-dos-executable", "application/x-msdownload", "application/x-msi",
                        "application/vnd.microsoft.portable-executable", "application/x-java-archive",
                        "application/vnd.appimage", "application/x-perl", "text/x-python", "text/x-python3",
                        "application/x-ruby", "application/javascript"}) ||
        file.endsWith(".desktop", Qt::CaseInsensitive))
      return OpenKind::kRefused;
  }
  // Example: a .csv file whose bytes read as text/plain opens at once. A .txt file whose bytes
  // read as text/html fails the content test (it is not default, not equal to the name's type, not
  // a document and not text/plain), so the user is asked first.
  const auto document = [](const QMimeType& type) {
    // Pages and drawings that a browser shows may run scripts: they are asked about.
    if (Inherits(type, {"text/html", "application/xhtml+xml", "image/svg+xml", "text/xml", "application/xml"}))
      return false;
    // Markup is ruled out first because the MIME database counts types such as text/html and
    // application/xml as kinds of text/plain, which this list would otherwise accept.
    return Inherits(type, {"application/pdf", "application/rtf", "application/msword", "application/vnd.ms-excel",
                           "application/vnd.ms-powerpoint", "application/vnd.oasis.opendocument.text",
                           "application/vnd.oasis.opendocument.spreadsheet",
                           "application/vnd.oasis.opendocument.presentation",
                           "application/vnd.openxmlformats-officedocument.wordprocessingml.document",
                           "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
                           "application/vnd.openxmlformats-officedocument.presentationml.presentation",
                           "text/plain", "text/csv"}) ||
           type.name().startsWith("image/") || type.name().startsWith("audio/") || type.name().startsWith("video/");
  };
  // Both readings must agree that it is a document: a name can hide what the bytes are.
  return document(by_name) && (by_content.isDefault() || by_content == by_name || document(by_content) ||
                               by_content.name() == "text/plain")
             ? OpenKind::kDocument
             : OpenKind::kAskFirst;
}

}  // namespace vex::client
