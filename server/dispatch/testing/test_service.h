// A service object for the server's tests and benchmarks: a few operations answer, every
// other one raises "unimplemented <operation>"; each object counts its activations.
//   ServerVersion      "test service"
//   MachineExists      sends the audit back as a new object with " (seen)" added to its
//                      MachineName, ASearchResult MACHINE_EXISTS
//   GetAppointmentsDA  Result: the bytes of ARangeStart then ARangeEnd (8 bytes each, as
//                      stored in memory); aTotalRecords aPageNumber * aPageSize
#pragma once

#include <atomic>

#include "server/dispatch/remote_data_module.h"
#include "vexlib/server.h"

namespace vex::dispatch::testing {

class TestService final : public contract::VexServiceBase, public RemoteDataModule {
 public:
  std::string ServerVersion() override;
  contract::TResultCode MachineExists(const std::string& aAuthenticationCode,
                                      std::shared_ptr<contract::TMachineAudit>& AMachineAudit,
                                      contract::TMachineExistsResult& ASearchResult) override;
  std::unique_ptr<rpc::Binary> GetAppointmentsDA(const std::string& aAuthenticationCode,
                                                 std::int32_t aPageNumber, std::int32_t aPageSize,
                                                 const std::string& aOrderBy, double ARangeStart,
                                                 double ARangeEnd, std::int32_t& aTotalRecords,
                                                 contract::TResultCode& aResultCode) override;

  void Activate(const CallContext& call) override;
  void Deactivate() noexcept override;

  bool Active() const { return active_; }
  const CallContext& LastCall() const { return last_call_; }
  int Activations() const { return activations_; }
  int Deactivations() const { return deactivations_; }

  // Objects alive in this process, for tests of the pool.
  static int Alive() { return alive_; }
  TestService() { ++alive_; }
  ~TestService() override { --alive_; }

 private:
  bool active_ = false;
  CallContext last_call_;
  int activations_ = 0;
  int deactivations_ = 0;
  static inline std::atomic<int> alive_{0};
};

}  // namespace vex::dispatch::testing
