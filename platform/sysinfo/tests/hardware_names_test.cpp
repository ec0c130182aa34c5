/*
 * Tests the parsing of a vendor and device name list. Device lines indented by one tab belong to
 * the vendor above them, and comment lines add no names. An unknown vendor, or a device listed
 * under a different vendor, gives an empty name.
 */
#include "local/hardware_names.h"

#include <gtest/gtest.h>

namespace vex::sysinfo {
namespace {

TEST(HardwareNames, NamesVendorsAndTheirDevices) {
  const HardwareNames names = HardwareNames::Parse(
      "# comment\n8086  Intel Corporation\n\t100e  82540EM Gigabit Ethernet Controller\n"
      "\t\t8086 001e  PRO/1000 MT Desktop Adapter\n1af4  Red Hat, Inc.\n\t1041  Virtio 1.0 network device\n");
  EXPECT_EQ(names.Vendor(0x8086), "Intel Corporation");
  EXPECT_EQ(names.Device(0x8086, 0x100e), "82540EM Gigabit Ethernet Controller");
  EXPECT_EQ(names.Device(0x1af4, 0x1041), "Virtio 1.0 network device");
  EXPECT_EQ(names.Device(0x8086, 0x1041), "");
  EXPECT_EQ(names.Vendor(0x10de), "");
}

TEST(HardwareNames, OtherSectionsDoNotBecomeDevices) {
  // The "C" line starts a different section, so its indented line must not become a device of the
  // vendor before it.
  const HardwareNames names = HardwareNames::Parse("1028  Dell\nC 0c  Serial bus controller\n\t0330  XHCI\n");
  EXPECT_EQ(names.Vendor(0x1028), "Dell");
  EXPECT_EQ(names.Device(0x1028, 0x0330), "");
}

}  // namespace
}  // namespace vex::sysinfo
