/*
 * Turns the dpkg status file into a RegistryTree shaped like the Windows Uninstall key, so the
 * registry software walk reads Debian packages as installed programs. Each installed package
 * becomes a subkey with DisplayName and, when known, its version, publisher, home page and install
 * date.
 */
#include "local/dpkg_software.h"

#include <cstdio>

#include "local/local_clock.h"
#include "local/stanzas.h"
#include "vex/lib/text.h"
#include "vex/sysinfo/software_inventory.h"

namespace vex::sysinfo {
namespace {

constexpr std::string_view kDpkg = "var/lib/dpkg/";

// The Status field's last word is the state: "install ok installed" passes, "deinstall ok
// config-files" does not.
bool IsInstalled(const ValueRow& stanza) { return stanza.Text("Status").ends_with(" installed"); }

std::string InstallDate(const MachineFiles& files, const std::string& package, const std::string& arch) {
  // Packages of several architectures name their list with the architecture.
  auto modified = files.Modified(std::string(kDpkg) + "info/" + package + ":" + arch + ".list");
  if (!modified) modified = files.Modified(std::string(kDpkg) + "info/" + package + ".list");
  if (!modified) return {};
  // The .list file's modification time, read as the machine's local date, stands for the install
  // date, written as yyyymmdd.
  const lib::DateTimeParts date = LocalParts(files, *modified);
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", date.year, date.month, date.day);
  return text;
}

void SetIfPresent(RegistryTree& tree, const std::string& key, std::string name, std::string value) {
  // Empty fields are left out, so readers see the value as missing rather than as empty text.
  if (!value.empty()) tree.SetValue(key, std::move(name), std::move(value));
}

}  // namespace

RegistryTree DpkgSoftwareTree(const MachineFiles& files) {
  RegistryTree tree;
  // Added up front so the Uninstall key exists even when no package is installed.
  tree.AddKey(kUninstallKey);
  for (const ValueRow& stanza : ParseStanzas(files.Read(std::string(kDpkg) + "status"))) {
    const std::string package = stanza.Text("Package");
    if (package.empty() || !IsInstalled(stanza)) continue;
    const std::string arch = stanza.Text("Architecture");
    // The architecture is part of the key name, so one package installed for two architectures
    // gets two keys.
    const std::string key = std::string(kUninstallKey) + "\\" + package + ":" + arch;
    const std::string maintainer = stanza.Text("Maintainer");
    tree.SetValue(key, "DisplayName", package);
    SetIfPresent(tree, key, "DisplayVersion", stanza.Text("Version"));
    // Keeps the maintainer's name before the "<" that starts the mail address. Without a "<", find
    // gives npos and the whole field is kept.
    SetIfPresent(tree, key, "Publisher", std::string(lib::Trim(maintainer.substr(0, maintainer.find('<')))));
    SetIfPresent(tree, key, "HelpLink", stanza.Text("Homepage"));
    SetIfPresent(tree, key, "InstallDate", InstallDate(files, package, arch));
  }
  return tree;
}

}  // namespace vex::sysinfo
