// Help calls: one call with its references and activity, saving the help-call window's three
// deltas in one transaction, the technicians' paged list and its in-place edits, claiming,
// closing, moving a message to another call, merging, and status and history queries.
#pragma once

#include "server/service/core/service_state.h"
#include "vexlib/server.h"

namespace vex::service {

// Most operations store the access check's code in the context's last_result before reading or
// saving, so readers and change handlers can act on a refusal; ClaimHelpCalls, CloseHelpcall,
// ReassignCallNumber and MergeHelpcalls run their statements only after a passed check.
class HelpcallArea : public virtual contract::VexServiceBase, protected virtual ServiceState {
 public:
  using Binary = std::unique_ptr<rpc::Binary>;
  using Code = contract::TResultCode;

  Binary GetHelpcallEx(const std::string& aAuthenticationCode, std::int32_t aId, Code& aResultCode) override;
  // Saves the Helpcalls, References and HelpcallActivity deltas in one transaction, calls first so
  // new ids map; a missing delta is an error unless the check failed.
  Binary UpdateHelpcallsEx(const std::string& aAuthenticationCode, const rpc::Binary* aDelta,
                           Code& aResultCode) override;
  Binary GetHelpcallReferencesDA(const std::string& aAuthenticationCode, std::int32_t aItemId,
                                 Code& aResultCode) override;
  Binary GetHelpcallActivityDA(const std::string& aAuthenticationCode, std::int32_t aId, Code& aResultCode) override;
  // Owner and activity become a condition over Z; aTotalRecords receives the count, and either the
  // monitor or the help-desk module admits the caller.
  Binary GetHelpCallsSummary(const std::string& aAuthenticationCode, std::int32_t aPageNumber, std::int32_t aPageSize,
                             const std::string& aOrderBy, contract::TOwnerFilter aOwnerType,
                             contract::TActivityFilter aActivityType, const contract::TqmFilterCriteriaList* aFilters,
                             std::int32_t& aTotalRecords, Code& aResultCode) override;
  Binary UpdateHelpCallSummary(const std::string& aAuthenticationCode, const rpc::Binary* aDelta,
                               Code& aResultCode) override;
  Binary GetOpenHelpcallSummary(const std::string& aAuthenticationCode, Code& aResultCode) override;
  // Both a refusal and an unknown id return hcsNew, told apart only by aResultCode.
  contract::TCallStatus GetHelpcallStatus(const std::string& aAuthenticationCode, std::int32_t aId,
                                          Code& aResultCode) override;
  // Only unassigned calls become the caller's, and only New ones become Assigned, in one
  // transaction.
  Code ClaimHelpCalls(const std::string& aAuthenticationCode, const std::string& ACallNumbers) override;
  Code CloseHelpcall(const std::string& aAuthenticationCode, std::int32_t ACallNumber) override;
  // A deleted or merged-away call throws; a call that is not there changes nothing.
  Code ReassignCallNumber(const std::string& aAuthenticationCode, std::int32_t aMessageId,
                          std::int32_t aNewCallNumber) override;
  // A null aIds does nothing, and repeated ids are skipped.
  Code MergeHelpcalls(const std::string& aAuthenticationCode, const contract::TIds* aIds,
                      std::int32_t aMergeId) override;
  // After a refusal the query asks for item -1.
  Binary GetActivityHistory(const std::string& aAuthenticationCode, std::int32_t aId, const std::string& aItemType,
                            Code& aResultCode) override;
};

}  // namespace vex::service
