/*
 * Checks how a contract struct behaves in memory. An AutoCreate field makes its object on the
 * first dereference and keeps that same object. Assign copies base fields into objects the source
 * does not share. Assigning a base into a derived class is refused with no change, and cloning
 * keeps the dynamic class.
 */
#include <gtest/gtest.h>

#include "platform/rpc/errors.h"
#include "platform/rpc/tests/error_text.h"
#include "platform/rpc/tests/test_types.h"

namespace vex::rpc::testing {
namespace {

TEST(Struct, AutoCreateFieldCreatesOnceAndKeepsThatObject) {
  TShape shape;
  EXPECT_FALSE(shape.Numbers.IsPresent());
  TNumbers* first = &*shape.Numbers;
  EXPECT_TRUE(shape.Numbers.IsPresent());
  EXPECT_EQ(&*shape.Numbers, first);
}

// Encoding the const shape reads its absent Numbers, yet the bytes must match a shape whose
// Numbers was made empty, and the read must not make the field present.
TEST(Struct, ConstReadOfAbsentFieldWritesLikeAnEmptyObject) {
  const TShape untouched;
  TShape touched;
  touched.Numbers.Get();
  EXPECT_EQ(Encode(&untouched), Encode(&touched));
  EXPECT_FALSE(untouched.Numbers.IsPresent());
}

TEST(Struct, AssignFromDerivedCopiesTheBaseFieldsIntoSeparateObjects) {
  TCircle circle;
  circle.Name = "c";
  circle.Radius = 1;
  circle.Numbers->AddItem(4);
  circle.Picture = std::make_unique<Binary>(Binary{{9}});
  TShape shape;
  shape.Assign(circle);
  EXPECT_EQ(shape.Name, "c");
  EXPECT_EQ(shape.Numbers->GetItem(0), 4);
  EXPECT_NE(&*shape.Numbers, &*circle.Numbers);
  ASSERT_NE(shape.Picture, nullptr);
  EXPECT_NE(shape.Picture.get(), circle.Picture.get());
  // The source still holds 9 after the copy is changed, so Assign cloned the Binary rather than
  // sharing it.
  shape.Picture->data[0] = 1;
  EXPECT_EQ(circle.Picture->data[0], 9);
}

TEST(Struct, AssignFromBaseIntoDerivedRaisesAndChangesNothing) {
  TShape shape;
  shape.Name = "base";
  TCircle circle;
  circle.Name = "kept";
  // TCircle::Assign checks the class before copying anything, so the refusal leaves Name as
  // "kept".
  EXPECT_EQ(ErrorTextOf<ConversionError>([&] { circle.Assign(shape); }), "Cannot assign a TShape to a TCircle");
  EXPECT_EQ(circle.Name, "kept");
}

TEST(Struct, CloneKeepsTheDynamicClass) {
  TCircle circle;
  circle.Radius = 5;
  const TShape& as_base = circle;
  auto copy = CloneOf(&as_base);
  const auto* copied = dynamic_cast<const TCircle*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->Radius, 5);
}

TEST(Struct, AssignToItselfKeepsSubObjects) {
  TShape shape;
  shape.Numbers->AddItem(1);
  // TShape::Assign returns early when the source is the object itself, so the one item stays.
  shape.Assign(shape);
  EXPECT_EQ(shape.Numbers->Count(), 1);
}

}  // namespace
}  // namespace vex::rpc::testing
