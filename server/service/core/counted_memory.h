// A memory resource that counts the bytes its containers hold, so that a table any caller can grow
// can tell, and show, that it stays within its bound. Not synchronised: its owner's lock covers it.
#pragma once

#include <cstddef>
#include <memory_resource>

namespace vex::service {

class CountedMemory final : public std::pmr::memory_resource {
 public:
  std::size_t Held() const { return held_; }

 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override {
    void* memory = std::pmr::new_delete_resource()->allocate(bytes, alignment);
    held_ += bytes;
    return memory;
  }
  void do_deallocate(void* memory, std::size_t bytes, std::size_t alignment) override {
    std::pmr::new_delete_resource()->deallocate(memory, bytes, alignment);
    held_ -= bytes;
  }
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

  std::size_t held_ = 0;
};

}  // namespace vex::service
