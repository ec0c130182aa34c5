/*
 * Builds paths inside the message-file folder and tracks the files written there.
 * SanitizeAttachmentName turns a mail's attachment name into the name part of a stored file.
 * FileInFolder checks a name before joining it to the folder. WrittenFiles records each path it
 * writes, and its destructor deletes those files unless Keep or Adopt has emptied its list first.
 */
#include "server/service/mail/message_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "vex/lib/text.h"

namespace vex::service {
namespace {

// Single bytes removed from names; only one-byte sequences are checked against it, so bytes inside
// a multi-byte UTF-8 character never match.
constexpr std::string_view kDropped = "\n\r\"'+/;<=>[\\]|";
// Room for the message id and part number before the name, within the 255 bytes a file name
// may have.
constexpr std::size_t kMaxNameBytes = 200;

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

}  // namespace

std::string MessageFileFolder(ServiceContext& context) {
  return context.Environment().Settings().Paths().AttachmentsPath + "qmMessages/";
}

std::string SanitizeAttachmentName(std::string_view name) {
  std::string clean;
  std::size_t characters = 0;
  // Dropped characters still count toward the 64, so a name that starts with 70 control bytes
  // keeps none of the letters after them and comes out as "unknown".
  for (std::size_t i = 0; i < name.size() && characters < 64;) {
    // Whole UTF-8 sequences, so a cut never splits a character.
    std::size_t length = 1;
    const auto lead = static_cast<unsigned char>(name[i]);
    if (lead >= 0xF0) length = 4;
    else if (lead >= 0xE0) length = 3;
    else if (lead >= 0xC0) length = 2;
    // A sequence cut short by the end of the input is taken as far as it goes: a 0xE0 lead byte
    // with nothing after it gets length 1 and is kept.
    length = std::min(length, name.size() - i);
    if (clean.size() + length > kMaxNameBytes) break;
    ++characters;
    if (length == 1 && (IsControl(name[i]) || kDropped.find(name[i]) != std::string_view::npos)) {
      ++i;
      continue;
    }
    clean.append(name.substr(i, length));
    i += length;
  }
  clean = std::string(lib::Trim(clean));
  return clean.empty() ? "unknown" : clean;
}

WrittenFiles::~WrittenFiles() {
  std::error_code ignored;
  for (const std::string& path : written_) std::filesystem::remove(path, ignored);
}

void WrittenFiles::Write(const std::string& path, const std::string& content) {
  // The path is recorded before writing, so a partly written file from a failed write is still
  // deleted.
  written_.push_back(path);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(content.data(), static_cast<std::streamsize>(content.size()));
  file.close();
  // Checked after close, which flushes, so errors that only show when buffered data is written out
  // are caught too.
  if (!file) throw std::runtime_error("Cannot write " + path);
}

void WrittenFiles::Adopt(WrittenFiles& other) {
  written_.insert(written_.end(), other.written_.begin(), other.written_.end());
  other.written_.clear();
}

std::optional<std::string> FileInFolder(const std::string& folder, std::string_view name) {
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  if (std::any_of(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || IsControl(c); }))
    return std::nullopt;
  return folder + std::string(name);
}

}  // namespace vex::service
