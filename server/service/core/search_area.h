// Which columns of a table a client may offer as search criteria.
#pragma once

#include "server/service/core/service_state.h"
#include "vexlib/server.h"

namespace vex::service {

class SearchArea : public virtual contract::VexServiceBase, protected virtual ServiceState {
 public:
  contract::TResultCode GetSearchableFields(const std::string& aAuthenticationCode, const std::string& ATableName,
                                            std::unique_ptr<contract::TCriteriaValues>& ASearchFields) override;
};

}  // namespace vex::service
