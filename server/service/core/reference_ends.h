// A reference names an item at each end by its id and its table ("qmHelpcalls"); a reference to
// a record deleted or gone meanwhile (a help call archived or merged away while another user had
// it open) is refused, not stored pointing at nothing.
#pragma once

#include <string>

#include "vex/data/business_processor.h"
#include "vex/data/connection.h"

namespace vex::service {

// Why a reference between the two items may not be stored, or "" when it may: each end's type
// must be a kind of item a reference names (lib::IsReferenceKind), and an end whose table is a
// kind of record the service keeps must name a record of it that is not deleted. One statement,
// which locks the records it finds until the caller's transaction ends: the check and the
// reference's insert belong to one transaction.
std::string DeletedEndRefusal(data::Connection& db, const data::Value& item_type, const data::Value& item_id,
                              const data::Value& ref_type, const data::Value& ref_id);

// Refuses an inserted reference with that message; true when the change may go on.
bool RefuseReferenceToDeletedEnd(data::ChangeContext& change);

}  // namespace vex::service
