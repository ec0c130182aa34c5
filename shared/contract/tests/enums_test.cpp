/*
 * Checks the generated enum tables. Reserved ordinals keep their places, so later values are not
 * shifted, but they have empty names. EnumInfo maps names to ordinals and back with exact case.
 */
#include <gtest/gtest.h>

#include "vexlib/enums.h"

namespace vex::contract {
namespace {

TEST(Enums, ReservedOrdinalsKeepTheirPlacesWithoutNames) {
  // Ordinal 3 is reserved, so the value after it stays at 4 instead of moving down to 3.
  EXPECT_EQ(static_cast<int>(TResultCode::VEX_RESULT_ERROR), 4);
  EXPECT_EQ(static_cast<int>(TResultCode::VEX_RESULT_PASSWORD_FAILURE), 5);
  EXPECT_EQ(EnumInfoOf(TResultCode{}).NameOf(3), "");
  EXPECT_EQ(static_cast<int>(TServerStatus::SERVER_STATUS_NO_ADMIN), 4);
  // Size counts the reserved places too: ordinals 3, 4 and 9 have no name yet are part of the 29.
  EXPECT_EQ(EnumInfoOf(TMonitorEventId{}).Size(), 29u);
  for (std::uint8_t reserved : {3, 4, 9}) EXPECT_EQ(EnumInfoOf(TMonitorEventId{}).NameOf(reserved), "");
  EXPECT_EQ(EnumInfoOf(TModuleCode{}).Size(), 13u) << "ordinal 12 is reserved";
}

TEST(Enums, NamesConvertBothWays) {
  const rpc::EnumInfo& methods = EnumInfoOf(TAuditMethod{});
  EXPECT_EQ(methods.NameOf(3), "tamSnapshot");
  EXPECT_EQ(methods.OrdinalOf("tamSnapshot"), 3);
  // OrdinalOf is case-exact and gives nullopt when nothing matches.
  EXPECT_EQ(methods.OrdinalOf("TAMSNAPSHOT"), std::nullopt);
  EXPECT_EQ(EnumInfoOf(TResultCode{}).OrdinalOf(""), std::nullopt) << "a reserved place has no name to match";
}

}  // namespace
}  // namespace vex::contract
