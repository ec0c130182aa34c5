/*
 * Counts the bytes that leases hold against one shared total, with the counter guarded by a mutex.
 * A lease takes bytes through Take and gives back everything it holds through Give when released
 * or destroyed.
 */
#include "platform/rpc/byte_budget.h"

namespace vex::rpc {

bool ByteBudget::Lease::Grow(std::size_t bytes) {
  if (budget_ == nullptr || bytes == 0) return true;
  if (!budget_->Take(bytes)) return false;
  held_ += bytes;
  return true;
}

void ByteBudget::Lease::Release() {
  if (budget_ != nullptr) budget_->Give(held_);
  // Zeroing makes a later Release, such as the destructor's after an explicit one, give nothing
  // back twice.
  held_ = 0;
}

bool ByteBudget::Take(std::size_t bytes) {
  std::lock_guard lock(mutex_);
  // Compares against the room left rather than adding, so used_ never passes total_.
  if (bytes > total_ - used_) return false;
  used_ += bytes;
  return true;
}

void ByteBudget::Give(std::size_t bytes) {
  std::lock_guard lock(mutex_);
  used_ -= bytes;
}

std::size_t ByteBudget::InUse() const {
  std::lock_guard lock(mutex_);
  return used_;
}

}  // namespace vex::rpc
