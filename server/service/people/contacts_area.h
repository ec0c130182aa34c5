// Contacts and organisations: a contact with the machines he is the customer of, the
// organisation and address lists, quick organisations, archiving contacts, merging
// organisations.
#pragma once

#include "server/service/core/service_state.h"
#include "vexlib/server.h"

namespace vex::service {

// Virtual bases, so a class deriving from several such areas holds a single VexServiceBase and a
// single ServiceState.
class ContactsArea : public virtual contract::VexServiceBase, protected virtual ServiceState {
 public:
  // The result code comes back through aResultCode while the datasets are still returned.
  std::unique_ptr<rpc::Binary> GetContactEx(const std::string& aAuthenticationCode, std::int32_t aId,
                                            contract::TResultCode& aResultCode) override;
  // aTotalRecords receives the full count of matching rows, not the size of the page.
  std::unique_ptr<rpc::Binary> GetOrganizationList(const std::string& aAuthenticationCode, std::int32_t aPageNumber,
                                                   std::int32_t aPageSize, const std::string& aOrderBy,
                                                   contract::TOrganizationFilter aFilter, std::int32_t& aTotalRecords,
                                                   contract::TResultCode& aResultCode) override;
  std::unique_ptr<rpc::Binary> GetAddressList(const std::string& aAuthenticationCode, std::int32_t aPageNumber,
                                              std::int32_t aPageSize, const std::string& aOrderBy,
                                              std::int32_t& aTotalRecords, contract::TResultCode& aResultCode) override;
  // aId is written only when the call succeeds.
  contract::TResultCode QuickCreateOrganization(const std::string& aAuthenticationCode, const std::string& ADescription,
                                                contract::TOrganizationFilter AType, std::int32_t& aId) override;
  // aIds is a text list of contact ids, parsed on the server.
  contract::TResultCode EWFDeleteContacts(const std::string& aAuthenticationCode, const std::string& aIds) override;
  // A null aIds merges nothing.
  contract::TResultCode MergeOrganizations(const std::string& aAuthenticationCode, const contract::TIds* aIds,
                                           std::int32_t aMergeId) override;
};

}  // namespace vex::service
