// Ownership, auto-creation, Assign and the array rules on the generated classes.
#include <gtest/gtest.h>

#include "platform/rpc/errors.h"
#include "vexlib/testing/samples.h"
#include "vexlib/vexlib.h"

namespace vex::contract {
namespace {

using testing::Encode;

// Access is created empty on its first dereference, and a second dereference gives the same
// object, as the address comparison shows.
TEST(Structs, AutoCreateFieldIsCreatedOnFirstReadAndKept) {
  TCustomUser user;
  TUserAccess& access = *user.Access;
  EXPECT_EQ(access.Count(), 0);
  EXPECT_EQ(&*user.Access, &access);
}

// Without auto-creation, sub-object pointers stay null until they are set.
TEST(Structs, PlainStructLeavesSubObjectsAbsent) {
  TqmFilterCriteriaItem item;
  EXPECT_EQ(item.Values, nullptr);
  EXPECT_EQ(item.ListItems, nullptr);
  TqmReport report;
  EXPECT_EQ(report.ReportStream, nullptr);
}

// Assign copies the base TUser fields into the derived TCustomUser; Access encodes equal but is a
// separate object, so it is copied, not shared.
TEST(Structs, AssignFromUserIntoCustomUserCopiesTheBaseFields) {
  const auto user = testing::MakeSampleOf<TUser>(4);
  TCustomUser base;
  base.Assign(*user);
  EXPECT_EQ(base.Id, user->Id);
  EXPECT_EQ(base.AuthenticationCode, user->AuthenticationCode);
  EXPECT_EQ(base.TimeZoneOffset, user->TimeZoneOffset);
  EXPECT_EQ(Encode(&*base.Access), Encode(&*user->Access));
  EXPECT_NE(&*base.Access, &*user->Access);
}

// Assigning the derived type into the base is refused with ConversionError, and the target keeps
// its Id of 1.
TEST(Structs, AssignFromCustomUserIntoUserRaisesAndChangesNothing) {
  TCustomUser base;
  base.Id = 9;
  TUser user;
  user.Id = 1;
  try {
    user.Assign(base);
    FAIL() << "no error";
  } catch (const rpc::ConversionError& e) {
    EXPECT_STREQ(e.what(), "Cannot assign a TCustomUser to a TUser");
  }
  EXPECT_EQ(user.Id, 1);
}

TEST(Structs, AssignedAttachmentsHoldIndependentStreams) {
  TMessageAttachment source;
  source.Attachment->data = {1, 2, 3};
  TMessageAttachment copy;
  copy.Assign(source);
  copy.Attachment->data[0] = 9;
  EXPECT_EQ(source.Attachment->data, (std::vector<std::uint8_t>{1, 2, 3}));
}

// Assigning from a fresh audit still leaves Disks and OperatingSystem present, because those
// fields are auto-created.
TEST(Structs, AssignedAuditHasAllSubObjectsAndSharesNone) {
  const auto source = testing::MakeSampleOf<TMachineAudit>(2);
  TMachineAudit copy;
  copy.Assign(*source);
  EXPECT_EQ(Encode(&copy), Encode(source.get()));
  EXPECT_NE(&*copy.OperatingSystem, &*source->OperatingSystem);
  EXPECT_NE(copy.Processors->GetItem(0), source->Processors->GetItem(0));
  TMachineAudit from_empty;
  const TMachineAudit empty;
  from_empty.Assign(empty);
  EXPECT_TRUE(from_empty.Disks.IsPresent());
  EXPECT_TRUE(from_empty.OperatingSystem.IsPresent());
}

// Values is copied into a new object, while the target's ListItems is dropped because the source
// has none.
TEST(Structs, PlainStructAssignCopiesOrClearsSubObjects) {
  TqmFilterCriteriaItem source;
  source.Values = testing::MakeSampleOf<TqmFields>(1);
  TqmFilterCriteriaItem copy;
  copy.ListItems = std::make_unique<TqmFilterCriteriaList>();
  copy.Assign(source);
  ASSERT_NE(copy.Values, nullptr);
  EXPECT_NE(copy.Values.get(), source.Values.get());
  EXPECT_EQ(Encode(copy.Values.get()), Encode(source.Values.get()));
  EXPECT_EQ(copy.ListItems, nullptr);
}

// The element is cloned as its own class, not cut down to the declared element type; dynamic_cast
// confirms the class and the fields survive.
TEST(Arrays, AssignKeepsDerivedElementClasses) {
  TMonitorEvents events;
  events.Resize(1);
  auto wmi = std::make_unique<TMonitorAuditWMIError>();
  wmi->WMIErrorCode = -2147217405;
  wmi->MachineName = "pc1";
  events.SetItem(0, std::move(wmi));
  TMonitorEvents copy;
  copy.Assign(events);
  const auto* copied = dynamic_cast<const TMonitorAuditWMIError*>(copy.GetItem(0));
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, events.GetItem(0));
  EXPECT_EQ(copied->WMIErrorCode, -2147217405);
  EXPECT_EQ(copied->MachineName, "pc1");
}

// The null element at index 1 stays null in the copy, and Count stays 3.
TEST(Arrays, AssignKeepsAbsentElements) {
  TPNPDevices devices;
  devices.Add();
  devices.AddItem(nullptr);
  devices.Add();
  TPNPDevices copy;
  copy.Assign(devices);
  EXPECT_EQ(copy.Count(), 3);
  EXPECT_EQ(copy.GetItem(1), nullptr);
  EXPECT_NE(copy.GetItem(2), nullptr);
}

// Module-code arrays store one byte per item, integer ids four; GetItemRef returns a writable
// cell.
TEST(Arrays, ModuleCodesTakeOneByteCells) {
  EXPECT_EQ(TUserAccess::ItemSize(), 1);
  EXPECT_EQ(TIds::ItemSize(), 4);
  TUserAccess access;
  access.AddItem(TModuleCode::modInventory);
  access.GetItemRef(0) = TModuleCode::modAdmin;
  EXPECT_EQ(access.GetItem(0), TModuleCode::modAdmin);
}

// Five additions leave capacity 8; index 5 equals Count, so both Delete and GetItem raise
// IndexError, while Delete(4) removes the last item.
TEST(Arrays, IdsGrowAndReportIndexErrors) {
  TIds ids;
  for (int i = 0; i < 5; ++i) ids.AddItem(i);
  EXPECT_EQ(ids.Capacity(), 8);
  EXPECT_THROW(ids.Delete(5), rpc::IndexError);
  EXPECT_THROW(ids.GetItem(5), rpc::IndexError);
  ids.Delete(4);
  EXPECT_EQ(ids.Count(), 4);
}

}  // namespace
}  // namespace vex::contract
