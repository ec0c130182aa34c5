/*
 * Tests queries on a contract::TUserAccess list of module codes. IndexOfModule gives a code's
 * first position or -1, and HasModule tests presence. ModuleSetOf packs codes into a bit mask by
 * code number. HasAnyModule and AccessIncludesAny test whether the list holds a code from a mask.
 */
#include "vex/lib/module_rights.h"

#include <gtest/gtest.h>

#include <memory>

namespace vex::lib {
namespace {

using contract::TModuleCode;

// The contract's arrays do not copy.
std::unique_ptr<contract::TUserAccess> AccessOf(std::initializer_list<TModuleCode> modules) {
  auto access = std::make_unique<contract::TUserAccess>();
  for (TModuleCode module : modules) access->AddItem(module);
  return access;
}

TEST(ModuleRights, IndexOfModuleGivesTheFirstPlace) {
  const auto access = AccessOf({TModuleCode::modHelpDesk, TModuleCode::modAdmin, TModuleCode::modAdmin});
  // modAdmin appears at positions 1 and 2, and the first is returned.
  EXPECT_EQ(IndexOfModule(*access, TModuleCode::modAdmin), 1);
  EXPECT_EQ(IndexOfModule(*access, TModuleCode::modInventory), -1);
  EXPECT_TRUE(HasModule(*access, TModuleCode::modHelpDesk));
  EXPECT_FALSE(HasModule(*access, TModuleCode::modSOAP));
}

TEST(ModuleRights, AnyModuleOfASet) {
  const auto access = AccessOf({TModuleCode::modCalendar, TModuleCode::modReserved5});
  EXPECT_TRUE(HasAnyModule(*access, ModuleSetOf({TModuleCode::modAdmin, TModuleCode::modCalendar})));
  EXPECT_FALSE(HasAnyModule(*access, ModuleSetOf({TModuleCode::modAdmin, TModuleCode::modInventory})));
  EXPECT_TRUE(AccessIncludesAny(*access, ModuleSetOf({TModuleCode::modReserved5})));
  // Each code sets the bit of its number, so this mask has bits 0 and 6.
  EXPECT_EQ(ModuleSetOf({TModuleCode::modAdmin, TModuleCode::modInventory}), 0b100'0001);
}

TEST(ModuleRights, EmptyAccessHasNoModule) {
  const contract::TUserAccess none;
  // An empty list matches no mask, not even all sixteen bits.
  EXPECT_FALSE(HasAnyModule(none, 0xFFFF));
  EXPECT_EQ(IndexOfModule(none, TModuleCode::modAdmin), -1);
}

TEST(ModuleRights, CodesAboveFifteenNeverMatch) {
  const auto access = AccessOf({static_cast<TModuleCode>(16)});
  // Code 16 sets no bit in ModuleSetOf, and a list holding it matches no mask of sixteen bits.
  EXPECT_FALSE(AccessIncludesAny(*access, 0xFFFF));
  EXPECT_EQ(ModuleSetOf({static_cast<TModuleCode>(16)}), 0);
}

}  // namespace
}  // namespace vex::lib
