/*
 * Tests PooledClassFactory through TestService's count of live objects. The pool holds four
 * objects and fills on demand, and an object made beyond it is freed when its lease ends. A
 * creator that returns nothing or throws leaves the slot free.
 */
#include "server/dispatch/class_factory.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "server/dispatch/testing/test_service.h"

namespace vex::dispatch {
namespace {

using testing::TestService;

std::unique_ptr<contract::IVexService> MakeTestService() { return std::make_unique<TestService>(); }

TEST(PooledClassFactory, FiveCallsAtOnceUseFourPooledObjectsAndOneExtra) {
  const int before = TestService::Alive();
  {
    PooledClassFactory factory("VexService", MakeTestService);
    std::vector<PooledClassFactory::Lease> leases;
    // Five leases are held at once: four objects come from the pool, and the fifth is made outside
    // it.
    for (int i = 0; i < 5; ++i) leases.push_back(factory.Acquire());
    EXPECT_EQ(factory.PooledInstances(), 4u);
    EXPECT_EQ(TestService::Alive() - before, 5);
    leases.clear();
    EXPECT_EQ(TestService::Alive() - before, 4) << "the extra object is freed after its call";
    EXPECT_EQ(factory.PooledInstances(), 4u);
    auto again = factory.Acquire();
    EXPECT_EQ(TestService::Alive() - before, 4) << "a pooled object serves the next call";
  }
  // Once the factory is gone, every object it made has been destroyed.
  EXPECT_EQ(TestService::Alive(), before);
}

TEST(PooledClassFactory, PoolIsNotFilledInAdvance) {
  PooledClassFactory factory("VexService", MakeTestService);
  EXPECT_EQ(factory.PooledInstances(), 0u);
  { auto lease = factory.Acquire(); }
  { auto lease = factory.Acquire(); }
  // The second lease reused the object the first one returned, so the pool holds only one.
  EXPECT_EQ(factory.PooledInstances(), 1u);
}

TEST(PooledClassFactory, ACreatorThatGivesNothingLeavesTheSlotFree) {
  int calls = 0;
  PooledClassFactory factory("VexService", [&]() -> std::unique_ptr<contract::IVexService> {
    if (++calls == 1) return nullptr;
    if (calls == 2) throw std::runtime_error("no memory for a service");
    return MakeTestService();
  });
  // A null service gives an empty lease, and a throwing creator passes its exception on. In both
  // cases the slot is freed, as the four full leases that follow show.
  EXPECT_FALSE(factory.Acquire());
  EXPECT_THROW(factory.Acquire(), std::runtime_error);
  std::vector<PooledClassFactory::Lease> leases;
  for (int i = 0; i < 4; ++i) leases.push_back(factory.Acquire());
  EXPECT_EQ(factory.PooledInstances(), 4u) << "every slot was free again";
}

}  // namespace
}  // namespace vex::dispatch
