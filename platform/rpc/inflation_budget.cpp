/*
 * Tracks bytes leased from one shared total under a single mutex: each Lease grows by taking from
 * the budget and gives its whole held amount back on Release or destruction, after which it holds
 * zero.
 */
#include "platform/rpc/inflation_budget.h"

#include <string>

#include "platform/rpc/errors.h"

namespace vex::rpc {

void InflationBudget::Lease::Grow(std::size_t bytes) {
  if (budget_ == nullptr || bytes == 0) return;
  if (!budget_->Take(bytes))
    throw StreamError("The server is inflating too many messages at once (" + std::to_string(budget_->total_) +
                      " bytes); try again later");
  held_ += bytes;
}

void InflationBudget::Lease::Release() {
  if (budget_ != nullptr) budget_->Give(held_);
  held_ = 0;
}

bool InflationBudget::Take(std::size_t bytes) {
  std::lock_guard lock(mutex_);
  // Comparing against total_ minus used_ keeps used_ + bytes from overflowing, so used_ stays at
  // most total_.
  if (bytes > total_ - used_) return false;
  used_ += bytes;
  return true;
}

void InflationBudget::Give(std::size_t bytes) {
  std::lock_guard lock(mutex_);
  used_ -= bytes;
}

std::size_t InflationBudget::InUse() const {
  std::lock_guard lock(mutex_);
  return used_;
}

}  // namespace vex::rpc
