/*
 * Declares the core area: the user datasets and commands, the generic operations on users and
 * groups with the modules each needs, the core processor handlers, no operation for a monitor's
 * session, and Logon as the only operation that judges its own texts.
 */
#include "server/service/core/core_declarations.h"

#include "server/service/core/module_sets.h"
#include "server/service/core/processor_handlers.h"

namespace vex::service {
namespace {

using enum DataOperationKind;
using namespace modules;

constexpr DataOperationRow kOperations[] = {
    {"EWFDeleteGroups", kDeleteById, kAdmin, {}, "Delete_Groups"},
    {"EWFDeleteUsers", kDeleteById, kAdmin, {}, "Delete_Users"},
    {"GetUserList", kList, kAnySession, "UserList"},
    {"GetGroupDA", kRow, kAdmin, "Groups"},
    {"GetUser", kRow, kAdmin, "Users"},
    {"GetGroupSummary", kFilteredList, kAdmin, "GroupSummary"},
    {"GetGroupUsersDA", kFilteredList, kAdmin, "GroupUserSummary", {}, {}, "Z.GroupId = :aGroupId", "aGroupId"},
    {"UpdateData", kApplyDelta, kAnySession},
    {"UpdateGroupsDA", kApplyDelta, kAdmin},
    {"InsertData", kInsertDelta, kAnySession},
};

// A logon's name that is no text names no user: a failed logon, counted as any other.
constexpr std::string_view kOwnTextOperations[] = {"Logon"};

}  // namespace

AreaDeclarations CoreDeclarations() {
  // The empty braces leave monitor_operations empty, so the access check refuses a monitor's
  // session for every core operation.
  return {{UserDatasets()}, {UserCommands()}, kOperations, RegisterCoreHandlers, {}, kOwnTextOperations};
}

}  // namespace vex::service
