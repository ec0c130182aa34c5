// Counts what operator new hands out on this thread while a meter is alive, so that a test can
// bound the memory an operation asked for, whatever it freed before returning.
#pragma once

#include <cstddef>

namespace vex::data::testing {

class AllocationMeter {
 public:
  AllocationMeter();
  ~AllocationMeter();
  AllocationMeter(const AllocationMeter&) = delete;
  AllocationMeter& operator=(const AllocationMeter&) = delete;

  std::size_t TotalBytes() const;    // every allocation added up
  std::size_t LargestBytes() const;  // the single largest allocation
};

}  // namespace vex::data::testing
