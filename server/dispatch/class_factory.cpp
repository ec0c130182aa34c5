/*
 * Implements a pool of service objects for one interface. Acquire claims the first free slot with
 * an atomic exchange, creates the slot's object if it is still empty, and returns a Lease. When
 * the Lease is destroyed it calls Release to mark the slot free again. If every slot is busy, the
 * Lease owns a separate object and frees it when it ends.
 */
#include "server/dispatch/class_factory.h"

#include <utility>

namespace vex::dispatch {

PooledClassFactory::Lease::Lease(PooledClassFactory* factory, int slot, contract::IVexService* instance,
                                 RemoteDataModule* module, std::unique_ptr<contract::IVexService> extra)
    : factory_(factory), slot_(slot), instance_(instance), module_(module), extra_(std::move(extra)) {}

PooledClassFactory::Lease::Lease(Lease&& other) noexcept
    : factory_(std::exchange(other.factory_, nullptr)),
      slot_(other.slot_),
      instance_(std::exchange(other.instance_, nullptr)),
      module_(std::exchange(other.module_, nullptr)),
      extra_(std::move(other.extra_)) {}

PooledClassFactory::Lease::~Lease() {
  // Extra objects have slot -1 and are never returned to the pool; extra_ frees them instead.
  if (factory_ && slot_ >= 0) factory_->Release(slot_);
}

PooledClassFactory::PooledClassFactory(std::string interface_name, ServiceCreator creator)
    : interface_name_(std::move(interface_name)), creator_(std::move(creator)) {}

PooledClassFactory::Lease PooledClassFactory::Acquire() {
  int slot = -1;
  for (size_t i = 0; i < slots_.size(); ++i) {
    // The acquire exchange pairs with the release store in Release. This lets the next taker see
    // the object that the previous user stored in the slot.
    if (!slots_[i].in_use.exchange(true, std::memory_order_acquire)) {
      slot = static_cast<int>(i);
      break;
    }
  }
  if (slot < 0) {
    // If the creator throws here, the exception passes straight to the caller, and if it returns
    // null, the lease is empty.
    std::unique_ptr<contract::IVexService> extra = creator_();
    contract::IVexService* instance = extra.get();
    return Lease(this, -1, instance, dynamic_cast<RemoteDataModule*>(instance), std::move(extra));
  }
  // The slot is ours alone while in use, so its object is made outside the lock; only
  // storing it takes the lock, for PooledInstances.
  Slot& taken = slots_[static_cast<size_t>(slot)];
  // An object already stored in a slot is reused on later acquires, so the creator runs once per
  // slot.
  if (!taken.instance) {
    std::unique_ptr<contract::IVexService> fresh;
    try {
      fresh = creator_();
    } catch (...) {
      // The slot is freed before rethrowing; otherwise it would stay marked in use forever.
      Release(slot);
      throw;
    }
    if (!fresh) {
      Release(slot);
      // A null factory and slot -1 make the destructor of this empty lease do nothing.
      return Lease(nullptr, -1, nullptr, nullptr, nullptr);
    }
    taken.module = dynamic_cast<RemoteDataModule*>(fresh.get());
    std::lock_guard guard(lock_);
    taken.instance = std::move(fresh);
  }
  return Lease(this, slot, taken.instance.get(), taken.module, nullptr);
}

void PooledClassFactory::Release(int slot) {
  slots_[static_cast<size_t>(slot)].in_use.store(false, std::memory_order_release);
}

std::size_t PooledClassFactory::PooledInstances() const {
  // The lock pairs with the one taken when an object is stored, so the count never reads a slot
  // while it is being written.
  std::lock_guard guard(lock_);
  size_t made = 0;
  for (const Slot& slot : slots_)
    if (slot.instance) ++made;
  return made;
}

}  // namespace vex::dispatch
