// The detail dataset of a help call that several operations write: its activity. After a failed check of the call they come without rows.
#pragma once

#include <cstdint>

#include "server/service/core/service_context.h"
#include "vex/data/dataset.h"

namespace vex::service {

// "HelpcallActivity" of the call as a technician reads it, every row, message dates moved to the
// reader's time by `time_offset` (UTC minus local time, in minutes).
data::Dataset HelpcallActivity(ServiceContext& context, std::int32_t call_id, std::int32_t time_offset);

// The same as the call's customer reads it on the portal ("CustomersActivity"): without the
// drafts never sent, the notes the help desk keeps in no folder (the text of a call merged into
// this one), and what was filed for the other customers of calls merged into this one.
data::Dataset CustomersActivity(ServiceContext& context, std::int32_t call_id, std::int32_t time_offset);

// The time-zone offset of the calling user's profile, 0 without one.
std::int32_t CallerTimeOffset(ServiceContext& context);

}  // namespace vex::service
