// The bytes that the holders of one kind of buffer may hold together in one process (inflated
// message bodies; request bodies read before their session is checked), so that many small
// requests cannot together take more memory than the server has.
#pragma once

#include <cstddef>
#include <mutex>

namespace vex::rpc {

class ByteBudget {
 public:
  explicit ByteBudget(std::size_t total_bytes) : total_(total_bytes) {}
  ByteBudget(const ByteBudget&) = delete;
  ByteBudget& operator=(const ByteBudget&) = delete;

  // One holder's share; given back when the lease ends. A lease without a budget holds anything.
  class Lease {
   public:
    explicit Lease(ByteBudget* budget = nullptr) : budget_(budget) {}
    ~Lease() { Release(); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    // Takes `bytes` more; false, taking none, when the budget cannot spare them.
    [[nodiscard]] bool Grow(std::size_t bytes);
    // Holds `bytes` in all, or keeps what it holds when that is more; false as Grow.
    [[nodiscard]] bool HoldInAll(std::size_t bytes) { return bytes <= held_ || Grow(bytes - held_); }
    void Release();
    const ByteBudget* Budget() const { return budget_; }

   private:
    ByteBudget* budget_;
    std::size_t held_ = 0;
  };

  std::size_t Total() const { return total_; }
  std::size_t InUse() const;

 private:
  bool Take(std::size_t bytes);
  void Give(std::size_t bytes);

  const std::size_t total_;
  mutable std::mutex mutex_;
  std::size_t used_ = 0;
};

}  // namespace vex::rpc
