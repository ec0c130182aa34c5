#include "allocation_meter.h"

#include <cstdlib>
#include <new>

namespace vex::data::testing {
namespace {

thread_local bool metering = false;
thread_local std::size_t total = 0;
thread_local std::size_t largest = 0;

void* Allocate(std::size_t size) {
  if (metering) {
    total += size;
    if (size > largest) largest = size;
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

AllocationMeter::AllocationMeter() {
  total = 0;
  largest = 0;
  metering = true;
}

AllocationMeter::~AllocationMeter() { metering = false; }

std::size_t AllocationMeter::TotalBytes() const { return total; }
std::size_t AllocationMeter::LargestBytes() const { return largest; }

}  // namespace vex::data::testing

// The test program's allocation functions, replaced so that a meter sees every request.
void* operator new(std::size_t size) { return vex::data::testing::Allocate(size); }
void* operator new[](std::size_t size) { return vex::data::testing::Allocate(size); }
// The nothrow forms too: a library that asks for them (Qt does) frees through the delete above.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return vex::data::testing::Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept { return operator new(size, nothrow); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
