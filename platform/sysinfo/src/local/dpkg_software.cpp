#include "local/dpkg_software.h"

#include <cstdio>

#include "local/local_clock.h"
#include "local/stanzas.h"
#include "vex/lib/text.h"
#include "vex/sysinfo/software_inventory.h"

namespace vex::sysinfo {
namespace {

constexpr std::string_view kDpkg = "var/lib/dpkg/";

bool isInstalled(const ValueRow& stanza) { return stanza.text("Status").ends_with(" installed"); }

std::string installDate(const RootFiles& files, const std::string& package, const std::string& arch) {
  // Packages of several architectures name their list with the architecture.
  auto modified = files.modified(std::string(kDpkg) + "info/" + package + ":" + arch + ".list");
  if (!modified) modified = files.modified(std::string(kDpkg) + "info/" + package + ".list");
  if (!modified) return {};
  const lib::DateTimeParts date = localParts(*modified);
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", date.year, date.month, date.day);
  return text;
}

void setIfPresent(RegistryTree& tree, const std::string& key, std::string name, std::string value) {
  if (!value.empty()) tree.setValue(key, std::move(name), std::move(value));
}

}  // namespace

RegistryTree dpkgSoftwareTree(const RootFiles& files) {
  RegistryTree tree;
  tree.addKey(kUninstallKey);
  for (const ValueRow& stanza : parseStanzas(files.read(std::string(kDpkg) + "status"))) {
    const std::string package = stanza.text("Package");
    if (package.empty() || !isInstalled(stanza)) continue;
    const std::string arch = stanza.text("Architecture");
    const std::string key = std::string(kUninstallKey) + "\\" + package + ":" + arch;
    const std::string maintainer = stanza.text("Maintainer");
    tree.setValue(key, "DisplayName", package);
    setIfPresent(tree, key, "DisplayVersion", stanza.text("Version"));
    setIfPresent(tree, key, "Publisher", std::string(lib::Trim(maintainer.substr(0, maintainer.find('<')))));
    setIfPresent(tree, key, "HelpLink", stanza.text("Homepage"));
    setIfPresent(tree, key, "InstallDate", installDate(files, package, arch));
  }
  return tree;
}

}  // namespace vex::sysinfo
