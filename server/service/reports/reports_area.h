// Reports: generation to HTML, PDF or mail, a template's criteria, the stored template, the
// folder and item lists with their shares, and installation of templates.
#pragma once

#include "server/service/core/service_state.h"
#include "vexlib/server.h"

namespace vex::service {

// Implements the report calls of the service contract on top of the shared service state. Both
// bases are inherited virtually, so other areas that derive from the same bases share one copy of
// each. Calls that return data report their result code through the aResultCode out parameter; the
// others return it.
class ReportsArea : public virtual contract::VexServiceBase, protected virtual ServiceState {
 public:
  using Binary = std::unique_ptr<rpc::Binary>;
  using Code = contract::TResultCode;

  Code GenerateReport(const std::string& aAuthenticationCode, std::int32_t aId, const contract::TCriteriaValues* ACriteria,
                      contract::TOutputStyle AOutputStyle, Binary& AReport) override;
  // ACriteria receives the criteria of the report with this id.
  Code GetReportCriteria(const std::string& aAuthenticationCode, std::int32_t aId,
                         std::unique_ptr<contract::TCriteriaValues>& ACriteria) override;
  Binary GetReport(const std::string& aAuthenticationCode, std::int32_t aId, Code& aResultCode) override;
  Binary GetReportFoldersDA(const std::string& aAuthenticationCode, std::int32_t aPageNumber, std::int32_t aPageSize,
                            const std::string& aOrderBy, std::int32_t& aTotalRecords, Code& aResultCode) override;
  Binary GetReportListDA(const std::string& aAuthenticationCode, std::int32_t AFolderId, std::int32_t aPageNumber,
                         std::int32_t aPageSize, const std::string& aOrderBy, std::int32_t& aTotalRecords,
                         Code& aResultCode) override;
  Binary GetReportFolderSharesDA(const std::string& aAuthenticationCode, std::int32_t aId, Code& aResultCode) override;
  Code InstallReport(const std::string& aAuthenticationCode, const rpc::Binary* AReport, const std::string& AReportName,
                     std::int32_t AFolderId) override;
  // Installs a list of items into one folder, where InstallReport installs a single template under
  // the name it is given.
  Code InstallReports(const std::string& aAuthenticationCode, const contract::TqmReportItems* AReportItems,
                      std::int32_t AFolderId) override;
};

}  // namespace vex::service
