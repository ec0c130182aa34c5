// The business-processor handlers the service core registers by name: the shared ones of
// every processor and those of users and profiles; and the pieces other areas' handlers share.
#pragma once

#include <functional>
#include <string_view>

#include "server/service/core/service_context.h"
#include "vex/data/business_processor.h"

namespace vex::service {

// The message of a change refused because the call's check or an item check failed.
inline constexpr std::string_view kInsufficientAccess = "Insufficient access to update item";
// The message of an applied change that comes back without an Id.
inline constexpr std::string_view kNullMasterId = "Cannot use NULL for StoreMasterId";

// The service call that the change is applied for; raises std::bad_any_cast for a change
// applied outside a service call.
ServiceContext& ServiceOf(data::ChangeContext& change);

// Refuses the change unless the call's checks all passed; true when it may go on.
bool RefuseUnlessResultOK(data::ChangeContext& change);
// An insert is owned by the calling user.
void SetOwnerOnInsert(data::ChangeContext& change);
// Whether an item-type value names the table (without regard to case).
bool NamesTable(const data::Value& item_type, std::string_view table);
// A blank FileAs becomes the first and last name.
void FillBlankFileAs(data::ChangeContext& change);
// An item the caller owns on insert, and needs the right to change otherwise; a refusal stays
// the call's result. True when the change may go on.
bool ProcessItemChange(data::ChangeContext& change);
// After a change: only inserts stay in the answer, so that the client learns their ids.
void KeepInsertsOnly(data::ChangeContext& change);
// After a change: an insert's or update's Id still null after the refresh cannot stand as a
// master, and the client is told so; an insert's new id is recorded (a delete carries no values).
void RecordIdOfMaster(data::ChangeContext& change);

// A record listed by its name is never stored without one, on any path that writes it: these
// refuse it. A name is blank when it is null or lib::IsBlank.
inline constexpr std::string_view kProjectNeedsName = "A project needs a name";
inline constexpr std::string_view kTaskNeedsDescription = "A task needs a description";
inline constexpr std::string_view kCustomerNeedsName = "A customer needs a name";
inline constexpr std::string_view kOrganizationNeedsName = "An organisation needs a name";
bool IsBlankName(const data::Value& value);
// For an operation that takes the name as a value: raises data::DataError with the refusal.
void RefuseBlankName(std::string_view name, std::string_view refusal);
// The values of a change a rule looks at: those it writes, or those the client read.
enum class ChangeValues { kNew, kOld };
const data::Value& ValueOf(data::ChangeContext& change, ChangeValues values, std::string_view field);
// A change that would leave its row nameless (as `nameless` judges the new or old values) is
// refused with the refusal, on an insert and on an update that makes it so; a row stored
// nameless and left so keeps no other field from changing. True when refused.
bool RefusedAsNameless(data::ChangeContext& change, const std::function<bool(ChangeValues)>& nameless,
                       std::string_view refusal);
// The same where the name is the field's value; an update whose delta lacks the field leaves
// the name as it is.
bool RefusedAsNameless(data::ChangeContext& change, std::string_view field, std::string_view refusal);

void RegisterCoreHandlers(data::HandlerRegistry& handlers);

}  // namespace vex::service
