// The caller's appointments over a range of days and their saves, and teams: the user groups as
// their members see them.
#pragma once

#include "server/service/core/service_state.h"
#include "vexlib/server.h"

namespace vex::service {

// Both bases are virtual, so a class joining this with other areas that derive from them the same
// way holds one service base and one ServiceState.
class CalendarArea : public virtual contract::VexServiceBase, protected virtual ServiceState {
 public:
  // aTotalRecords and aResultCode are out parameters; the range ends are DateTime day values, and
  // only their days count.
  std::unique_ptr<rpc::Binary> GetAppointmentsDA(const std::string& aAuthenticationCode, std::int32_t aPageNumber,
                                                 std::int32_t aPageSize, const std::string& aOrderBy,
                                                 double ARangeStart, double ARangeEnd, std::int32_t& aTotalRecords,
                                                 contract::TResultCode& aResultCode) override;
  // aDelta holds the client's changes to appointments, and the result is what the delta writer
  // returns.
  std::unique_ptr<rpc::Binary> UpdateAppointmentsEx(const std::string& aAuthenticationCode, const rpc::Binary* aDelta,
                                                    contract::TResultCode& aResultCode) override;
  // aId is a team, meaning a user group; a caller who is not a member is refused through
  // aResultCode.
  std::unique_ptr<rpc::Binary> GetTeamDA(const std::string& aAuthenticationCode, std::int32_t aId,
                                         contract::TResultCode& aResultCode) override;
  // Pages the users of team ATeamId, with the same membership check as GetTeamDA.
  std::unique_ptr<rpc::Binary> GetTeamUsersDA(const std::string& aAuthenticationCode, std::int32_t ATeamId,
                                              std::int32_t aPageNumber, std::int32_t aPageSize,
                                              const std::string& aOrderBy, std::int32_t& aTotalRecords,
                                              contract::TResultCode& aResultCode) override;
};

}  // namespace vex::service
