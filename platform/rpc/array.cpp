/*
 * Out-of-line helpers of the array bases: the capacity growth rule, the index checks with their
 * error texts, the assignment guard and the negative-count error.
 */
#include "platform/rpc/array.h"

#include <string>

#include "platform/rpc/errors.h"

namespace vex::rpc {

std::int32_t ArrayBase::GrownCapacity(std::int32_t capacity) {
  // For example, 100 becomes 125, 20 becomes 36 and 0 becomes 4, so each step adds at least 4
  // cells.
  if (capacity > 64) return capacity + capacity / 4;
  if (capacity > 8) return capacity + 16;
  return capacity + 4;
}

void ArrayBase::CheckIndex(std::int32_t index) const {
  if (index < 0 || index >= count_)
    throw IndexError("Array index out of bounds (" + std::to_string(index) + ").");
}

void ArrayBase::CheckDeleteIndex(std::int32_t index) const {
  if (index < 0) throw IndexError("Range check error");
  if (index >= count_) throw IndexError("Invalid index " + std::to_string(index));
}

bool ArrayBase::BeginAssign(const ComplexType& source) const {
  // Returning false for self-assignment keeps Assign from clearing the array it would copy from.
  RequireAssignable(source, Type(), *this);
  return &source != this;
}

void RaiseNegativeCount(std::int32_t count) {
  throw IndexError("Invalid array size " + std::to_string(count));
}

}  // namespace vex::rpc
