// The bytes that concurrently inflated message bodies may hold in one process, so that many
// small compressed requests cannot together inflate into more memory than the server has.
#pragma once

#include <cstddef>
#include <mutex>

namespace vex::rpc {

class InflationBudget {
 public:
  explicit InflationBudget(std::size_t total_bytes) : total_(total_bytes) {}
  InflationBudget(const InflationBudget&) = delete;
  InflationBudget& operator=(const InflationBudget&) = delete;

  // The share of one inflated body; given back when the lease ends.
  class Lease {
   public:
    explicit Lease(InflationBudget* budget = nullptr) : budget_(budget) {}
    ~Lease() { Release(); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    // Takes `bytes` more; raises StreamError when the budget cannot spare them.
    void Grow(std::size_t bytes);
    void Release();

   private:
    InflationBudget* budget_;
    std::size_t held_ = 0;
  };

  std::size_t InUse() const;

 private:
  bool Take(std::size_t bytes);
  void Give(std::size_t bytes);

  const std::size_t total_;
  mutable std::mutex mutex_;
  std::size_t used_ = 0;
};

}  // namespace vex::rpc
