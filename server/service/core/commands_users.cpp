// Commands of users, groups and profiles.
#include "server/service/core/core_declarations.h"

namespace vex::service {

namespace {

using enum CommandPattern;

// The contact fields of a user, which his profile and the administrators' user window both write.
constexpr std::string_view kContactColumns =
    "FileAs FirstName LastName JobTitle Organization Email WorkPhone HomePhone MobilePhone FaxNumber Address Postal "
    "Notes ParentId";

// A user is his contact row and his configuration row.
constexpr TableUpdate kUserTables[] = {
    {"qmContacts", kContactColumns},
    {"qmUserConfigs", "UserName SiteId PageSize ShowNavBar StartPage TimeZoneOffset Signature SMS", "ProfileId", "Id"},
};

constexpr CommandRow kUsersCommands[] = {
    // Only the configuration row goes: the user's contact row stays.
    {"Delete_Users", kStatement, "qmUsers", "DELETE FROM qmUserConfigs WHERE ProfileId = :OLD_Id"},
    {"Groups", kEditDelete, "qmGroups", "GroupName"},
    {"Update_Users", kUpdateTables, "qmUsers", "", {}, "Id", kUserTables},
    {"Update_Profile", kUpdate, "qmContacts", kContactColumns},
    {"Update_ProfileOptions", kUpdate, "qmUserConfigs",
     "SiteId PageSize ShowNavBar StartPage TimeZoneOffset DefaultLanguage Signature SMS", {}, "ProfileId"},
};

}  // namespace

std::span<const CommandRow> UserCommands() { return kUsersCommands; }

}  // namespace vex::service
