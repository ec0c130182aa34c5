// The detail dataset of a help call that several operations write: its activity. After a failed check of the call they come without rows.
#pragma once

#include <cstdint>
#include <string_view>

#include "server/service/core/service_context.h"
#include "vex/data/dataset.h"

namespace vex::service {

// Who reads a call's activity: a technician sees every row; the customer on the portal does not
// see the drafts that were never sent, nor the notes the help desk keeps in no folder (the text
// of a call merged into this one, which may have been another customer's).
enum class ActivityReader { kTechnician, kCustomer };

// "HelpcallActivity" of the call, message dates moved to the reader's time by `time_offset`
// (UTC minus local time, in minutes).
data::Dataset HelpcallActivity(ServiceContext& context, std::int32_t call_id, std::int32_t time_offset,
                               ActivityReader reader = ActivityReader::kTechnician);

// The time-zone offset of the calling user's profile, 0 without one.
std::int32_t CallerTimeOffset(ServiceContext& context);

}  // namespace vex::service
