// The knowledge base beyond the generic reads and updates: the paged category list, renaming a
// category, and the FAQ that the web portal reads without a session.
#pragma once

#include "server/service/core/service_state.h"
#include "vexlib/server.h"

namespace vex::service {

class KnowledgeBaseArea : public virtual contract::VexServiceBase, protected virtual ServiceState {
 public:
  using Binary = std::unique_ptr<rpc::Binary>;
  using Code = contract::TResultCode;

  Binary GetCategoriesDA(const std::string& aAuthenticationCode, std::int32_t aPageNumber, std::int32_t aPageSize,
                         const std::string& aOrderBy, std::int32_t& aTotalRecords, Code& aResultCode) override;
  Code RenameArticleCategory(const std::string& aAuthenticationCode, std::int32_t aCategoryId,
                             const std::string& aCategoryName) override;
  Binary GetFaqArticleDA(std::int32_t aId, Code& aResultCode) override;
  Binary GetFaqCategoriesDA(Code& aResultCode) override;
  Binary GetFaqCategoryDA(std::int32_t aId, std::string& aCategoryName, Code& aResultCode) override;
};

}  // namespace vex::service
