// The installed Debian packages, laid out as the registry's Uninstall keys so that the software
// walk reads them like a Windows machine's programs.
#pragma once

#include "machine_files.h"
#include "vex/sysinfo/registry_tree.h"

namespace vex::sysinfo {

// One key "package:arch" per installed package with DisplayName (the package), DisplayVersion,
// Publisher (the maintainer without address), HelpLink (the homepage) and InstallDate
// ("yyyymmdd", when the package's file list was last written).
RegistryTree DpkgSoftwareTree(const MachineFiles& files);

}  // namespace vex::sysinfo
