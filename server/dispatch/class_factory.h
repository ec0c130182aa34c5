// The pooled class factory of one interface: a pool of 4 service objects, each made on first
// use of its slot and kept; when all 4 are busy an extra object is made for that call alone
// and freed after it. Whether an object is a RemoteDataModule is found once, when it is made.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>

#include "server/dispatch/remote_data_module.h"

namespace vex::dispatch {

class PooledClassFactory {
 public:
  static constexpr std::size_t kPoolSize = 4;

  PooledClassFactory(std::string interface_name, ServiceCreator creator);
  PooledClassFactory(const PooledClassFactory&) = delete;
  PooledClassFactory& operator=(const PooledClassFactory&) = delete;

  // One service object for one call, handed back when the lease ends.
  class Lease {
   public:
    Lease(Lease&& other) noexcept;
    Lease& operator=(Lease&&) = delete;
    ~Lease();
    explicit operator bool() const { return instance_ != nullptr; }
    contract::IVexService& operator*() const { return *instance_; }
    contract::IVexService* operator->() const { return instance_; }
    // The object as a module to activate, or null when it is none.
    RemoteDataModule* Module() const { return module_; }

   private:
    friend class PooledClassFactory;
    Lease(PooledClassFactory* factory, int slot, contract::IVexService* instance, RemoteDataModule* module,
          std::unique_ptr<contract::IVexService> extra);

    PooledClassFactory* factory_;
    int slot_;  // -1 for an extra object
    contract::IVexService* instance_;
    RemoteDataModule* module_;
    std::unique_ptr<contract::IVexService> extra_;
  };

  const std::string& InterfaceName() const { return interface_name_; }
  // An empty lease when the creator made no object; raises what the creator raised.
  Lease Acquire();
  // Pool slots that hold an object (for tests and diagnostics).
  std::size_t PooledInstances() const;

 private:
  struct Slot {
    std::unique_ptr<contract::IVexService> instance;
    RemoteDataModule* module = nullptr;
    std::atomic<bool> in_use = false;  // taken and given back without the lock
  };
  void Release(int slot);

  const std::string interface_name_;
  const ServiceCreator creator_;
  mutable std::mutex lock_;  // for storing an object made in a slot and counting them
  std::array<Slot, kPoolSize> slots_;
};

}  // namespace vex::dispatch
