/*
 * Gives the operations listed in its header fixed answers that tests can check. It also records
 * the activation state that the pool drives through Activate and Deactivate, and counts live
 * objects for pool tests.
 */
#include "server/dispatch/testing/test_service.h"

#include <cstring>

namespace vex::dispatch::testing {

std::string TestService::ServerVersion() { return "test service"; }

contract::TResultCode TestService::MachineExists(const std::string&,
                                                 std::shared_ptr<contract::TMachineAudit>& AMachineAudit,
                                                 contract::TMachineExistsResult& ASearchResult) {
  // The audit is copied into a new object rather than changed in place, so a test can see that the
  // out parameter was replaced. A null audit still yields one.
  auto seen = std::make_shared<contract::TMachineAudit>();
  if (AMachineAudit) seen->Assign(*AMachineAudit);
  seen->MachineName += " (seen)";
  AMachineAudit = std::move(seen);
  ASearchResult = contract::TMachineExistsResult::MACHINE_EXISTS;
  return contract::TResultCode::VEX_RESULT_OK;
}

std::unique_ptr<rpc::Binary> TestService::GetAppointmentsDA(const std::string&, std::int32_t aPageNumber,
                                                            std::int32_t aPageSize, const std::string&,
                                                            double ARangeStart, double ARangeEnd,
                                                            std::int32_t& aTotalRecords,
                                                            contract::TResultCode& aResultCode) {
  auto range = std::make_unique<rpc::Binary>();
  // Sixteen raw bytes, start then end, so a test can check that both doubles arrived intact.
  range->data.resize(2 * sizeof(double));
  std::memcpy(range->data.data(), &ARangeStart, sizeof(double));
  std::memcpy(range->data.data() + sizeof(double), &ARangeEnd, sizeof(double));
  // For page 3 of size 20, this gives 60.
  aTotalRecords = aPageNumber * aPageSize;
  aResultCode = contract::TResultCode::VEX_RESULT_OK;
  return range;
}

// A copy of the call context is kept for LastCall.
void TestService::Activate(const CallContext& call) {
  active_ = true;
  last_call_ = call;
  ++activations_;
}

void TestService::Deactivate() noexcept {
  active_ = false;
  ++deactivations_;
}

}  // namespace vex::dispatch::testing
