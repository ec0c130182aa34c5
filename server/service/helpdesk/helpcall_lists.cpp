#include "server/service/helpdesk/helpcall_lists.h"

#include "server/service/helpdesk/helpcall_status.h"

namespace vex::service {

HelpcallSelection SelectHelpcalls(contract::TOwnerFilter owner, contract::TActivityFilter activity, std::int32_t user) {
  HelpcallSelection selection;
  selection.condition = "1 = 1";
  if (activity != contract::TActivityFilter::aftAll) {
    selection.condition += " AND Z.Status <> :aClosed";
    selection.params.Set("aClosed", kStatusClosed);
  }
  if (owner == contract::TOwnerFilter::oftPersonal) {
    selection.condition += " AND Z.AssignedToId = :aUserId";
    selection.params.Set("aUserId", user);
  } else if (owner == contract::TOwnerFilter::oftGroup) {
    selection.condition += " AND Z.AssignedToId IS NULL";
  }
  // The condition names only the columns the kept counts of help calls are kept by.
  selection.kept = {"qmHelpcalls", selection.condition};
  return selection;
}

}  // namespace vex::service
