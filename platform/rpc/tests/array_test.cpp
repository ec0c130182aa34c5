/*
 * Tests the generated array types: capacity on append, delete, resize and clear, the error texts
 * for bad indexes, ownership handed back by SetItem, and Assign's cloning and class check.
 */
#include <gtest/gtest.h>

#include "platform/rpc/errors.h"
#include "platform/rpc/tests/error_text.h"
#include "platform/rpc/tests/test_types.h"

namespace vex::rpc::testing {
namespace {

// Cells hold 0, 10, 20, and so on, so a test can tell by value which element moved where.
std::unique_ptr<TNumbers> Numbers(int count) {
  auto numbers = std::make_unique<TNumbers>();
  for (int i = 0; i < count; ++i) numbers->AddItem(i * 10);
  return numbers;
}

template <class F>
std::string ErrorOf(F&& f) {
  return ErrorTextOf<IndexError>(f);
}

TEST(Array, AppendingOneByOneGrowsByTheGrowthRule) {
  TNumbers numbers;
  std::vector<std::int32_t> capacities;
  for (int i = 0; i < 118; ++i) {
    const std::int32_t before = numbers.Capacity();
    EXPECT_EQ(numbers.AddItem(i), i);
    if (numbers.Capacity() != before) capacities.push_back(numbers.Capacity());
  }
  // Each entry is the capacity just after a change, so the list pins every growth step up to 118
  // elements.
  EXPECT_EQ(capacities, (std::vector<std::int32_t>{4, 8, 12, 28, 44, 60, 76, 95, 118}));
  EXPECT_EQ(numbers.Count(), 118);
}

TEST(Array, DeleteMovesLaterElementsDownAndDropsSpareCapacity) {
  auto held = Numbers(5);
  TNumbers& numbers = *held;
  // Five appends pass capacity 4 and then 8, per the growth list above.
  ASSERT_EQ(numbers.Capacity(), 8);
  numbers.Delete(0);
  EXPECT_EQ(numbers.Count(), 4);
  // Four elements are left in eight cells, and capacity is expected to fall to the count.
  EXPECT_EQ(numbers.Capacity(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(numbers.GetItem(i), (i + 1) * 10);
  numbers.Delete(3);
  EXPECT_EQ(numbers.Count(), 3);
  EXPECT_EQ(numbers.GetItem(2), 30);
}

TEST(Array, IndexErrorsNameTheIndexAndChangeNothing) {
  auto held = Numbers(5);
  TNumbers& numbers = *held;
  EXPECT_EQ(ErrorOf([&] { numbers.Delete(5); }), "Invalid index 5");
  // A negative index gives a different text from an index past the end.
  EXPECT_EQ(ErrorOf([&] { numbers.Delete(-1); }), "Range check error");
  EXPECT_EQ(ErrorOf([&] { numbers.GetItem(5); }), "Array index out of bounds (5).");
  EXPECT_EQ(ErrorOf([&] { numbers.SetItem(-1, 3); }), "Array index out of bounds (-1).");
  EXPECT_EQ(numbers.Count(), 5);
  EXPECT_EQ(numbers.Capacity(), 8);
}

TEST(Array, ResizeSetsCountAndCapacityWithZeroCells) {
  auto held = Numbers(3);
  TNumbers& numbers = *held;
  numbers.Resize(6);
  EXPECT_EQ(numbers.Count(), 6);
  EXPECT_EQ(numbers.Capacity(), 6);
  EXPECT_EQ(numbers.GetItem(5), 0);
  numbers.Resize(1);
  // Shrinking and then growing must yield a zero cell, not the 10 that was there before.
  numbers.Resize(2);
  EXPECT_EQ(numbers.GetItem(1), 0);
  numbers.Clear();
  EXPECT_EQ(numbers.Count(), 0);
  EXPECT_EQ(numbers.Capacity(), 0);
}

TEST(Array, ScalarCellSizeFollowsTheElementType) {
  EXPECT_EQ(TNumbers::ItemSize(), 4);
}

TEST(Array, SetItemHandsBackTheElementItReplaces) {
  TShapes shapes;
  TShape& first = shapes.Add();
  auto replaced = shapes.SetItem(0, std::make_unique<TCircle>());
  // The returned pointer owns the replaced TShape, so the caller decides how long it lives.
  EXPECT_EQ(replaced.get(), &first);
  EXPECT_EQ(shapes.GetItem(0)->Type().name, "TCircle");
}

TEST(Array, AssignClonesElementsKeepingClassesAndAbsentCells) {
  TShapes source;
  auto& circle = static_cast<TCircle&>(*source.GetItem(source.AddItem(std::make_unique<TCircle>())));
  circle.Radius = 3;
  // A null cell, which the copy must keep as null rather than clone.
  source.AddItem(nullptr);
  TShapes copy;
  copy.Add();
  copy.Assign(source);
  ASSERT_EQ(copy.Count(), 2);
  const auto* copied = dynamic_cast<const TCircle*>(copy.GetItem(0));
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, &circle);
  EXPECT_EQ(copied->Radius, 3);
  EXPECT_EQ(copy.GetItem(1), nullptr);
}

TEST(Array, AssignFromAnotherClassRaisesAndKeepsTheArray) {
  TShapes shapes;
  shapes.Add();
  const auto numbers = Numbers(2);
  // The target keeps its one element after the refused conversion.
  EXPECT_EQ(ErrorTextOf<ConversionError>([&] { shapes.Assign(*numbers); }), "Cannot assign a TNumbers to a TShapes");
  EXPECT_EQ(shapes.Count(), 1);
}

TEST(Array, AssignToItselfKeepsTheElements) {
  auto held = Numbers(3);
  TNumbers& numbers = *held;
  // Self-assignment must not clear the array before copying from it.
  numbers.Assign(numbers);
  EXPECT_EQ(numbers.Count(), 3);
  EXPECT_EQ(numbers.GetItem(2), 20);
}

}  // namespace
}  // namespace vex::rpc::testing
