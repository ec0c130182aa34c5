/*
 * Turns a data folder's settings.ini into a second name of another file and checks what writes do
 * to it. The symbolic and hard linkers keep the settings reachable under both names. The read and
 * edit helpers parse the ini text straight from disk, bypassing the server.
 */
#include "server/service/tests/support/linked_settings.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "vex/settings/ini_document.h"
#include "vex/settings/ini_file.h"

namespace vex::service::testing {
namespace {

// A missing or unreadable file gives empty text to Parse.
IniDocument ParsedFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(file), {}};
  return IniDocument::Parse(text);
}

}  // namespace

const LinkedSettings kLinkedSettings[2] = {
    {"a symbolic link",
     [](const std::string& served, const std::string& kept) {
       // The settings move first, because create_symlink fails while `served` still exists.
       std::filesystem::rename(served, kept);
       std::filesystem::create_symlink(kept, served);
     }},
    {"a hard link",
     [](const std::string& served, const std::string& kept) { std::filesystem::create_hard_link(served, kept); }},
};

void LinkSettingsToAFileNoWriteReplaces(const std::string& folder) {
  const std::string served = folder + "settings.ini";
  // `folder` must end in a separator, since the paths are joined by plain concatenation.
  kLinkedSettings[0].link(served, folder + std::string(250, 's'));
  try {
    // A probe write; IniWriteError is the outcome wanted.
    IniFile(served).Write("Settings", "Patch Databases", "0");
  } catch (const IniWriteError&) {
    return;
  }
  // Reaching this point means the write went through.
  throw std::logic_error("The settings.ini that no write should replace took one (" + served +
                         "): the tests of an unwritable settings.ini need another way to make one");
}

bool SameFile(const std::string& one, const std::string& other) {
  struct stat a {};
  struct stat b {};
  // stat follows symbolic links, so a link and its target, like two hard links, share device and
  // inode.
  return ::stat(one.c_str(), &a) == 0 && ::stat(other.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::optional<std::string> SettingIn(const std::string& path, std::string_view key) {
  return ParsedFile(path).Value("Settings", key);
}

void EditSettingIn(const std::string& path, std::string_view key, std::string_view value) {
  IniDocument document = ParsedFile(path);
  document.SetValue("Settings", key, value);
  // ofstream truncates and rewrites the existing file, so its links stay intact.
  std::ofstream(path, std::ios::binary) << document.Text();
}

}  // namespace vex::service::testing
