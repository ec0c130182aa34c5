/*
 * Finds uuencoded blocks in a text, decodes each into a named file and cuts the blocks out of the
 * text. LineAt splits the text into lines without their endings, and BeginName recognises a
 * block's first line and takes its file name. DecodeLine turns one encoded line into bytes.
 * ExtractUuFiles drives the three and copies every line outside a complete block into the text it
 * keeps.
 */
#include "platform/mail/uudecode.h"

#include <cctype>
#include <optional>

namespace vex::mail {
namespace {

// One line of a block: its leading character counts the bytes it carries.
std::optional<std::string> DecodeLine(std::string_view line) {
  if (line.empty()) return std::string();
  // Each character carries six bits as its code minus the space character; the mask makes a
  // backquote read as 0, like a space.
  const auto value = [](char c) { return static_cast<unsigned char>((c - ' ') & 0x3F); };
  // E.g. a leading 'M' gives 45 bytes on the line.
  const std::size_t count = value(line[0]);
  std::string out;
  // Each group of four characters yields three bytes; characters past the line's end read as 0,
  // and bytes beyond `count` are dropped.
  for (std::size_t i = 1; out.size() < count; i += 4) {
    unsigned char group[4] = {};
    for (std::size_t j = 0; j < 4; ++j) group[j] = i + j < line.size() ? value(line[i + j]) : 0;
    const unsigned char bytes[3] = {static_cast<unsigned char>(group[0] << 2 | group[1] >> 4),
                                    static_cast<unsigned char>(group[1] << 4 | group[2] >> 2),
                                    static_cast<unsigned char>(group[2] << 6 | group[3])};
    for (unsigned char byte : bytes)
      if (out.size() < count) out.push_back(static_cast<char>(byte));
    // A line far shorter than its count is rejected; e.g. a one-character line claiming 45 bytes
    // fails after its third group.
    if (i > line.size() + 4) return std::nullopt;
  }
  return out;
}

// "begin <octal mode> <name>"
std::optional<std::string> BeginName(std::string_view line) {
  // The word must be lowercase and followed by exactly one space.
  if (line.substr(0, 6) != "begin ") return std::nullopt;
  line.remove_prefix(6);
  std::size_t digits = 0;
  while (digits < line.size() && line[digits] >= '0' && line[digits] <= '7') ++digits;
  // The mode must be three or four octal digits followed by a space; e.g. "begin 644 a.txt" gives
  // "a.txt", while "begin 64 a" is no begin line.
  if (digits < 3 || digits > 4 || digits >= line.size() || line[digits] != ' ') return std::nullopt;
  // The name keeps any spaces inside it and loses only trailing whitespace.
  std::string name(line.substr(digits + 1));
  while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
  return name;
}

// Sets `next` to the start of the following line, or to the text's size for the last line, and
// trims trailing \n and \r.
std::string_view LineAt(std::string_view text, std::size_t start, std::size_t& next) {
  const std::size_t end = text.find('\n', start);
  next = end == std::string_view::npos ? text.size() : end + 1;
  std::string_view line = text.substr(start, next - start);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

}  // namespace

std::vector<UuFile> ExtractUuFiles(std::string& text) {
  std::vector<UuFile> files;
  std::string kept;
  std::size_t position = 0;
  while (position < text.size()) {
    std::size_t next = 0;
    // Scans the text line by line; a begin line starts a block, and any other line is copied into
    // `kept` as is.
    const std::string_view line = LineAt(text, position, next);
    const auto name = BeginName(line);
    if (!name) {
      kept.append(text, position, next - position);
      position = next;
      continue;
    }
    UuFile file{*name, {}};
    bool ended = false;
    std::size_t cursor = next;
    while (cursor < text.size()) {
      std::size_t after = 0;
      const std::string_view data = LineAt(text, cursor, after);
      cursor = after;
      if (data == "end") {
        ended = true;
        break;
      }
      // Lines that DecodeLine rejects are skipped; the rest are appended in order.
      if (const auto bytes = DecodeLine(data)) file.data += *bytes;
    }
    // Without an "end", everything from the begin line on is kept unchanged and scanning stops, so
    // no later block is taken out.
    if (!ended) {
      kept.append(text, position, std::string::npos);
      break;
    }
    files.push_back(std::move(file));
    position = cursor;
  }
  // The text is replaced only when a block was found; the begin, data and end lines of each block
  // are left out of it.
  if (!files.empty()) text = std::move(kept);
  return files;
}

}  // namespace vex::mail
