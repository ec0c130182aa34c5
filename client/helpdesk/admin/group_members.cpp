#include "client/helpdesk/admin/group_members.h"

#include "vex/lib/module_rights.h"

namespace vex::client {

ListDefinition GroupMembersList(std::int32_t group_id) {
  return {"refGroupUsers",
          "GroupUserSummary",
          "Id",
          "FileAs Desc",
          100,
          LoadWay::kPagedKeptOnFailure,
          ListTotal::kReported,
          lib::ModuleSetOf({contract::TModuleCode::modAdmin}),
          [group_id](contract::IVexService& service, const std::string& token, const PageRequest& request,
                     std::int32_t& total, contract::TResultCode& code) {
            return service.GetGroupUsersDA(token, group_id, request.page, request.size, request.order, request.criteria,
                                           total, code);
          },
          {}};
}

}  // namespace vex::client
